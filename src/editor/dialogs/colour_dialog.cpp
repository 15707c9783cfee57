/*
 * Lets the user pick a preset colour or mix one from three byte fields, and shows the result in a
 * swatch. The fields hold the current colour: a preset writes its bytes into them, and GetColour
 * builds its answer from them. ApplyPreset is the common path for the constructor, SetColour and
 * the list's change event. It ends in PaintSwatch, which a change in a field also calls.
 */
#include "editor/dialogs/colour_dialog.h"

#include <string>

#include "base/standard_colors.h"
#include "editor/app/layout_profile.h"
#include "editor/dialogs/controls/toolkit_image_slots.h"
#include "editor/dialogs/dialog_placement.h"
#include "editor/dialogs/preferences_dialog.h"

namespace tessera {

namespace tk = platform::toolkit;

namespace {

constexpr const char* kLayout = "ColourDialog";
constexpr const char* kChannelKeys[] = {"Red", "Green", "Blue"};
constexpr const char* kChannelTitleKeys[] = {"COLOUR_RED", "COLOUR_GREEN", "COLOUR_BLUE"};
constexpr int kOpaque = 3;
constexpr int kCustomEntry = 0;

// For 0x112233, channel 0 shifts by 16 and gives 0x11, and channel 2 shifts by 0 and gives 0x33.
std::uint32_t ByteOf(const std::uint32_t colour, const int channel) {
    // Red is byte 2, green byte 1, blue byte 0.
    return (colour >> (8 * (2 - channel))) & 0xFFu;
}

// The entry must be 1 to 22, since the table has no place for the custom entry 0. Entry 3 reads
// index 2, which is standard colour 6.
std::uint32_t PresetColour(const int entry) {
    return GetStandardColor(kPresetStandardColours[static_cast<std::size_t>(entry - 1)], kOpaque);
}

}  // namespace

ColourDialog::ColourDialog(tk::WidgetWindow& owner) : DialogBase(owner) {
    SizeWindowFromLayout(Window(), kLayout, nullptr);
    CenterDialogOnOwner(Window());
    Window().SetTitle(ScenarioText("COLOUR_TITLE"));
    CreateButtons(true);
    swatch_ = Window().Create<tk::WidgetBitmapButton>(-1, 0u);
    PlaceControlFromLayout(*swatch_, kLayout, "Swatch");
    presets_ = Window().Create<tk::WidgetComboBox>(kPresetListId, 0u);
    PlaceControlFromLayout(*presets_, kLayout, "Presets");
    for (int i = 0; i < kColourPresetCount; ++i) presets_->AddItem(ColourNameText(i));
    for (int c = 0; c < 3; ++c) {
        const std::string title = std::string(kChannelKeys[c]) + "Title";
        tk::WidgetStatic* const label =
            CreateLabel(Window(), 0, 0, 1, ScenarioText(kChannelTitleKeys[c]).c_str(),
                        kLabelAppendSuffix | kLabelSingleLine);
        PlaceControlFromLayout(*label, kLayout, title.c_str());
        // The edits get ids 13, 15 and 17, and the id after each goes to the same field.
        auto field = ValueField::FromLayout(Window(), kLayout, kChannelKeys[c], kRedEditId + 2 * c,
                                            kRedEditId + 2 * c + 1, 0);
        field->SetMinimum(0.0f);
        field->SetMaximum(255.0f);
        // PaintSwatch reads all three channels, so the callback must not run before this loop has
        // filled them.
        field->SetChangeCallback([this] { PaintSwatch(); });
        channels_[static_cast<std::size_t>(c)] = std::move(field);
    }
    presets_->SetValue(kCustomEntry);
    // Needs the three fields to exist, as it enables them and paints the first swatch from their
    // values.
    ApplyPreset(kCustomEntry);
    presets_->SetFocus();
}

ColourDialog::~ColourDialog() {
    for (auto& field : channels_) field.reset();
}

void ColourDialog::SetColour(const std::uint32_t colour) {
    // Starts at 1 to skip the custom entry. The top byte is masked off on both sides, so alpha
    // does not affect the match, and the first equal preset wins.
    for (int entry = 1; entry < kColourPresetCount; ++entry) {
        if ((PresetColour(entry) & 0xFFFFFFu) == (colour & 0xFFFFFFu)) {
            presets_->SetValue(entry);
            ApplyPreset(entry);
            return;
        }
    }
    presets_->SetValue(kCustomEntry);
    // Enables the fields before the colour's own bytes go in.
    ApplyPreset(kCustomEntry);
    for (int c = 0; c < 3; ++c)
        channels_[static_cast<std::size_t>(c)]->SetValue(static_cast<float>(ByteOf(colour, c)));
    PaintSwatch();
}

std::uint32_t ColourDialog::GetColour() const {
    std::uint32_t colour = kChosenColourAlpha;
    for (int c = 0; c < 3; ++c) {
        // The mask keeps a channel inside its own byte. Fields of 17, 34 and 51 give 0xFF112233.
        const auto byte =
            static_cast<std::uint32_t>(channels_[static_cast<std::size_t>(c)]->GetIntValue()) & 0xFFu;
        colour |= byte << (8 * (2 - c));
    }
    return colour;
}

void ColourDialog::ApplyPreset(const int entry) {
    const bool custom = entry == kCustomEntry;
    for (int c = 0; c < 3; ++c) {
        ValueField& field = *channels_[static_cast<std::size_t>(c)];
        field.SetEnabled(custom);
        // The custom entry leaves the numbers as they are, so switching to it from a preset starts
        // with that preset's colour.
        if (!custom) field.SetValue(static_cast<float>(ByteOf(PresetColour(entry), c)));
    }
    PaintSwatch();
}

void ColourDialog::PaintSwatch() {
    swatchColour_ = GetColour();
    FillWidgetImage(GetToolkitImageSlots(), ImageSlot(*swatch_), swatchColour_);
}

int ColourDialog::OnControlEvent(const tk::WidgetEvent& event) {
    if (event.controlId == kPresetListId && event.kind == tk::kEventChanged)
        ApplyPreset(presets_->GetValue());
    // The base class also sees the list's event, and its answer is the one returned.
    return DialogBase::OnControlEvent(event);
}

}  // namespace tessera
