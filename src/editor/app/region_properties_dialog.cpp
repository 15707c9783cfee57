/*
 * Edits the properties of one or several map regions in one dialog. SetRegions keeps a copy of the
 * records and shows the values they share, leaving differing ones blank or undetermined;
 * GetRegions turns the controls back into optional edits and applies them to a fresh copy. The
 * four bound fields limit one another through UpdateRanges, which runs on their changes.
 * OpenRegionProperties ties the dialog to the region layer, reading the records at the start and
 * writing them back with undo when the dialog is accepted.
 */
#include "editor/app/region_properties_dialog.h"

#include "editor/app/colour_chooser.h"
#include "editor/app/menu_builder.h"
#include "editor/app/value_field.h"
#include "editor/document/editor_workspace.h"
#include "editor/document/map_document.h"
#include "editor/document/parts/region.h"
#include "editor/document/parts/region_layer.h"
#include "editor/document/parts/sound_definitions.h"
#include "objectdata/data_table_singletons.h"
#include "objectdata/weather_data_table.h"
#include "platform/toolkit/buttons.h"
#include "platform/toolkit/list_controls.h"
#include "platform/toolkit/pictures.h"
#include "platform/toolkit/text_controls.h"
#include "platform/toolkit/toolkit.h"
#include "world/terrain/terrain.h"

namespace tessera {
namespace {

namespace tk = platform::toolkit;

constexpr int kWidth = 360;
constexpr int kHeight = 300;
constexpr int kFieldLeft = 110;
// One less than the size of the name buffer, which leaves room for the terminating zero.
constexpr std::size_t kNameLimit = kRegionPropertiesNameSize - 1;
// The order left, right, bottom, top must match the kLeft, kRight, kBottom and kTop indexes and
// the array in UpdateRanges, because the rows are built by position.
constexpr const char* kBoundKeys[4] = {"REGION_PROPERTIES_LEFT", "REGION_PROPERTIES_RIGHT",
                                       "REGION_PROPERTIES_BOTTOM", "REGION_PROPERTIES_TOP"};

// Looks at the top byte alone: 0xFF102030 has alpha, 0x00102030 has none.
bool HasAlpha(const std::uint32_t colour) {
    return (colour >> 24) != 0;
}

// A field that is not valid gives no value at all, so that its leftover text is never taken for a
// number.
std::optional<float> FieldValue(const ValueField& field) {
    if (!field.IsValid(false)) return std::nullopt;
    return field.GetRealValue();
}

// Without a shared value the field is emptied, or the number of the previous regions would stay on
// show.
void ShowBound(ValueField& field, const std::optional<float>& value) {
    if (value.has_value())
        field.SetValue(*value);
    else
        field.SetText(std::string());
}

// The list is enabled only for a checked box, so an undetermined one disables it just as an
// unchecked one does.
void SetBoxAndList(tk::WidgetCheckBox& box, tk::WidgetComboBox& list, const std::int32_t state) {
    box.SetValue(state);
    list.SetEnabled(state == tk::kChecked);
}

}  // namespace

// The controls are created first; the filling and updating calls at the end use them, so they must
// stay last.
RegionPropertiesDialog::RegionPropertiesDialog(tk::WidgetWindow& owner, const WorldRect& mapBounds,
                                               const SoundDefinitions* const sounds,
                                               const WeatherDataTable* const weather)
    : DialogBase(owner), mapBounds_(mapBounds), sounds_(sounds) {
    Window().Resize(kWidth, kHeight, 0);
    Window().SetTitle(ResolveMenuText("REGION_PROPERTIES_TITLE"));
    CreateButtons(true);
    name_ = Window().Create<tk::WidgetEdit>(kRegionNameEditId, 0u);
    name_->SetPosition(kFieldLeft, 10);
    name_->SetSize(kWidth - kFieldLeft - 10, 20);
    name_->SetTextLimit(kNameLimit);
    // Lies exactly over the name field. SetRegions shows one of the two, depending on whether
    // there is a single region.
    several_ = Window().Create<tk::WidgetStatic>(-1, 0u);
    several_->SetPosition(kFieldLeft, 10);
    several_->SetSize(kWidth - kFieldLeft - 10, 20);
    several_->SetText(ResolveMenuText("REGION_PROPERTIES_SEVERAL"));
    several_->SetVisible(false);
    for (int n = 0; n < 4; ++n) {
        tk::WidgetStatic* const label = Window().Create<tk::WidgetStatic>(-1, 0u);
        // The rows stand 25 apart, at 40, 65, 90 and 115, above the weather row at 145.
        label->SetPosition(10, 40 + 25 * n);
        label->SetSize(kFieldLeft - 15, 20);
        label->SetText(ResolveMenuText(kBoundKeys[n]));
        // Each row uses two consecutive ids: row 2 takes kRegionBoundFirstId + 4 and + 5. Ids
        // handed out to other controls must stay clear of these eight.
        auto field =
            std::make_unique<ValueField>(Window(), kFieldLeft, 40 + 25 * n, 100, kRegionBoundFirstId + 2 * n,
                                         kRegionBoundFirstId + 2 * n + 1, 0);
        field->SetReal(true);
        field->SetOptional(true);
        field->SetStep(kRegionGridUnit);
        // Values pass through the grid snap, with the same unit as the step, so that typed and
        // stepped bounds land on the same grid.
        field->SetFilterCallback([](const float value) { return SnapToRegionGrid(value, kRegionGridUnit); });
        // A change to one bound moves the limits of the others, so the ranges are worked out anew.
        field->SetChangeCallback([this] { UpdateRanges(); });
        field->SetText(std::string());
        bounds_[static_cast<std::size_t>(n)] = std::move(field);
    }
    weatherBox_ = Window().Create<tk::WidgetCheckBox>(kRegionWeatherBoxId, 0u);
    weatherBox_->SetPosition(10, 145);
    weatherBox_->SetSize(kFieldLeft - 15, 20);
    weatherBox_->SetText(ResolveMenuText("REGION_PROPERTIES_WEATHER"));
    // The third state stands for regions that differ in their weather; the sound box uses it in
    // the same way.
    weatherBox_->SetThreeState(true);
    weatherList_ = Window().Create<tk::WidgetComboBox>(kRegionWeatherListId, 0u);
    weatherList_->SetPosition(kFieldLeft, 145);
    weatherList_->SetSize(kWidth - kFieldLeft - 10, 20);
    soundBox_ = Window().Create<tk::WidgetCheckBox>(kRegionSoundBoxId, 0u);
    soundBox_->SetPosition(10, 175);
    soundBox_->SetSize(kFieldLeft - 15, 20);
    soundBox_->SetText(ResolveMenuText("REGION_PROPERTIES_SOUND"));
    soundBox_->SetThreeState(true);
    soundList_ = Window().Create<tk::WidgetComboBox>(kRegionSoundListId, 0u);
    soundList_->SetPosition(kFieldLeft, 175);
    soundList_->SetSize(kWidth - kFieldLeft - 10, 20);
    tk::WidgetButton* const colour = Window().Create<tk::WidgetButton>(kRegionColourButtonId, 0u);
    colour->SetPosition(10, 205);
    colour->SetSize(kFieldLeft - 15, 20);
    colour->SetText(ResolveMenuText("REGION_PROPERTIES_COLOUR"));
    swatch_ = Window().Create<tk::WidgetPicture>(-1, 0u);
    swatch_->SetPosition(kFieldLeft, 205);
    swatch_->SetSize(40, 20);
    FillWeatherList(weather);
    weatherList_->SetEnabled(false);
    RefreshSoundList();
    UpdateRanges();
    UpdateSwatch();
}

RegionPropertiesDialog::~RegionPropertiesDialog() {
    // The chooser's answer must not reach this dialog once it is gone.
    if (chooser_ != nullptr) {
        // Both callbacks are taken off before EndDialog, since ending the chooser could otherwise
        // call them.
        chooser_->SetAuxCallback(nullptr);
        chooser_->SetCloseCallback(nullptr);
        chooser_->EndDialog();
    }
}

void RegionPropertiesDialog::ChooseColour() {
    // One chooser at a time: a second click brings the open one forward instead of making another.
    if (chooser_ != nullptr) {
        chooser_->Window().Activate();
        return;
    }
    chooser_ = ColourChooserPort::Get().Open(Window(), colour_,
                                             [this](const std::uint32_t chosen) { SetColour(chosen); });
    // Clearing chooser_ lets a later click open a new chooser and keeps the destructor from
    // touching one that is gone. If Open gave nothing, the pointer stays null and the next click
    // tries again.
    if (chooser_ != nullptr) chooser_->SetAuxCallback([this] { chooser_ = nullptr; });
}

// List entries and weatherCodes_ grow together, so that entry i is the code at i. Without a table
// both stay empty.
void RegionPropertiesDialog::FillWeatherList(const WeatherDataTable* const weather) {
    if (weather == nullptr) return;
    for (int row = 0; row < weather->GetRowCount(); ++row) {
        const TypeCode code = weather->GetCodeAt(row);
        // Zeroed, so that the list gets an empty name if the lookup writes nothing.
        char name[256] = {};
        weather->GetName(code, name, sizeof name);
        weatherList_->AddItem(name);
        weatherCodes_.push_back(code);
    }
}

void RegionPropertiesDialog::SetRegions(const std::vector<RegionProperties>& records) {
    // The records are kept whole, since GetRegions starts from them and changes only what was
    // edited.
    records_ = records;
    const bool single = records_.size() == 1;
    // A name belongs to one region, so several regions, or none, show the notice instead.
    name_->SetVisible(single);
    several_->SetVisible(!single);
    if (single) {
        name_->SetText(records_.front().name);
        name_->SelectAll();
        name_->SetFocus();
    }
    const SharedRegionProperties shared = FindSharedProperties(records_);
    // The ranges open first, so that no shown value is clamped by the previous regions' bounds.
    for (const auto& field : bounds_) field->SetText(std::string());
    UpdateRanges();
    ShowBound(*bounds_[kLeft], shared.left);
    ShowBound(*bounds_[kRight], shared.right);
    ShowBound(*bounds_[kBottom], shared.bottom);
    ShowBound(*bounds_[kTop], shared.top);
    // Narrows the ranges again, now that the new bounds are in the fields.
    UpdateRanges();
    colour_ = shared.colour;
    UpdateSwatch();

    // No shared value means that the regions differ, 0 that they have no weather, and another code
    // is looked up in weatherCodes_ to find its list entry.
    if (!shared.weather.has_value()) {
        SetBoxAndList(*weatherBox_, *weatherList_, tk::kUndetermined);
    } else if (*shared.weather == 0) {
        SetBoxAndList(*weatherBox_, *weatherList_, tk::kUnchecked);
    } else {
        SetBoxAndList(*weatherBox_, *weatherList_, tk::kChecked);
        for (std::size_t i = 0; i < weatherCodes_.size(); ++i) {
            if (weatherCodes_[i] == *shared.weather) weatherList_->SetValue(static_cast<std::int32_t>(i));
        }
    }
    if (!shared.sound.has_value()) {
        SetBoxAndList(*soundBox_, *soundList_, tk::kUndetermined);
    } else if (shared.sound->empty() || soundIndexes_.empty()) {
        SetBoxAndList(*soundBox_, *soundList_, tk::kUnchecked);
    } else {
        SetBoxAndList(*soundBox_, *soundList_, tk::kChecked);
        SelectSound(*shared.sound);
    }
}

// Works on a copy and leaves records_ alone, so it can be called again, for instance after the
// layer has refused the result, without edits piling up.
std::vector<RegionProperties> RegionPropertiesDialog::GetRegions() const {
    RegionPropertyEdits edits;
    // With several regions the name stays unset, as the hidden field holds none of theirs.
    if (records_.size() == 1) edits.name = name_->Text();
    edits.left = FieldValue(*bounds_[kLeft]);
    edits.right = FieldValue(*bounds_[kRight]);
    edits.bottom = FieldValue(*bounds_[kBottom]);
    edits.top = FieldValue(*bounds_[kTop]);
    edits.colour = colour_;
    // An undetermined box leaves the weather unset. An unchecked box sets 0, and a checked one
    // sets the chosen code, or nothing if no valid entry is selected.
    if (weatherBox_->IsDetermined()) {
        const std::int32_t chosen = weatherList_->GetValue();
        if (weatherBox_->GetValue() != tk::kChecked)
            edits.weather = 0;
        else if (chosen >= 0 && static_cast<std::size_t>(chosen) < weatherCodes_.size())
            edits.weather = weatherCodes_[static_cast<std::size_t>(chosen)];
    }
    // An empty name stands for no sound, which differs from leaving the edit unset for an
    // undetermined box.
    if (soundBox_->IsDetermined())
        edits.sound = soundBox_->GetValue() == tk::kChecked ? ChosenSound() : std::string();
    std::vector<RegionProperties> records = records_;
    ApplyRegionPropertyEdits(edits, records);
    return records;
}

// Goes from list entry to definition index to name, and gives an empty name if a step fails.
std::string RegionPropertiesDialog::ChosenSound() const {
    const std::int32_t chosen = soundList_->GetValue();
    if (sounds_ == nullptr || chosen < 0 || static_cast<std::size_t>(chosen) >= soundIndexes_.size())
        return {};
    const std::int32_t index = soundIndexes_[static_cast<std::size_t>(chosen)];
    // The index is checked again because sounds_ points to definitions outside the dialog, whose
    // count may differ from when the list was filled.
    if (index < 0 || index >= sounds_->GetCount()) return {};
    return sounds_->Get(index).name;
}

// Falls back to the first entry if the name is not found, and to -1 if there are no sounds. Among
// equal names the last one wins. sounds_ needs no null check here: soundIndexes_ is filled only
// when it is set.
void RegionPropertiesDialog::SelectSound(const std::string& name) {
    std::int32_t entry = soundIndexes_.empty() ? -1 : 0;
    for (std::size_t i = 0; i < soundIndexes_.size(); ++i) {
        if (sounds_->Get(soundIndexes_[i]).name == name) entry = static_cast<std::int32_t>(i);
    }
    soundList_->SetValue(entry);
}

void RegionPropertiesDialog::RefreshSoundList() {
    // Read before the clearing below, because ChosenSound needs both the list and soundIndexes_.
    const std::string remembered = ChosenSound();
    soundList_->Clear();
    soundIndexes_.clear();
    const std::int32_t count = sounds_ != nullptr ? sounds_->GetCount() : 0;
    for (std::int32_t i = 0; i < count; ++i) {
        // Music is left out, so entries and definition indexes can drift apart: if definition 0 is
        // music, entry 0 is definition 1. soundIndexes_ keeps the link between them.
        if ((sounds_->Get(i).flags & kSoundMusic) != 0) continue;
        soundList_->AddItem(sounds_->GetDisplayName(i));
        soundIndexes_.push_back(i);
    }
    if (!soundIndexes_.empty()) {
        soundBox_->SetEnabled(true);
        soundList_->SetEnabled(soundBox_->GetValue() == tk::kChecked);
        SelectSound(remembered);
        return;
    }
    soundBox_->SetValue(tk::kUnchecked);
    soundBox_->SetEnabled(false);
    // This entry has no counterpart in soundIndexes_, so ChosenSound still gives an empty name
    // while it is selected.
    soundList_->AddItem(ResolveMenuText("REGION_PROPERTIES_NO_SOUND"));
    soundList_->SetValue(0);
    soundList_->SetEnabled(false);
}

void RegionPropertiesDialog::SetColour(const std::uint32_t colour) {
    colour_ = colour;
    UpdateSwatch();
}

void RegionPropertiesDialog::UpdateSwatch() {
    swatch_->SetColor(colour_);
    // A colour without alpha hides the swatch altogether.
    swatch_->SetVisible(HasAlpha(colour_));
}

// Fills in the four bounds only; the other properties keep their defaults.
SharedRegionProperties RegionPropertiesDialog::FieldValues() const {
    SharedRegionProperties fields;
    fields.left = FieldValue(*bounds_[kLeft]);
    fields.right = FieldValue(*bounds_[kRight]);
    fields.bottom = FieldValue(*bounds_[kBottom]);
    fields.top = FieldValue(*bounds_[kTop]);
    return fields;
}

void RegionPropertiesDialog::UpdateRanges() {
    // Setting a bound may clamp a value, which reports a change and comes back here.
    if (updatingRanges_) return;
    updatingRanges_ = true;
    // The ranges are computed from the fields as they stand, before the first limit is set, so the
    // four pairs of limits rest on the same values.
    const RegionBoundRanges ranges = ComputeBoundRanges(mapBounds_, kRegionGridUnit, FieldValues());
    // Same order as bounds_, because the loop pairs the two by index.
    const BoundRange* const each[4] = {&ranges.left, &ranges.right, &ranges.bottom, &ranges.top};
    for (std::size_t n = 0; n < 4; ++n) {
        bounds_[n]->SetMinimum(each[n]->minimum);
        bounds_[n]->SetMaximum(each[n]->maximum);
    }
    updatingRanges_ = false;
}

// Keeps the lists in step with their boxes and opens the chooser. The base class gets the event in
// each case, including those handled here.
int RegionPropertiesDialog::OnControlEvent(const tk::WidgetEvent& event) {
    if (event.kind == tk::kEventChanged) {
        if (event.controlId == kRegionWeatherBoxId)
            weatherList_->SetEnabled(weatherBox_->GetValue() == tk::kChecked);
        if (event.controlId == kRegionSoundBoxId)
            soundList_->SetEnabled(soundBox_->GetValue() == tk::kChecked);
    }
    if (event.controlId == kRegionColourButtonId && event.kind == tk::kEventClick) ChooseColour();
    return DialogBase::OnControlEvent(event);
}

RegionPropertiesDialog* OpenRegionProperties(tk::WidgetWindow& owner, MapDocument& document,
                                             const std::vector<std::int32_t>& indexes, UndoList* const undo) {
    RegionLayer& layer = document.Regions();
    auto* const dialog = new RegionPropertiesDialog(owner, document.GetTerrain().Grid().Bounds(),
                                                    &document.Sounds(), GetWeatherDataTable());
    // The indexes are copied, but the layer and the undo list are only referred to, so both must
    // outlive the dialog.
    dialog->SetCloseCallback([dialog, &layer, indexes, undo](const int accepted) {
        // Without acceptance nothing is written and the callback returns 1. On acceptance the
        // result of ApplyProperties decides between 1 and 0.
        if (accepted == 0) return 1;
        return layer.ApplyProperties(indexes, dialog->GetRegions(), undo) ? 1 : 0;
    });
    // The fields are filled before the window is shown, and after the callback is in place.
    dialog->SetRegions(layer.ReadProperties(indexes));
    dialog->Window().Show(true);
    dialog->Window().Activate();
    return dialog;
}

namespace {

class DialogOpener final : public RegionPropertiesOpener {
  public:
    // Does nothing without a main window, a document or a selected region, so callers need not
    // check these first.
    void Open(EditorWorkspace& workspace, const std::vector<std::int32_t>& indexes) const override {
        tk::WidgetWindow* const owner = tk::GetToolkit().MainWindow();
        MapDocument* const document = workspace.GetDocument();
        if (owner == nullptr || document == nullptr || indexes.empty()) return;
        OpenRegionProperties(*owner, *document, indexes, workspace.GetUndoList(kWorldViewSlot));
    }
};

}  // namespace

const RegionPropertiesOpener& RegionPropertiesDialogOpener() {
    // Made on the first call and kept until the program ends, so the returned reference stays
    // valid. It holds no state, and callers can share it.
    static const DialogOpener opener;
    return opener;
}

}  // namespace tessera
