/*
 * Runs the in-game options pages over the option store. LoadFromDefinition binds the controls
 * listed in kPages into controls_, and the other methods walk that list, filtered by page. Clicks
 * and changes arrive in OnEvent, which turns them into the actions that HandleEvent carries out.
 * OpenPage fills a page before showing it, and StorePage or RestorePage must run while page_ still
 * names the page being left. The sound system can also change two options from outside, through
 * OnSoundFeatures, so the menu has to stop listening before it goes away.
 */
#include "ui/game/menu/options_menu.h"

#include <algorithm>
#include <cmath>
#include <cstdio>

#include "base/option_store.h"
#include "net/net_session.h"
#include "object/command_message.h"
#include "sound/sound_manager.h"
#include "sound/sound_plays.h"
#include "ui/frames/button_frame.h"
#include "ui/frames/control_frame.h"
#include "ui/frames/frame_keys.h"
#include "ui/frames/slider_frame.h"
#include "ui/frames/text_frame.h"
#include "ui/game/menu/game_menu_host.h"
#include "ui/game/menu/game_menu_names.h"
#include "ui/game/menu/menu_frame_parts.h"

namespace tessera {
namespace {

namespace names = game_menu_names;

// Speeds run from 0 to this number, which is also the last index ShowSpeedName uses in
// kSpeedStrings.
constexpr std::int32_t kMaxSpeed = 2;
// A control's change reaches the menu as this plus its option number.
constexpr std::int32_t kControlActionBase = 1000;

// The options each page edits; a control's name is the format filled with its option.
struct PageOptions {
    std::int32_t page;
    // The action HandleEvent receives when a control of this page changes.
    std::int32_t changeAction;
    std::vector<int> options;
};
// LoadFromDefinition needs a control in the definition for each option listed here, and OnEvent
// looks up a changed option's page here. An option added without its control makes the whole menu
// fail to load.
const PageOptions kPages[] = {
    {OptionsMenu::kGameplay, OptionsMenu::kGameplayChanged, {31, 32, 33, 34, names::kHiddenGameplayOption}},
    {OptionsMenu::kVideo, OptionsMenu::kVideoChanged, {5, 11, 12, 14, 15}},
    {OptionsMenu::kSound, OptionsMenu::kSoundChanged, {17, 18, 19, 20, 21, 22, 23, 24, 25, 26}},
};
constexpr const char* kControlFormat = "OptionControl%d";
// Option 26 is only stored: it changes nothing while the game runs.
constexpr int kStoredOnlyOption = 26;
// The options the video page shows as a level name, in the order of the level texts.
constexpr int kLevelOptions[] = {6, 7, 8};

// Asked when the gameplay page opens, to enable the slider, and again on OK before a command is
// sent, because the session may have changed in between.
bool SpeedMayChange() {
    return !NetIsRemoteGame() && !NetIsReplayRecordActive();
}

// Without a session the speed counts as 0.
std::int32_t CurrentSpeed() {
    const NetSession* const session = GetNetSession();
    return session != nullptr ? static_cast<std::int32_t>(session->GameSpeed()) : 0;
}

}  // namespace

OptionsMenu::OptionsMenu(Frame* const parent) : LayoutFrame(parent, 0, 0) {}

OptionsMenu::~OptionsMenu() {
    StopListening();
}

// Runs from both Detach and the destructor; the flag makes the second call do nothing.
void OptionsMenu::StopListening() {
    if (listening_) RemoveSoundFeatureListener(&OptionsMenu::OnSoundFeatures);
    listening_ = false;
}

void OptionsMenu::Detach() {
    StopListening();
    LayoutFrame::Detach();
}

// The listener is static, so the menu comes in as the context pointer; that pointer is valid only
// until StopListening. Both bits may be set in one call, and each is then handled with the same on
// value. The new value is applied and shown but not written to the store.
void OptionsMenu::OnSoundFeatures(const std::uint32_t changed, const int on, void* const context) {
    auto* const menu = static_cast<OptionsMenu*>(context);
    const auto follow = [menu, on](const int option) {
        ApplyOptionValue(option, on);
        // The control is set even when its page is not the one shown, so the box is right when the
        // page is next seen.
        for (const OptionControl& c : menu->controls_) {
            if (c.option == option) menu->SetValue(c, on);
        }
    };
    if ((changed & kSoundMusic) != 0) {
        follow(19);
        EnableMenuControl(menu->control(20), on != 0);
    }
    if ((changed & kSoundOn) != 0) {
        follow(21);
        for (const int option : {22, 23, 24, 25}) EnableMenuControl(menu->control(option), on != 0);
    }
}

// Fails at the first missing child. The sound listener is added only after every control is bound,
// so a failed load leaves nothing registered.
bool OptionsMenu::LoadFromDefinition(const std::int32_t context, std::uint32_t /*creatorValue*/) {
    for (std::size_t i = 0; i < panels_.size(); ++i) {
        panels_[i] = FindMenuChild<LayoutFrame>(names::kOptionsPanels[i], context);
        if (panels_[i] == nullptr) return false;
    }
    buttonBar_ = FindMenuChild<LayoutFrame>(names::kButtonBar, context);
    speedSlider_ = FindMenuChild<SliderFrame>(names::kSpeedSlider, context);
    speedText_ = FindMenuChild<TextFrame>(names::kSpeedText, context);
    if (buttonBar_ == nullptr || speedSlider_ == nullptr || speedText_ == nullptr) return false;
    for (std::size_t i = 0; i < levelTexts_.size(); ++i) {
        char name[64];
        // The text at index i belongs to kLevelOptions[i]; levelText and ShowLevelTexts rely on
        // that pairing.
        std::snprintf(name, sizeof name, names::kLevelTextFormat, kLevelOptions[i]);
        levelTexts_[i] = FindMenuChild<TextFrame>(name, context);
        if (levelTexts_[i] == nullptr) return false;
    }
    auto* const hiddenLabel = FindMenuChild<LayoutFrame>(names::kHiddenGameplayLabel, context);
    if (hiddenLabel == nullptr) return false;
    hiddenLabel->Hide();
    const MenuButtonAction buttons[] = {{names::kGameplayButton, kOpenGameplay},
                                        {names::kSoundButton, kOpenSound},
                                        {names::kVideoButton, kOpenVideo},
                                        {names::kOptionsBackButton, kBack},
                                        {names::kOkButton, kOk},
                                        {names::kCancelButton, kCancel}};
    if (!BindMenuButtons(buttons, context, this)) return false;
    speedSlider_->SetHandler(kSliderValueChangedEvent, this, kSpeedChanged, true);
    for (const PageOptions& page : kPages) {
        for (const int option : page.options) {
            char name[64];
            std::snprintf(name, sizeof name, kControlFormat, option);
            ControlFrame* const control = FindMenuChild<ControlFrame>(name, context);
            if (control == nullptr) return false;
            control->SetBehaviourBits(kControlNeverFocus);
            // Sliders and check boxes report a change by different events, so the control's kind
            // picks the one to listen for.
            const std::uint32_t code = dynamic_cast<SliderFrame*>(control) != nullptr
                                           ? kSliderValueChangedEvent
                                           : kCheckChangedEvent;
            control->SetHandler(code, this, kControlActionBase + option, true);
            controls_.push_back({option, page.page, control});
            // The hidden control stays in controls_, so its option is still read, stored and
            // restored with the gameplay page.
            if (option == names::kHiddenGameplayOption) control->Hide();
        }
    }
    if (!listening_) AddSoundFeatureListener(&OptionsMenu::OnSoundFeatures, this);
    listening_ = true;
    SetPage(kMain);
    return true;
}

ControlFrame* OptionsMenu::control(const int option) const {
    for (const OptionControl& c : controls_) {
        if (c.option == option) return c.control;
    }
    return nullptr;
}

// Sliders hold a float, so the value is rounded to the nearest whole number: 2.6 is stored as 3.
// Any other control counts as a check box and gives 1 or 0.
std::int32_t OptionsMenu::ValueOf(const OptionControl& c) const {
    if (const auto* const slider = dynamic_cast<const SliderFrame*>(c.control))
        return static_cast<std::int32_t>(std::lround(slider->value()));
    return c.control->HasStateBits(kControlChecked) ? 1 : 0;
}

void OptionsMenu::SetValue(const OptionControl& c, const std::int32_t value) {
    if (auto* const slider = dynamic_cast<SliderFrame*>(c.control)) {
        slider->SetValue(static_cast<float>(value), false);
    } else if (value != 0) {
        c.control->SetStateBits(kControlChecked);
    } else {
        c.control->ClearStateBits(kControlChecked);
    }
}

// Pages count from 1 and panels_ from 0, so page 3 shows panels_[2]. A number outside the four
// pages is ignored and the current page stays. The button bar is shown on every page but the main
// one.
void OptionsMenu::SetPage(const std::int32_t page) {
    if (page < kMain || page > kSound) return;
    for (LayoutFrame* const panel : panels_) panel->Hide();
    panels_[static_cast<std::size_t>(page - 1)]->Show();
    ShowMenuPart(buttonBar_, page != kMain);
    page_ = page;
}

void OptionsMenu::ReadPage(const std::int32_t page) {
    OptionStore* const store = GetOptionStore();
    for (const OptionControl& c : controls_) {
        std::int32_t value = 0;
        // An option the store has no number for leaves its control as it was.
        if (c.page == page && store->GetNumber(c.option, value) != 0) SetValue(c, value);
    }
    UpdateDependentEnables();
}

// The music box (19) governs control 20, and the sound box (21) governs 22 to 25. Call this after
// any change to the boxes made here, since SetValue does not update the controls that depend on
// them.
void OptionsMenu::UpdateDependentEnables() {
    const auto checked = [this](const int option) {
        const ControlFrame* const box = control(option);
        return box != nullptr && box->HasStateBits(kControlChecked);
    };
    EnableMenuControl(control(20), checked(19));
    for (const int option : {22, 23, 24, 25}) EnableMenuControl(control(option), checked(21));
}

// The range is tested before the array is read, so a speed outside 0 to kMaxSpeed gets the text
// for an unknown speed.
void OptionsMenu::ShowSpeedName(const std::int32_t speed) {
    const char* const name =
        speed >= 0 && speed <= kMaxSpeed ? names::kSpeedStrings[speed] : names::kSpeedUnknownString;
    speedText_->SetText(MenuString(name).c_str());
}

TextFrame* OptionsMenu::levelText(const int option) const {
    for (std::size_t i = 0; i < levelTexts_.size(); ++i) {
        if (kLevelOptions[i] == option) return levelTexts_[i];
    }
    return nullptr;
}

// The options shown here are in no entry of kPages: they have no control in this menu, and OK does
// not write them.
void OptionsMenu::ShowLevelTexts() {
    OptionStore* const store = GetOptionStore();
    for (std::size_t i = 0; i < levelTexts_.size(); ++i) {
        std::int32_t value = 0;
        // A lookup that fails must not leave a half-set value, so the lowest level is shown.
        if (store->GetNumber(kLevelOptions[i], value) == 0) value = 0;
        // A value beyond the three levels shows the highest.
        const std::size_t level = static_cast<std::size_t>(std::clamp<std::int32_t>(value, 0, 2));
        levelTexts_[i]->SetText(MenuString(names::kLevelStrings[level]).c_str());
    }
}

// The values are filled in before SetPage shows the panel. The speed is read afresh from the
// session on each opening, and gameSpeed_ keeps it as the value that OK compares with and Cancel
// returns to.
void OptionsMenu::OpenPage(const std::int32_t page) {
    ReadPage(page);
    if (page == kVideo) ShowLevelTexts();
    if (page == kGameplay) {
        gameSpeed_ = CurrentSpeed();
        speedSlider_->SetValue(static_cast<float>(gameSpeed_), false);
        EnableMenuControl(speedSlider_, SpeedMayChange());
        ShowSpeedName(gameSpeed_);
    }
    SetPage(page);
}

// Writes every control of the current page, changed or not. The options were applied as they
// changed, so only the store has to catch up; the speed alone takes effect from here.
void OptionsMenu::StorePage() {
    OptionStore* const store = GetOptionStore();
    for (const OptionControl& c : controls_) {
        if (c.page == page_) store->SetNumber(c.option, ValueOf(c));
    }
    if (page_ != kGameplay) return;
    // A slider at 1.6 gives speed 2; a position beyond the range is held at kMaxSpeed.
    const std::int32_t speed =
        std::min<std::int32_t>(static_cast<std::int32_t>(std::lround(speedSlider_->value())), kMaxSpeed);
    // An unchanged speed sends no command, so pressing OK for another option does not disturb the
    // game.
    if (speed == gameSpeed_ || !SpeedMayChange()) return;
    // The speed changes for everyone when the command is applied.
    CommandMessage command(action::kSetSpeed);
    if (BytePayload* const payload = command.PayloadAs<BytePayload>())
        payload->value = static_cast<std::uint8_t>(speed);
    SendCommand(command);
    ShowSpeedName(speed);
    // Remembered as the new base, so that a later OK with the same speed sends nothing.
    gameSpeed_ = speed;
}

// Undoes the live changes of the current page. On the main page no control matches, so a cancel
// there goes straight on to kBack.
void OptionsMenu::RestorePage() {
    OptionStore* const store = GetOptionStore();
    for (const OptionControl& c : controls_) {
        std::int32_t stored = 0;
        // A control that already shows the stored value was not changed, so its option is not
        // applied again. An option without a stored number is left alone.
        if (c.page != page_ || store->GetNumber(c.option, stored) == 0 || ValueOf(c) == stored) continue;
        if (c.option != kStoredOnlyOption) store->Apply(c.option);
        // The option is put back by Apply, the control by this; the boxes must be right before
        // UpdateDependentEnables reads them.
        SetValue(c, stored);
    }
    UpdateDependentEnables();
    if (page_ == kGameplay) {
        speedSlider_->SetValue(static_cast<float>(gameSpeed_), false);
        ShowSpeedName(gameSpeed_);
    }
}

// The option matters only for the three change actions; its default of -1 matches no control.
void OptionsMenu::HandleEvent(const std::int32_t action, const int option) {
    switch (action) {
        case kOpenGameplay:
            OpenPage(kGameplay);
            return;
        case kOpenSound:
            OpenPage(kSound);
            return;
        case kOpenVideo:
            OpenPage(kVideo);
            return;
        case kBack:
            // From the main page kBack leaves to the game menu; from any other page it returns to
            // the main page.
            if (page_ == kMain) {
                if (controller_ != nullptr) controller_->ShowMenuPage(GameMenuPage::kMenu);
            } else {
                PlayInterfaceSoundA();
                SetPage(kMain);
            }
            return;
        case kGameplayChanged:
        case kVideoChanged:
        case kSoundChanged:
            for (const OptionControl& c : controls_) {
                // A change is taken only from a control of the page now open, so a notice from
                // another page applies nothing.
                if (c.option != option || c.page != page_) continue;
                if (c.option != kStoredOnlyOption) ApplyOptionValue(c.option, ValueOf(c));
                UpdateDependentEnables();
            }
            return;
        case kSpeedChanged:
            if (page_ == kGameplay)
                ShowSpeedName(static_cast<std::int32_t>(std::lround(speedSlider_->value())));
            return;
        case kOk:
            // StorePage comes first because kBack moves page_ to kMain, after which the page's
            // controls would no longer match. Cancel keeps the same order.
            StorePage();
            HandleEvent(kBack);
            return;
        case kCancel:
            RestorePage();
            HandleEvent(kBack);
            return;
        default:
            return;
    }
}

int OptionsMenu::HandleKey(FrameKeyEvent& event) {
    if (!IsMenuLeaveKey(event.key)) return 0;
    HandleEvent(kCancel);
    return 1;
}

int OptionsMenu::OnEvent(const std::int32_t value, platform::objects::Event* /*event*/) {
    if (value >= kControlActionBase) {
        // Undoes the offset added at binding: 1021 is option 21, found on the sound page and
        // passed on as kSoundChanged.
        const int option = value - kControlActionBase;
        for (const PageOptions& page : kPages) {
            for (const int o : page.options) {
                if (o == option) HandleEvent(page.changeAction, option);
            }
        }
        return 1;
    }
    // Actions 0 to 7 and kCancel come from buttons and click; kSpeedChanged, sent as the slider
    // moves, stays silent.
    if (value <= kOk || value == kCancel) PlayInterfaceSoundA();
    HandleEvent(value);
    return 1;
}

}  // namespace tessera
