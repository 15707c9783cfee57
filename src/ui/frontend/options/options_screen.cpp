/*
 * Runs the options screen: shows the stored settings on three pages of controls, previews some
 * while the player edits, stores the changes on OK and applies the stored values again on Cancel.
 * LoadFromDefinition binds the controls by option number, and the other methods reach them through
 * ValueOf and SetValue. OnScreenEvent routes the clicks and changes. A new display mode is
 * switched to at once and must be confirmed in a countdown dialog, while a new sound provider
 * starts a restart that PreDraw carries on frame by frame. OK and Cancel both end in LeaveTo.
 */
#include "ui/frontend/options/options_screen.h"

#include <cstdio>
#include <cstdlib>
#include <cstring>

#include "base/game_constants.h"
#include "base/option_store.h"
#include "sound/sound_manager.h"
#include "sound/sound_plays.h"
#include "ui/frames/button_frame.h"
#include "ui/frames/control_frame.h"
#include "ui/frames/definitions/definition_registry.h"
#include "ui/frames/edit_box_frame.h"
#include "ui/frames/file_frame.h"
#include "ui/frames/frame_from_definition.h"
#include "ui/frames/frame_keys.h"
#include "ui/frames/frame_layout.h"
#include "ui/frames/frame_registry.h"
#include "ui/frames/menu_frame.h"
#include "ui/frames/popup_menu_frame.h"
#include "ui/frames/slider_frame.h"
#include "ui/frontend/controls/message_popup.h"
#include "ui/frontend/frontend_audio.h"
#include "ui/frontend/interface_fonts.h"
#include "ui/frontend/options/countdown_dialog.h"
#include "ui/frontend/screen_lookups.h"
#include "ui/frontend/screen_manager.h"
#include "ui/frontend/screen_table.h"
#include "ui/game/name_token_tables.h"

namespace tessera {
namespace {

namespace names = options_screen_names;
using platform::objects::Event;
using platform::objects::RefPtr;

// The frame type a control must have. LoadFromDefinition checks it once, and the static casts to
// popup and edit box further down rely on that check.
enum class Kind { kSlider, kCheck, kPopup, kEdit };
// The option number is both the key in the option store and the number in the control's definition
// name.
struct ControlRow {
    int option;
    int page;
    Kind kind;
};
// Every option control of the three pages; the display mode's popup stands apart (options 0 to 4).
constexpr ControlRow kControls[] = {
    {31, 0, Kind::kSlider}, {32, 0, Kind::kCheck}, {33, 0, Kind::kSlider}, {34, 0, Kind::kCheck},
    {48, 0, Kind::kPopup},  {37, 0, Kind::kEdit},  {38, 0, Kind::kCheck},  {5, 1, Kind::kSlider},
    {6, 1, Kind::kPopup},   {7, 1, Kind::kPopup},  {8, 1, Kind::kPopup},   {11, 1, Kind::kPopup},
    {12, 1, Kind::kPopup},  {14, 1, Kind::kPopup}, {15, 1, Kind::kPopup},  {21, 2, Kind::kCheck},
    {19, 2, Kind::kCheck},  {23, 2, Kind::kCheck}, {24, 2, Kind::kCheck},  {25, 2, Kind::kCheck},
    {26, 2, Kind::kCheck},  {18, 2, Kind::kCheck}, {17, 2, Kind::kCheck},  {22, 2, Kind::kSlider},
    {20, 2, Kind::kSlider}, {16, 2, Kind::kPopup},
};
// The change handler of each control that previews its option (or does more).
struct ChangeRow {
    int option;
    std::uint32_t event;
    std::int32_t handler;
};
// The event must suit the control's kind in kControls: a slider's value, a check box's state or a
// popup's choice. The handler numbers come back in OnScreenEvent.
constexpr ChangeRow kChanges[] = {
    {19, kCheckChangedEvent, OptionsScreen::kSpeechChanged},
    {20, kSliderValueChangedEvent, OptionsScreen::kSoundVolumeChanged},
    {21, kCheckChangedEvent, OptionsScreen::kMusicChanged},
    {22, kSliderValueChangedEvent, OptionsScreen::kMusicVolumeChanged},
    {23, kCheckChangedEvent, OptionsScreen::kPositionalChanged},
    {5, kSliderValueChangedEvent, OptionsScreen::kGammaChanged},
    {8, kPopupChoiceChangedEvent, OptionsScreen::kWorldDetailSwitchChanged},
    {38, kCheckChangedEvent, OptionsScreen::kNotesChanged},
    {16, kPopupChoiceChangedEvent, OptionsScreen::kProviderChanged},
};
// Applied on OK, in this order, when the control differs from the stored number.
constexpr int kAppliedOnAccept[] = {6, 8, 11, 12, 14, 15, 24, 25, 18, 17};
// Stored on OK, in this order (37, the display mode and 9 and 10 have their own rules).
constexpr int kStoredFirst[] = {31, 32, 33, 34};
constexpr int kStoredAfterPort[] = {38, 48};
constexpr int kStoredAfterMode[] = {5, 6, 7, 8};
constexpr int kStoredLast[] = {11, 12, 14, 15, 19, 20, 21, 22, 23, 24, 25, 26, 18, 17, 16};
// Previewed while editing, so Cancel puts them back.
constexpr int kPreviewed[] = {19, 20, 21, 22, 23, 5};
// Option 8 is missing from the list above because its preview goes to options 9 and 10; Cancel
// puts those back separately.
constexpr int kPortOption = 37;
constexpr int kFontOption = 48;
constexpr int kWorldDetailSwitch = 8;
constexpr int kTextureQuality = 9;
constexpr int kTextureBits = 10;
constexpr int kProviderOption = 16;
// Holds a control's name or a mode's label with the terminator; snprintf cuts off what is longer.
constexpr std::size_t kLabelSize = 64;
constexpr std::size_t kNameSize = 260;
// Black with an alpha of 0xAA, 170 of 255, so the screen stays visible under the confirmation.
constexpr std::uint32_t kOverlayColour = 0xAA000000u;
constexpr std::int32_t kSoundInterval = 5000;
constexpr std::uint32_t kQueueBehind = 1;
constexpr FramePoint kCentre = 4;

// Option 8's popup index gives the texture settings 9 and 10.
std::int32_t TextureQualityFor(const std::int32_t index) {
    // Together with TextureBitsFor: index 0 gives quality 1 and 16 bits, index 1 gives 0 and 16,
    // index 2 gives 0 and 32.
    return index == 0 ? 1 : 0;
}
std::int32_t TextureBitsFor(const std::int32_t index) {
    return index == 2 ? 32 : 16;
}

std::int32_t Stored(const int option) {
    // Starts at 0, so that a lookup that writes nothing reads as 0.
    std::int32_t value = 0;
    GetOptionStore()->GetNumber(option, value);
    return value;
}

// The data's label pattern is used only when it holds exactly three %d and nothing else to fill.
bool IsModeFormat(const char* const format) {
    // The pattern goes to snprintf with three integers, so any other conversion would misread the
    // arguments. "%dx%dx%d" passes and "%%" is skipped as plain text; "%5d" is refused, and so is
    // a lone % at the end, since the terminator follows it.
    int numbers = 0;
    for (const char* c = format; *c != '\0'; ++c) {
        if (*c != '%') continue;
        if (c[1] == '%') {
            ++c;
        } else if (c[1] == 'd') {
            ++numbers;
            ++c;
        } else {
            return false;
        }
    }
    return numbers == 3;
}

std::string ModeLabel(const DisplayMode& mode) {
    std::string format = DefinitionTextOr(names::kModeFormatString, names::kModeFormat, kLabelSize);
    if (!IsModeFormat(format.c_str())) format = names::kModeFormat;
    char label[kLabelSize];
    std::snprintf(label, sizeof label, format.c_str(), mode.width, mode.height, mode.bitsPerPixel);
    return label;
}

// The refresh rate is not compared, so modes that differ only in rate count as the same and a
// search from the front takes the first of them.
bool SameMode(const DisplayMode& mode, const std::int32_t width, const std::int32_t height,
              const std::int32_t bits, const std::int32_t group) {
    return mode.width == width && mode.height == height && mode.bitsPerPixel == bits && mode.adapter == group;
}

void ShowSoundMessage(const char* const stringName) {
    // The string's name is passed as its own fallback text.
    const std::string text = DefinitionTextOr(stringName, stringName);
    ShowMessagePopup(kPopupLayoutOk, text.c_str(), 0, nullptr, 0, 0, false);
}

}  // namespace

OptionsScreen::OptionsScreen(Frame* const parent) : FrontEndScreen(parent, kTokenOptions) {}

OptionsScreen::~OptionsScreen() {
    // The listener was given this screen as its context and must not outlive it. Detach clears
    // listening_, so the removal is not repeated here.
    if (listening_) RemoveSoundFeatureListener(&OptionsScreen::OnSoundFeatures);
    FrameRegistry::Unregister(this);
}

void OptionsScreen::Detach() {
    FrameRegistry::Unregister(this);
    // The overlay and dialog are closed before the base class detaches. dialog_ only points at the
    // frame that dialogHolder_ holds, so the two are cleared together.
    if (dialogHolder_ != nullptr) dialogHolder_->Close(true);
    if (overlay_ != nullptr) overlay_->Close(true);
    dialogHolder_ = nullptr;
    overlay_ = nullptr;
    dialog_ = nullptr;
    if (listening_) RemoveSoundFeatureListener(&OptionsScreen::OnSoundFeatures);
    listening_ = false;
    FrontEndScreen::Detach();
}

// The order matters: controls are bound first, then the popups get their items, then the stored
// values are shown, and only then are the change handlers set. A missing page, button or control,
// or one of the wrong type, makes the load fail.
bool OptionsScreen::LoadFromDefinition(const std::int32_t context, std::uint32_t /*creatorValue*/) {
    for (int n = 0; n < 3; ++n) {
        buttons_[n] = FindNamedFrame<ControlFrame>(names::kTabButtons[n], context);
        pages_[n] = FindNamedFrame<LayoutFrame>(names::kPages[n], context);
        if (pages_[n] == nullptr) return false;
    }
    buttons_[3] = FindNamedFrame<ControlFrame>(names::kOkButton, context);
    buttons_[4] = FindNamedFrame<ControlFrame>(names::kCancelButton, context);
    for (std::size_t n = 0; n < buttons_.size(); ++n) {
        // Without a way out the screen would trap the player.
        if (buttons_[n] == nullptr) return false;
        // The handler numbers run on from kFirstTabHandler in the order of buttons_: three tabs,
        // OK, Cancel. The cases in OnScreenEvent depend on that order.
        buttons_[n]->SetHandler(kControlClickEvent, this, kFirstTabHandler + static_cast<std::int32_t>(n),
                                true);
    }
    for (const ControlRow& row : kControls) {
        char name[kLabelSize];
        std::snprintf(name, sizeof name, names::kControlFormat, row.option);
        auto* const control = FindNamedFrame<ControlFrame>(name, context);
        // A control that is absent or of another type than its row says counts as not fitting.
        // This is what lets later code cast without testing.
        const bool fits = control != nullptr &&
                          (row.kind != Kind::kSlider || dynamic_cast<SliderFrame*>(control)) &&
                          (row.kind != Kind::kCheck || dynamic_cast<CheckBoxFrame*>(control)) &&
                          (row.kind != Kind::kPopup || dynamic_cast<PopupMenuFrame*>(control)) &&
                          (row.kind != Kind::kEdit || dynamic_cast<EditBoxFrame*>(control));
        if (!fits) return false;
        bound_.push_back({row.option, row.page, control});
    }
    modePopup_ = FindNamedFrame<PopupMenuFrame>(names::kDisplayModePopup, context);
    if (modePopup_ == nullptr) return false;
    portBox_ = static_cast<EditBoxFrame*>(control(kPortOption));
    // Five characters are enough for the highest port number there is, 65535.
    portBox_->SetMaxLength(5);
    // The notes switch is not offered.
    SetFrameShown(control(38), false);
    SetFrameShown(GetFrameByName(names::kNotesLabel, context), false);
    // The hidden font popup stays bound, so its value is still loaded and compared like the
    // others.
    if (GetGameConstInt(names::kFrontEndSection, names::kFontChoiceKey) == 0) {
        SetFrameShown(control(kFontOption), false);
        SetFrameShown(GetFrameByName(names::kFontLabel, context), false);
    }
    for (LayoutFrame* const page : pages_) page->Hide();
    // OK stays disabled until SelectPage has shown a page.
    buttons_[3]->SetEnabled(false);
    // The popups need their items before LoadControls can select one, and LoadControls also uses
    // the modePositions_ and windowPosition_ set here.
    FillDisplayModes();
    FillSoundProviders();
    FillFonts();
    LoadControls();
    // Set after LoadControls, so that showing the stored values does not run the previews: the
    // check boxes notify while they are loaded.
    for (const ChangeRow& change : kChanges)
        control(change.option)->SetHandler(change.event, this, change.handler, true);
    modePopup_->SetHandler(kPopupChoiceChangedEvent, this, kDisplayModeChanged, true);
    AddSoundFeatureListener(&OptionsScreen::OnSoundFeatures, this);
    listening_ = true;
    FrameRegistry::Register(this, kKeyEscape);
    Enter();
    // The screen opens on its first page rather than on an empty panel.
    SelectPage(0);
    return true;
}

// Gives null for an option without a row in kControls, such as 9 or 10, which have no control of
// their own.
ControlFrame* OptionsScreen::control(const int option) const {
    for (const Bound& b : bound_) {
        if (b.option == option) return b.control;
    }
    return nullptr;
}

// One number for each kind of control: a slider's value with its fraction cut off (3.9 gives 3), a
// popup's selected index, an edit box's text through atoi (text that is no number gives 0), and 1
// or 0 for a check box. An option without a control gives 0.
std::int32_t OptionsScreen::ValueOf(const int option) const {
    ControlFrame* const c = control(option);
    if (const auto* const slider = dynamic_cast<const SliderFrame*>(c))
        return static_cast<std::int32_t>(slider->value());
    if (const auto* const popup = dynamic_cast<const PopupMenuFrame*>(c)) return popup->selectedIndex();
    if (const auto* const box = dynamic_cast<const EditBoxFrame*>(c))
        return std::atoi(box->GetText().c_str());
    return c != nullptr && c->HasStateBits(kControlChecked) ? 1 : 0;
}

bool OptionsScreen::Checked(const int option) const {
    return ValueOf(option) != 0;
}

// The counterpart of ValueOf. With notify false the control changes silently, which callers use
// when the change must not come back through OnScreenEvent.
void OptionsScreen::SetValue(const int option, const std::int32_t value, const bool notify) {
    ControlFrame* const c = control(option);
    if (auto* const slider = dynamic_cast<SliderFrame*>(c)) {
        slider->SetValue(static_cast<float>(value), notify);
    } else if (auto* const popup = dynamic_cast<PopupMenuFrame*>(c)) {
        popup->SelectItem(value, notify);
    } else if (auto* const box = dynamic_cast<EditBoxFrame*>(c)) {
        box->SetText(std::to_string(value).c_str(), notify);
    } else if (auto* const check = dynamic_cast<CheckBoxFrame*>(c)) {
        // A check box already in the wanted state is left alone and sends no event, even with
        // notify set.
        if (check->IsChecked() == (value != 0)) return;
        if (value != 0) {
            check->SetStateBits(kControlChecked);
        } else {
            check->ClearStateBits(kControlChecked);
        }
        if (notify) check->FireCheckChanged();
    }
}

void OptionsScreen::Enable(const int option, const bool on) {
    if (ControlFrame* const c = control(option)) c->SetEnabled(on);
}

// Applies what the control shows now. Cancel calls the store's own Apply instead, which takes no
// value from the controls.
void OptionsScreen::Apply(const int option) {
    ApplyOptionValue(option, ValueOf(option));
}

// Fills the popup and, in step with it, modePositions_, which maps a popup position to an index in
// the source's mode list. The two must stay parallel, because a skipped mode makes position and
// index differ.
void OptionsScreen::FillDisplayModes() {
    MenuFrame* const menu = modePopup_->GetMenuPart();
    menu->ClearItems();
    modePositions_.clear();
    windowPosition_ = -1;
    DisplayModeSource& source = GetDisplayModeSource();
    const std::vector<DisplayMode> modes = source.Modes();
    // In a window the list shows the window's own size, which the modes may not hold: it stands
    // first, as the entry that changes nothing.
    DisplayMode window;
    // WindowMode fills in only the size, so bits and adapter come from the stored settings.
    window.bitsPerPixel = Stored(2);
    window.adapter = Stored(3);
    if (source.CurrentIndex() == -1 && source.WindowMode(window)) {
        // For the moment windowPosition_ holds an index into modes, or kWindowEntry when the size
        // is not listed. Before the method ends it becomes a popup position.
        windowPosition_ = WindowModePosition(modes, window);
        if (windowPosition_ == kWindowEntry) {
            menu->AddItem(ModeLabel(window).c_str(), 0);
            modePositions_.push_back(kWindowEntry);
            windowPosition_ = 0;
        }
    }
    if (modes.empty()) return;
    // confirmedMode_ may be negative or lie past the end of the list; the first mode stands in
    // then.
    const std::size_t confirmed =
        confirmedMode_ >= 0 && static_cast<std::size_t>(confirmedMode_) < modes.size()
            ? static_cast<std::size_t>(confirmedMode_)
            : 0;
    // Only the modes of one adapter are offered, that of the confirmed mode.
    const std::int32_t group = modes[confirmed].adapter;
    for (std::size_t i = 0; i < modes.size(); ++i) {
        if (modes[i].adapter != group) continue;
        const std::string label = ModeLabel(modes[i]);
        if (label.empty()) continue;
        // The size before the push is the position the new entry gets, so the item's value equals
        // its position.
        menu->AddItem(label.c_str(), static_cast<std::int32_t>(modePositions_.size()));
        modePositions_.push_back(static_cast<int>(i));
    }
    if (windowPosition_ >= 0 && modePositions_.size() > 0 && modePositions_[0] != kWindowEntry) {
        // The window's size is a listed mode: its entry is the one shown.
        const int listed = windowPosition_;
        // Turns the mode index into a popup position. If the popup offers modes 2, 3 and 4 and the
        // window has the size of mode 3, the position is 1. If that mode was left out, -1 remains
        // and LoadControls goes by the stored mode.
        windowPosition_ = -1;
        for (std::size_t p = 0; p < modePositions_.size(); ++p) {
            if (modePositions_[p] == listed) windowPosition_ = static_cast<int>(p);
        }
    }
}

int OptionsScreen::WindowModePosition(const std::vector<DisplayMode>& modes, const DisplayMode& window) {
    // The listed mode of the window's size, with the stored bits when there is one.
    int found = kWindowEntry;
    // With 32 bits stored, a window of 800 by 600 and that size listed with 16 bits at 4 and 32
    // bits at 7, the loop first takes 4 and then replaces it with 7. Without the entry at 7 the
    // answer stays 4.
    for (std::size_t i = 0; i < modes.size(); ++i) {
        if (modes[i].width != window.width || modes[i].height != window.height) continue;
        if (found == kWindowEntry || modes[i].bitsPerPixel == window.bitsPerPixel)
            found = static_cast<int>(i);
        if (modes[i].bitsPerPixel == window.bitsPerPixel) break;
    }
    return found;
}

void OptionsScreen::FillSoundProviders() {
    auto* const popup = static_cast<PopupMenuFrame*>(control(kProviderOption));
    MenuFrame* const menu = popup->GetMenuPart();
    menu->ClearItems();
    for (int i = 0; i < GetSoundProviderCount(); ++i) {
        const char* const name = GetSoundProviderName(i);
        if (name != nullptr && name[0] != '\0') menu->AddItem(name, i);
    }
}

void OptionsScreen::FillFonts() {
    MenuFrame* const menu = static_cast<PopupMenuFrame*>(control(kFontOption))->GetMenuPart();
    menu->ClearItems();
    // A font whose label cannot be had is left out; the others carry their font number as the
    // item's value.
    for (int n = 0; n < GetInterfaceFontCount(); ++n) {
        char label[kNameSize];
        if (GetInterfaceFontLabel(n, label, sizeof label) != 0) menu->AddItem(label, n);
    }
}

void OptionsScreen::LoadControls() {
    // Only check boxes notify: the pointer from the cast serves as the flag and is null for other
    // controls.
    for (const Bound& b : bound_)
        SetValue(b.option, Stored(b.option), dynamic_cast<CheckBoxFrame*>(b.control));
    // The first entry is the fallback when neither the window nor a stored mode matches.
    modePopup_->SelectItem(0, false);
    const std::vector<DisplayMode> modes = GetDisplayModeSource().Modes();
    if (windowPosition_ >= 0) {
        // In a window the popup shows the mode the window has, not the stored one.
        modePopup_->SelectItem(windowPosition_, false);
    } else {
        for (std::size_t i = 0; i < modes.size(); ++i) {
            // The first mode that equals the stored one is shown and also becomes the confirmed
            // mode, the one RevertMode goes back to.
            if (!SameMode(modes[i], Stored(0), Stored(1), Stored(2), Stored(3))) continue;
            SelectMode(static_cast<int>(i));
            confirmedMode_ = static_cast<int>(i);
            break;
        }
    }
    const bool music = Stored(21) != 0;
    // Options 22 to 25 can be used only while 21 is on, and option 20 only while 19 is on.
    for (const int option : {22, 23, 24, 25}) Enable(option, music);
    Enable(20, Stored(19) != 0);
    Enable(20, Checked(19));
    Enable(22, Checked(21));
    // What the controls show now is what the settings hold: OK writes only what differs from it.
    loaded_.clear();
    // Read back from the controls rather than from the store: where a control cannot show the
    // stored value exactly, the difference must not pass for a change by the player.
    for (const Bound& b : bound_) loaded_.push_back({b.option, ValueOf(b.option)});
    // The port is remembered as text and the display mode as a popup position, since StoreControls
    // compares them in that form.
    loadedPort_ = portBox_->GetText();
    loadedModePosition_ = modePopup_->selectedIndex();
}

bool OptionsScreen::Changed(const int option) const {
    for (const auto& [loadedOption, value] : loaded_) {
        if (loadedOption == option) return ValueOf(option) != value;
    }
    // An option that was not recorded counts as changed, so it would be stored rather than lost.
    return true;
}

// Gives an index into the source's mode list, not a popup position; -1 when nothing valid is
// selected. The window's own entry gives kWindowEntry.
int OptionsScreen::SelectedModeIndex() const {
    const int position = modePopup_->selectedIndex();
    if (position < 0 || static_cast<std::size_t>(position) >= modePositions_.size()) return -1;
    return modePositions_[static_cast<std::size_t>(position)];
}

void OptionsScreen::SelectMode(const int modeIndex) {
    for (std::size_t p = 0; p < modePositions_.size(); ++p) {
        // Selects without notifying, so that going back to a mode does not call DisplayModeChanged
        // again. A mode that is not in the popup leaves the selection as it is.
        if (modePositions_[p] == modeIndex) modePopup_->SelectItem(static_cast<std::int32_t>(p), false);
    }
}

void OptionsScreen::SelectPage(const int page) {
    // A press on the tab of the page already shown does nothing, so neither animation nor fade
    // starts again. kNoPage lies just past the valid pages.
    if (page < 0 || page >= kNoPage || page == page_) return;
    buttons_[3]->SetEnabled(true);
    if (page_ != kNoPage) pages_[static_cast<std::size_t>(page_)]->Hide();
    // The panel opens behind the page: the first time from closed, later from the old page.
    ScreenManager* const manager = GetScreenManager();
    const std::uint32_t open[2] = {kTokenOptions, kTokenMorph};
    const std::uint32_t stand[3] = {kTokenOptions, kTokenStand, kTokenAlternate};
    manager->PlayBackgroundAnimation(1, open, 2, 0, nullptr, 0);
    manager->PlayBackgroundAnimation(1, stand, 3, kQueueBehind, nullptr, 0);
    page_ = page;
    LayoutFrame* const shown = pages_[static_cast<std::size_t>(page)];
    shown->Show();
    const float fade = GetFrontEndFadeTime();
    // Without a fade no kPageFadedIn event would arrive, so this branch must return before the key
    // input is turned off.
    if (fade <= 0.0f) {
        shown->SetAlpha(255, true);
        return;
    }
    // Keys stay off until the fade reports kPageFadedIn, which turns them on again in
    // OnScreenEvent. PreDraw polls the fader to get there.
    SetScreenKeyInput(false);
    shown->SetAlpha(0, true);
    pageFader_.FadeIn(shown, fade, this, kPageFadedIn);
}

void OptionsScreen::DisplayModeChanged() {
    DisplayModeSource& source = GetDisplayModeSource();
    // In a window the choice switches nothing; it is only stored on OK.
    if (source.CurrentIndex() == -1) return;
    const int index = SelectedModeIndex();
    if (index < 0) return;
    // The switch happens before the question. If it fails there is nothing to confirm, and the
    // popup returns to the confirmed mode.
    if (source.SetMode(index)) {
        ShowConfirmation();
    } else {
        SelectMode(confirmedMode_);
    }
}

void OptionsScreen::ShowConfirmation() {
    // Overlay and dialog are made at the first use and then only shown and hidden. The handlers
    // are registered in the same branch, so repeated use does not add them again.
    if (dialog_ == nullptr) {
        overlay_ = RefPtr<FileFrame>::Adopt(FileFrame::Create(this, 0, 0));
        SetFrameAllPoints(*overlay_, *this, true);
        overlay_->SetBlendMode(2);
        overlay_->SetColor(kOverlayColour);
        dialogHolder_ = CreateFrameFromDefinition(names::kConfirmationDefinition, this, 0, 0);
        dialog_ = dynamic_cast<CountdownDialog*>(dialogHolder_.Get());
        if (dialog_ == nullptr) {
            // Without the dialog nothing could confirm the new mode: the old one comes back.
            if (dialogHolder_ != nullptr) dialogHolder_->Close(true);
            dialogHolder_ = nullptr;
            overlay_->Close(true);
            overlay_ = nullptr;
            // RevertMode also works without dialog and overlay, because HideConfirmation checks
            // both for null.
            RevertMode();
            return;
        }
        ClearFramePoints(*dialog_, false);
        SetFramePoint(*dialog_, kCentre, *this, kCentre, 0.0f, 0.0f, true);
        dialog_->RegisterHandler(kDialogAcceptEvent, this, kKeepMode);
        dialog_->RegisterHandler(kDialogCancelEvent, this, kRevertMode);
    }
    // The screen gives up Escape while the dialog asks; HideConfirmation takes it back. Showing
    // the dialog binds its keys and sets the count to its full length again.
    FrameRegistry::Unregister(this);
    overlay_->Show();
    dialog_->Show();
}

void OptionsScreen::HideConfirmation() {
    // The dialog goes first, since hiding it drops its key bindings; then the screen registers for
    // Escape again.
    if (dialog_ != nullptr) dialog_->Hide();
    if (overlay_ != nullptr) overlay_->Hide();
    FrameRegistry::Register(this, kKeyEscape);
}

void OptionsScreen::KeepMode() {
    HideConfirmation();
    // Only the mode to fall back on changes here. The settings are written when OK is pressed.
    const int index = SelectedModeIndex();
    if (index >= 0) confirmedMode_ = index;
}

void OptionsScreen::RevertMode() {
    HideConfirmation();
    // The popup is set back silently, then the device, unless the game runs in a window by now.
    SelectMode(confirmedMode_);
    DisplayModeSource& source = GetDisplayModeSource();
    if (source.CurrentIndex() != -1) source.SetMode(confirmedMode_);
}

void OptionsScreen::Accept() {
    // A second press while the screen is already leaving must not store or leave again.
    if (leaving()) return;
    OptionStore* const store = GetOptionStore();
    if (ValueOf(kFontOption) != Stored(kFontOption)) {
        char file[kNameSize];
        if (GetInterfaceFontFile(ValueOf(kFontOption), file, sizeof file) != 0) PreloadInterfaceFont(file);
    }
    // Has to run before StoreControls: once the new numbers are stored, control and store would
    // agree and nothing would be applied.
    for (const int option : kAppliedOnAccept) {
        if (ValueOf(option) != Stored(option)) Apply(option);
    }
    StoreControls();
    // Saved after all numbers are set, so the file gets them together.
    store->Save(OptionStore::kAllOptions);
    LeaveTo(kMainMenuRow);
}

void OptionsScreen::StoreControls() {
    OptionStore* const store = GetOptionStore();
    // Writes an option only if its control moved since LoadControls, so untouched settings keep
    // their stored number even where the control shows it differently.
    const auto storeChanged = [&](const int option) {
        if (Changed(option)) store->SetNumber(option, ValueOf(option));
    };
    for (const int option : kStoredFirst) storeChanged(option);
    char* end = nullptr;
    const std::string& portText = portBox_->GetText();
    const long port = std::strtol(portText.c_str(), &end, 10);
    // The text must have changed, be a whole number and lie in the port range. "80a" fails because
    // strtol stops at the a; an empty text also ends at the terminator and so needs its own test.
    // A refused port leaves the stored one in place.
    if (portText != loadedPort_ && !portText.empty() && *end == '\0' && port >= kLowestPort &&
        port <= kHighestPort)
        store->SetNumber(kPortOption, static_cast<std::int32_t>(port));
    for (const int option : kStoredAfterPort) storeChanged(option);
    const std::vector<DisplayMode> modes = GetDisplayModeSource().Modes();
    const int index = SelectedModeIndex();
    // Compares popup positions, so a player who never touched the popup keeps the stored mode even
    // when a window's size was shown instead. The mode list is fetched anew, hence the range
    // check.
    if (modePopup_->selectedIndex() != loadedModePosition_ && index >= 0 &&
        static_cast<std::size_t>(index) < modes.size()) {
        const DisplayMode& mode = modes[static_cast<std::size_t>(index)];
        store->SetNumber(0, mode.width);
        store->SetNumber(1, mode.height);
        store->SetNumber(2, mode.bitsPerPixel);
        store->SetNumber(3, mode.adapter);
        // A mode whose rate the platform does not know keeps the stored rate.
        if (mode.refreshHz != 0) store->SetNumber(4, mode.refreshHz);
    }
    for (const int option : kStoredAfterMode) storeChanged(option);
    // Options 9 and 10 follow option 8's popup only when it was changed.
    if (Changed(kWorldDetailSwitch)) {
        store->SetNumber(kTextureQuality, TextureQualityFor(ValueOf(kWorldDetailSwitch)));
        store->SetNumber(kTextureBits, TextureBitsFor(ValueOf(kWorldDetailSwitch)));
    }
    for (const int option : kStoredLast) storeChanged(option);
}

// Undoes what the previews did. The store was not given the edited values, so it still holds the
// ones to return to.
void OptionsScreen::Cancel() {
    if (leaving()) return;
    OptionStore* const store = GetOptionStore();
    for (const int option : kPreviewed) {
        if (ValueOf(option) != Stored(option)) store->Apply(option);
    }
    // Option 8 was previewed through options 9 and 10, so those two are applied again from the
    // store.
    if (ValueOf(kWorldDetailSwitch) != Stored(kWorldDetailSwitch)) {
        store->Apply(kTextureQuality);
        store->Apply(kTextureBits);
    }
    const std::vector<DisplayMode> modes = GetDisplayModeSource().Modes();
    const int index = SelectedModeIndex();
    // With no mode to go back to (an empty list) the screen still leaves: staying would keep the
    // player on a screen whose Cancel does nothing.
    if (index >= 0 && static_cast<std::size_t>(index) < modes.size() &&
        !SameMode(modes[static_cast<std::size_t>(index)], Stored(0), Stored(1), Stored(2), Stored(3))) {
        // The store holds a mode's size, bits and adapter but not its index, so the index is
        // looked up for SetMode.
        for (std::size_t i = 0; i < modes.size(); ++i) {
            if (!SameMode(modes[i], Stored(0), Stored(1), Stored(2), Stored(3))) continue;
            GetDisplayModeSource().SetMode(static_cast<int>(i));
            break;
        }
    }
    LeaveTo(kMainMenuRow);
}

void OptionsScreen::LeaveTo(const int row) {
    // Gives up Escape and disables every button and control first, so that no further input
    // reaches the screen while it leaves.
    FrameRegistry::Unregister(this);
    for (ControlFrame* const button : buttons_) button->SetEnabled(false);
    for (const Bound& b : bound_) b.control->SetEnabled(false);
    modePopup_->SetEnabled(false);
    LeaveToRow(row);
}

void OptionsScreen::OnKeyDown(FrameKeyEvent& event) {
    if (event.key != kKeyEscape) return;
    PlayInterfaceSoundA();
    Cancel();
}

// Static because the listener is a plain function; the context is the screen passed on
// registration. It keeps the controls in step when a sound feature is switched elsewhere.
void OptionsScreen::OnSoundFeatures(const std::uint32_t changed, const int on, void* const context) {
    auto* const screen = static_cast<OptionsScreen*>(context);
    // The mask may carry both features at once, so each bit is tested on its own.
    if ((changed & kSoundMusic) != 0) {
        ApplyOptionValue(19, on);
        screen->Enable(20, on != 0);
        // Silent, since a notifying change would come back as kSpeechChanged and apply the option
        // a second time.
        screen->SetValue(19, on, false);
    }
    if ((changed & kSoundOn) != 0) {
        ApplyOptionValue(21, on);
        screen->Enable(22, on != 0);
        screen->SetValue(21, on, false);
        for (const int option : {23, 24, 25}) screen->Enable(option, on != 0);
    }
}

// Restarts the sound library in three steps, one for each frame that PreDraw lays out: stop the
// ambience, restart with the chosen provider, put volumes and features back. 0 means that no
// restart is running.
void OptionsScreen::StepSoundRestart() {
    switch (soundRestart_) {
        case 1:
            if (FindScreenManager() != nullptr) StopScreenAmbience(false);
            soundRestart_ = 2;
            return;
        case 2: {
            // Read only now, so a choice changed again since step 1 is the one used.
            const std::int32_t provider = ValueOf(kProviderOption);
            SoundShutdown(kSoundShutdownKeepData);
            SoundStartup(kSoundInterval, kSoundStartKeepTables | kSoundStartUseOverride, provider);
            const int state = GetSoundLibraryState();
            // The checks go from the widest failure to the narrowest: library not started, no
            // provider open, another provider than the one asked for. Only the first that applies
            // is reported.
            if ((state & kSoundLibraryStarted) == 0) {
                ShowSoundMessage(names::kSoundNotStartedString);
            } else if ((state & kSoundProviderOpen) == 0) {
                ShowSoundMessage(names::kNoProviderString);
            } else if (SoundProviderFailed() || GetSoundProviderIndex() != provider) {
                ShowSoundMessage(names::kProviderFellBackString);
                // The provider in use replaces the refused one in the store and in the popup; the
                // popup changes silently so that no further restart begins.
                GetOptionStore()->SetNumber(kProviderOption, GetSoundProviderIndex());
                SetValue(kProviderOption, GetSoundProviderIndex(), false);
            }
            soundRestart_ = 3;
            return;
        }
        case 3:
            // Volumes and the feature behind option 19 are taken from the controls, not the store,
            // so edits not yet confirmed survive the restart.
            Apply(20);
            Apply(22);
            SetSoundFeature(kSoundMusic, Checked(19) ? 1 : 0, 1);
            if (!listening_) AddSoundFeatureListener(&OptionsScreen::OnSoundFeatures, this);
            listening_ = true;
            ReregisterSoundSettingsHandler();
            soundRestart_ = 0;
            return;
        default:
            return;
    }
}

bool OptionsScreen::PreDraw(const float elapsedSeconds, const float depth, const UIRect& clip) {
    // Polled even when the frame is not laid out, so the end of a page's fade is still noticed.
    pageFader_.Poll();
    const bool laidOut = FrontEndScreen::PreDraw(elapsedSeconds, depth, clip);
    // The restart advances only on frames that were laid out.
    if (laidOut) StepSoundRestart();
    return laidOut;
}

// The handler numbers set in LoadFromDefinition, ShowConfirmation and SelectPage arrive here as
// value. Previews apply the control's value at once without storing it; numbers that are not known
// are ignored.
int OptionsScreen::OnScreenEvent(const std::int32_t value, Event* /*event*/) {
    switch (value) {
        case kFirstTabHandler:
        case kFirstTabHandler + 1:
        case kFirstTabHandler + 2:
            SelectPage(value - kFirstTabHandler);
            return 1;
        case kOkHandler:
            Accept();
            return 1;
        case kCancelHandler:
            Cancel();
            return 1;
        case kNotesChanged:
            Apply(38);
            return 1;
        case kSpeechChanged:
            Apply(19);
            // The slider for option 20 follows the check box of 19 at once, as LoadControls
            // arranged it at the start.
            Enable(20, Checked(19));
            return 1;
        case kSoundVolumeChanged:
            Apply(20);
            return 1;
        case kMusicChanged:
            Apply(21);
            Enable(22, Checked(21));
            return 1;
        case kMusicVolumeChanged:
            Apply(22);
            return 1;
        case kProviderChanged:
            // A second choice before step 2 needs no new start, because that step reads the popup
            // itself.
            if (soundRestart_ == 0) soundRestart_ = 1;
            return 1;
        case kPositionalChanged:
            Apply(23);
            return 1;
        case kGammaChanged:
            Apply(5);
            return 1;
        case kDisplayModeChanged:
            DisplayModeChanged();
            return 1;
        case kWorldDetailSwitchChanged: {
            const std::int32_t index = ValueOf(kWorldDetailSwitch);
            // Without a valid choice, such as -1 for none, the helpers would still return numbers,
            // so nothing is previewed.
            if (index < 0 || index > 2) return 1;
            ApplyOptionValue(kTextureQuality, TextureQualityFor(index));
            ApplyOptionValue(kTextureBits, TextureBitsFor(index));
            return 1;
        }
        case kPageFadedIn:
            SetScreenKeyInput(true);
            return 1;
        case kKeepMode:
            KeepMode();
            return 1;
        case kRevertMode:
            RevertMode();
            return 1;
        default:
            return 1;
    }
}

}  // namespace tessera
