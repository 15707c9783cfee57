/*
 * Drives the single player screen as a set of timed transitions over a profile list. A change of
 * the editor or the panels takes a busy count, plays a background animation or a fade, and names
 * the handler number that comes next; PreDraw polls the faders and timers and feeds those numbers
 * to OnScreenEvent, which starts the following step. The last step gives the count back with
 * kTransitionEndHandler, or switches screens with kSwitchHandler. The profiles live in the shared
 * campaign progress store, and the list, label and buttons are refreshed from it after a change.
 */
#include "ui/frontend/menus/single_player_menu.h"

#include <string>

#include "net/net_session.h"
#include "sound/sound_plays.h"
#include "ui/frames/control_frame.h"
#include "ui/frames/definitions/definition_registry.h"
#include "ui/frames/edit_box_frame.h"
#include "ui/frames/frame_from_definition.h"
#include "ui/frames/frame_input.h"
#include "ui/frames/frame_keys.h"
#include "ui/frames/frame_registry.h"
#include "ui/frames/text_frame.h"
#include "ui/frontend/campaign/campaign_progress_store.h"
#include "ui/frontend/controls/list_box_frame.h"
#include "ui/frontend/controls/message_popup.h"
#include "ui/frontend/controls/tooltip_controls.h"
#include "ui/frontend/menus/single_player_names.h"
#include "ui/frontend/replays/replay_file_name.h"
#include "ui/frontend/screen_lookups.h"
#include "ui/frontend/screen_manager.h"
#include "ui/frontend/screen_table.h"
#include "ui/game/name_token_tables.h"

namespace tessera {
namespace {

namespace names = single_player_names;
using frontend::GetCampaignProgressStore;
using platform::objects::Event;

constexpr std::size_t kTextSize = 512;
// The editor rises and falls on the left side frame, the panels on the right one.
constexpr int kEditorFrame = 1;
constexpr int kPanelFrame = 2;
constexpr std::uint32_t kQueueBehind = 1;
constexpr std::int32_t kNoNotify = -1;

std::string DefinitionText(const char* const name) {
    return DefinitionTextOr(name, name, kTextSize);
}

}  // namespace

// Ties the profile list's definition name to ListBoxFrame. LoadFromDefinition casts the created
// list to that class and gives up if it gets another.
void RegisterSinglePlayerFrames() {
    static const CreatorRecord records[] = {
        {names::kProfileListDefinition, CreateScreenFrame<frontend::ListBoxFrame>, 0},
    };
    RegisterFrameCreators(records, static_cast<int>(std::size(records)));
}

SinglePlayerMenu::SinglePlayerMenu(Frame* const parent) : FrontEndScreen(parent, kTokenSinglePlayer) {}

// The registry was given this object's plain pointer for Escape, so it must not outlive the screen
// there.
SinglePlayerMenu::~SinglePlayerMenu() {
    FrameRegistry::Unregister(this);
}

bool SinglePlayerMenu::LoadFromDefinition(const std::int32_t context, std::uint32_t /*creatorValue*/) {
    NetResetProvider();
    backPanel_ = FindNamedFrame<LayoutFrame>(names::kBackPanel, context);
    back_ = FindNamedFrame<ControlFrame>(names::kBackButton, context);
    menuPanel_ = FindNamedFrame<LayoutFrame>(names::kMenuPanel, context);
    label_ = FindNamedFrame<TextFrame>(names::kProfileLabel, context);
    for (std::size_t i = 0; i < menuButtons_.size(); ++i)
        menuButtons_[i] = FindNamedFrame<ControlFrame>(names::kMenuButtons[i], context);
    profileButton_ = FindNamedFrame<ControlFrame>(names::kProfileButton, context);
    editor_ = FindNamedFrame<LayoutFrame>(names::kEditorPanel, context);
    nameBox_ = FindNamedFrame<EditBoxFrame>(names::kNameBox, context);
    auto* const listArea = FindNamedFrame<LayoutFrame>(names::kProfileListArea, context);
    create_ = FindNamedFrame<ControlFrame>(names::kCreateButton, context);
    delete_ = FindNamedFrame<ControlFrame>(names::kDeleteButton, context);
    done_ = FindNamedFrame<ControlFrame>(names::kDoneButton, context);
    // The profile label is left out of this check on purpose of use: a definition without it still
    // loads, and ShowNameInLabel skips it. The parts checked here are used later without a null
    // test.
    if (back_ == nullptr || profileButton_ == nullptr || create_ == nullptr || delete_ == nullptr ||
        done_ == nullptr || nameBox_ == nullptr || editor_ == nullptr || menuPanel_ == nullptr ||
        backPanel_ == nullptr || listArea == nullptr)
        return false;
    for (ControlFrame* const button : menuButtons_)
        if (button == nullptr) return false;
    // The list isn't a named part of the screen's definition; it is created from its own
    // definition inside the list area and stretched over it.
    listFrame_ = CreateFrameFromDefinition(names::kProfileListDefinition, listArea, 0, context);
    list_ = dynamic_cast<frontend::ListBoxFrame*>(listFrame_.Get());
    if (list_ == nullptr) return false;
    SetFrameAllPoints(*list_, *listArea, true);

    back_->SetHandler(kControlClickEvent, this, kBackHandler, true);
    // The handler number carries the button's index: button 2 sends kCampaignHandler + 2, and
    // OnScreenEvent subtracts kCampaignHandler to get row 2 of kMenuRows. The handler numbers, the
    // buttons and the rows must therefore keep the same order without gaps.
    for (std::size_t i = 0; i < menuButtons_.size(); ++i)
        menuButtons_[i]->SetHandler(kControlClickEvent, this, kCampaignHandler + static_cast<std::int32_t>(i),
                                    true);
    // A plain button works as well; it just gets no tooltip.
    if (auto* const tipped = dynamic_cast<TooltipButtonFrame*>(profileButton_))
        tipped->SetTooltipText(DefinitionText(names::kProfileTooltip).c_str());
    profileButton_->SetHandler(kControlClickEvent, this, kProfileHandler, true);
    create_->SetHandler(kControlClickEvent, this, kCreateHandler, true);
    delete_->SetHandler(kControlClickEvent, this, kDeleteHandler, true);
    done_->SetHandler(kControlClickEvent, this, kDoneHandler, true);
    nameBox_->SetHandler(kEditEnterEvent, this, kNameEnterHandler, true);
    // Escape typed in the name box does the same as the Back button and leaves the screen.
    nameBox_->SetHandler(kEditEscapeEvent, this, kBackHandler, true);
    nameBox_->SetHandler(kEditTextChangedEvent, this, kNameChangedHandler, true);
    nameBox_->SetMaxLength(kNameLength);
    nameBox_->SetText("", false);
    list_->SetSelectionChangeHandler(kSelectionHandler, this, true);
    list_->SetItemActivateHandler(kActivateHandler, this, true);
    FillProfileList();
    // The panels start hidden and fully transparent, the state from which the opening transitions
    // fade them in.
    for (LayoutFrame* const panel : {backPanel_, menuPanel_, editor_}) {
        panel->SetAlpha(0, true);
        panel->Hide();
    }
    FrameRegistry::Register(this, kKeyEscape);
    Show();
    SetAlpha(255, true);
    // Entering: with a profile the menu shows; without one the editor opens at once. Both
    // transitions run together, and the screen is busy until the last has ended.
    UpdateButtons();
    if (GetCampaignProgressStore().GetCount() > 0) {
        SetPanels(true, true);
    } else {
        SetEditorOpen(true);
        SetPanels(false, true);
    }
    return true;
}

// Rebuilds the list from the store. The label is emptied first, so it stays blank when there are
// no profiles.
void SinglePlayerMenu::FillProfileList() {
    list_->Clear();
    ShowNameInLabel("");
    frontend::CampaignProgressStore& store = GetCampaignProgressStore();
    const frontend::CampaignProgress* const current = store.Current();
    for (int i = 0; frontend::CampaignProgress* const profile = store.GetAt(i); ++i) {
        list_->AddTextItem(profile->GetName().c_str());
        // The first profile is picked as a fallback and replaced when the current one turns up.
        // With three profiles and the third one current, index 0 is selected first and index 2
        // takes over; without a current profile, index 0 stays.
        if (i == 0 || (current != nullptr && current->GetName() == profile->GetName())) {
            list_->SetSelectedIndex(i, false);
            ShowNameInLabel(profile->GetName().c_str());
        }
    }
}

void SinglePlayerMenu::ShowNameInLabel(const char* const name) {
    // Names are 15 letters at most, which the label is made wide enough for.
    if (label_ != nullptr) label_->SetText(name);
}

// Without a profile, Done, Delete, the profile button and the menu buttons are all off, which
// leaves creating a profile or going back.
void SinglePlayerMenu::UpdateButtons() {
    const bool any = GetCampaignProgressStore().GetCount() > 0;
    done_->SetEnabled(any);
    delete_->SetEnabled(any);
    profileButton_->SetEnabled(any);
    for (std::size_t i = 0; i < menuButtons_.size(); ++i) {
        // A row whose screen is not built yet leads nowhere: its button stays off.
        const bool built = GetScreenTableRow(kMenuRows[i]).creator != nullptr;
        menuButtons_[i]->SetEnabled(any && built);
    }
}

void SinglePlayerMenu::UpdateCreateButton() {
    const std::string text = nameBox_->GetText();
    // An empty name keeps the button on, so that pressing it brings up the message about the empty
    // name. A name already in the store turns it off.
    create_->SetEnabled(text.empty() || !GetCampaignProgressStore().Exists(text));
}

// Returns true only when a new profile was made and selected; the Enter handler closes the editor
// on that result alone.
bool SinglePlayerMenu::CreateProfile() {
    const std::string text = nameBox_->GetText();
    if (text.empty()) {
        ShowMessagePopup(kPopupLayoutOk, DefinitionText(names::kEmptyNameString).c_str(),
                         kEmptyNameClosedHandler, this, 0, 4, true);
        return false;
    }
    frontend::CampaignProgressStore& store = GetCampaignProgressStore();
    // The create button is off for a taken name, but Enter in the name box still gets here. It
    // ends without a message.
    if (store.Exists(text)) return false;
    // The store can refuse a name by its own rules. Closing either popup sends
    // kEmptyNameClosedHandler, which puts the focus back in the name box.
    if (!store.Create(text)) {
        ShowMessagePopup(kPopupLayoutOk, DefinitionText(names::kBadNameString).c_str(),
                         kEmptyNameClosedHandler, this, 0, 4, true);
        return false;
    }
    store.Select(text);
    FillProfileList();
    // The name in the box now exists, so it can't be created a second time.
    create_->SetEnabled(false);
    UpdateButtons();
    // Brings in the menu after the first profile. When the menu is already shown, SetPanels
    // returns without starting anything.
    SetPanels(true, true);
    return true;
}

void SinglePlayerMenu::AskDelete() {
    const std::int32_t selected = list_->GetSelectedIndex();
    const auto* const entry = dynamic_cast<const frontend::TextListEntry*>(list_->GetItem(selected));
    // Without a selected text entry there is nothing to ask about.
    if (entry == nullptr) return;
    const std::string text = frontend::WithName(DefinitionText(names::kDeleteQuestionString), entry->text())
                                 .substr(0, kTextSize - 1);
    // Enter and Escape keep the profile: only the popup's first button deletes.
    ShowMessagePopup(kPopupLayoutTwo, text.c_str(), kDeleteAnswerHandler, this, 2, 4, true);
}

void SinglePlayerMenu::DeleteSelected() {
    // The selection is read again when the popup is answered, not remembered from the question.
    // The entry belongs to the list and must not be used after FillProfileList, which clears it.
    const auto* const entry =
        dynamic_cast<const frontend::TextListEntry*>(list_->GetItem(list_->GetSelectedIndex()));
    if (entry == nullptr) return;
    frontend::CampaignProgressStore& store = GetCampaignProgressStore();
    store.Delete(entry->text());
    FillProfileList();
    UpdateButtons();
    // The name still typed in the box may be the one just deleted, which makes it free to create
    // again.
    UpdateCreateButton();
    // After the last profile is gone the menu panel goes too and only the Back panel stays.
    if (store.GetCount() == 0) SetPanels(false, true);
}

void SinglePlayerMenu::ChooseSelected() {
    if (const auto* const entry =
            dynamic_cast<const frontend::TextListEntry*>(list_->GetItem(list_->GetSelectedIndex()))) {
        GetCampaignProgressStore().Select(entry->text());
        ShowNameInLabel(entry->text().c_str());
    }
    UpdateButtons();
}

// Counts transitions that overlap. Only the first one locks the buttons and the key input; later
// ones just raise the count.
void SinglePlayerMenu::TakeBusy() {
    if (busy_++ > 0) return;
    // The menu buttons are listed one by one here, so another button in the array has to be added
    // to this list as well.
    lock_.Lock({back_, menuButtons_[0], menuButtons_[1], menuButtons_[2], menuButtons_[3], profileButton_,
                create_, delete_, done_});
    SetScreenKeyInput(false);
    FrameRegistry::Unregister(this);
}

void SinglePlayerMenu::ReleaseBusy() {
    // The editor and the panels can move together, giving a count of 2: the first end lowers it to
    // 1 and returns, the second reaches 0 and unlocks. A count of 0 stays 0.
    if (busy_ == 0 || --busy_ > 0) return;
    lock_.Unlock();
    SetScreenKeyInput(true);
    FrameRegistry::Register(this, kKeyEscape);
}

void SinglePlayerMenu::PlayPanelAnimation(const std::initializer_list<std::uint32_t> tokens,
                                          const std::int32_t handler) {
    const float length = GetScreenManager()->PlayBackgroundAnimation(
        kPanelFrame, tokens.begin(), static_cast<int>(tokens.size()), 0, nullptr, 0);
    // The next step follows when the animation's length has passed. The panels use
    // transitionTimer_ and the editor editorTimer_, because starting a timer replaces its running
    // start and the two may run side by side.
    transitionTimer_.Start(length, handler);
}

void SinglePlayerMenu::Fade(FrameFader& fader, LayoutFrame* const frame, const bool in,
                            const std::int32_t notify) {
    const float fade = GetFrontEndFadeTime();
    if (fade <= 0.0f) {
        // No fade time: the fade ends at once, and its end follows as a fade's would.
        frame->SetAlpha(in ? 255 : 0, true);
        // This calls the next step directly, before Fade returns to its caller, whereas a real
        // fade reports from a later poll.
        if (notify != kNoNotify) OnScreenEvent(notify, nullptr);
        return;
    }
    if (in) {
        fader.FadeIn(frame, fade, this, notify != kNoNotify ? notify : 0);
    } else {
        fader.FadeOut(frame, fade, this, notify != kNoNotify ? notify : 0);
    }
}

void SinglePlayerMenu::FadeInShown(FrameFader& fader, LayoutFrame* const frame, const std::int32_t notify) {
    frame->SetAlpha(0, true);
    frame->Show();
    Fade(fader, frame, true, notify);
}

// Opening plays the background first and fades the editor in afterwards; closing fades the editor
// out first and then plays the background.
void SinglePlayerMenu::SetEditorOpen(const bool open) {
    if (open == editorOpen_) return;
    TakeBusy();
    if (open) {
        AnimateEditor(true, true);
    } else {
        Fade(editorFader_, editor_, false, kEditorClosedHandler);
    }
}

void SinglePlayerMenu::AnimateEditor(const bool open, const bool withTimer) {
    if (open == editorOpen_) return;
    ScreenManager* const manager = GetScreenManager();
    const std::uint32_t tokens[2] = {kTokenPanel, open ? kTokenBirth : kTokenDeath};
    const float length = manager->PlayBackgroundAnimation(kEditorFrame, tokens, 2, 0, nullptr, 0);
    // When the screen is being left, no timer is started: the editor's end must not release the
    // busy count then.
    if (withTimer) editorTimer_.Start(length, open ? kEditorOpenedHandler : kTransitionEndHandler);
    if (open) {
        const std::uint32_t stand[2] = {kTokenPanel, kTokenStand};
        manager->PlayBackgroundAnimation(kEditorFrame, stand, 2, kQueueBehind, nullptr, 0);
    }
    // Set here and not in SetEditorOpen, so while the editor is still fading out the flag reads
    // open and the check at the top lets the closing step through.
    editorOpen_ = open;
}

void SinglePlayerMenu::SetPanels(const bool menu, const bool back) {
    // Returns before TakeBusy, since a change that starts nothing would have no end to release the
    // count.
    if (menu == menuShown_ && back == backShown_) return;
    TakeBusy();
    ScreenManager* const manager = GetScreenManager();
    const auto queueStand = [manager](const std::uint32_t word) {
        const std::uint32_t stand[2] = {word, kTokenStand};
        manager->PlayBackgroundAnimation(kPanelFrame, stand, 2, kQueueBehind, nullptr, 0);
    };
    // The branches cover the supported changes from the shown state to the wanted one. Appearing
    // panels wait for their background animation, while disappearing ones fade first and animate
    // afterwards from their handler.
    if (!menuShown_ && !backShown_ && !menu && back) {
        PlayPanelAnimation({kTokenProfile, kTokenBirth}, kShowBackHandler);
        queueStand(kTokenProfile);
    } else if (!menuShown_ && !backShown_ && menu && back) {
        PlayPanelAnimation({kTokenSinglePlayer, kTokenBirth}, kShowBothHandler);
        queueStand(kTokenSinglePlayer);
    } else if (!menuShown_ && backShown_ && menu && back) {
        PlayPanelAnimation({kTokenSinglePlayer, kTokenBirth, kTokenAlternate}, kShowMenuHandler);
        queueStand(kTokenSinglePlayer);
    } else if (menuShown_ && backShown_ && !menu && back) {
        Fade(menuFader_, menuPanel_, false, kMenuHiddenHandler);
    } else if (!menuShown_ && backShown_ && !menu && !back) {
        Fade(backFader_, backPanel_, false, kBackHiddenHandler);
    } else if (menuShown_ && backShown_ && !menu && !back) {
        // Of the two fades only the menu's reports its end, so the common next step runs once.
        Fade(backFader_, backPanel_, false, kNoNotify);
        Fade(menuFader_, menuPanel_, false, kBothHiddenHandler);
    } else {
        // The menu panel never shows without the Back panel: no such change.
        ReleaseBusy();
        return;
    }
    // The flags take the wanted state as soon as the transition starts, not when it has ended.
    menuShown_ = menu;
    backShown_ = back;
}

// The first call decides the row; further calls are ignored once the screen is leaving. The busy
// count taken here is never given back, so the buttons stay locked until the switch.
void SinglePlayerMenu::Leave(const int row) {
    if (leaving()) return;
    TakeBusy();
    nextRow_ = row;
    // The editor goes at the same time as the panels, but the switch waits for the panels' timer
    // alone.
    if (editorOpen_) Fade(editorFader_, editor_, false, kEditorLeftHandler);
    if (!menuShown_ && !backShown_) {
        // Nothing shows that could go: the switch follows at once.
        transitionTimer_.Start(0.0f, kSwitchHandler);
        return;
    }
    SetPanels(false, false);
}

bool SinglePlayerMenu::PreDraw(const float elapsedSeconds, const float depth, const UIRect& clip) {
    // The result is kept in a local because nothing of this object may be read after the last poll
    // below.
    const bool drawn = FrontEndScreen::PreDraw(elapsedSeconds, depth, clip);
    // A fader that ends here may start one of the timers, which is why the timers are polled after
    // the faders.
    backFader_.Poll();
    editorFader_.Poll();
    menuFader_.Poll();
    if (const std::int32_t value = editorTimer_.Poll(); value != ScreenTimer::kNone)
        OnScreenEvent(value, nullptr);
    // Last: the switch deletes the screen.
    if (const std::int32_t value = transitionTimer_.Poll(); value != ScreenTimer::kNone)
        OnScreenEvent(value, nullptr);
    return drawn;
}

void SinglePlayerMenu::OnKeyDown(FrameKeyEvent& event) {
    // Keys other than Escape are ignored, and so is Escape during a transition or once the screen
    // is leaving.
    if (event.key != kKeyEscape || leaving() || busy()) return;
    PlayInterfaceSoundA();
    Leave(kMainMenuRow);
}

int SinglePlayerMenu::OnScreenEvent(const std::int32_t value, Event* const event) {
    switch (value) {
        case kCampaignHandler:
        case kSecondHandler:
        case kThirdHandler:
        case kLocalGameHandler:
            Leave(kMenuRows[static_cast<std::size_t>(value - kCampaignHandler)]);
            return 1;
        case kProfileHandler:
            // The profile button works as a toggle: with the editor open it does what Done does,
            // including the check that Done is enabled.
            if (editorOpen_) return OnScreenEvent(kDoneHandler, event);
            SetEditorOpen(true);
            return 1;
        case kBackHandler:
            PlayInterfaceSoundA();
            Leave(kMainMenuRow);
            return 1;
        case kCreateHandler:
            CreateProfile();
            return 1;
        case kDeleteHandler:
            AskDelete();
            return 1;
        case kDoneHandler:
        case kActivateHandler:
            // Activating a list entry comes here too and isn't stopped by a disabled button, so
            // the state of Done is checked for both.
            if (done_->IsEnabled()) SetEditorOpen(false);
            return 1;
        case kNameEnterHandler:
            PlayInterfaceSoundA();
            // Enter creates the profile and closes the editor in one go, whereas the create button
            // leaves the editor open.
            if (CreateProfile()) SetEditorOpen(false);
            return 1;
        case kNameChangedHandler:
            UpdateCreateButton();
            return 1;
        case kSelectionHandler:
            ChooseSelected();
            return 1;
        case kDeleteAnswerHandler:
            // The popup's answer is in the event's data; 1 is its first button, and any other
            // answer keeps the profile.
            if (event != nullptr && event->data == 1) DeleteSelected();
            return 1;
        case kEmptyNameClosedHandler:
            SetFocus(nameBox_, true, 0, nullptr);
            return 1;
        case kEditorClosedHandler:
        case kEditorLeftHandler:
            editor_->Hide();
            // An ordinary close starts the timer that leads to kTransitionEndHandler; on leaving
            // there is no such step.
            AnimateEditor(false, value == kEditorClosedHandler);
            return 1;
        case kEditorOpenedHandler:
            // Made transparent before it is shown, so it doesn't appear at full strength ahead of
            // the fade.
            editor_->SetAlpha(0, true);
            editor_->Show();
            SetFocus(nameBox_, true, 0, nullptr);
            Fade(editorFader_, editor_, true, kTransitionEndHandler);
            return 1;
        case kMenuHiddenHandler:
            menuPanel_->Hide();
            PlayPanelAnimation({kTokenSinglePlayer, kTokenDeath, kTokenAlternate}, kTransitionEndHandler);
            return 1;
        case kBackHiddenHandler:
            backPanel_->Hide();
            PlayPanelAnimation({kTokenProfile, kTokenDeath}, kSwitchHandler);
            return 1;
        case kBothHiddenHandler:
            backPanel_->Hide();
            menuPanel_->Hide();
            PlayPanelAnimation({kTokenSinglePlayer, kTokenDeath}, kSwitchHandler);
            return 1;
        case kShowMenuHandler:
            FadeInShown(menuFader_, menuPanel_, kTransitionEndHandler);
            return 1;
        case kShowBackHandler:
            FadeInShown(backFader_, backPanel_, kTransitionEndHandler);
            return 1;
        case kShowBothHandler:
            // One TakeBusy covers both fades, so only the Back panel's fade may report the end;
            // two reports would release the count twice.
            FadeInShown(menuFader_, menuPanel_, kNoNotify);
            FadeInShown(backFader_, backPanel_, kTransitionEndHandler);
            return 1;
        case kSwitchHandler:
            if (!leaving()) return 1;
            // Leaving never reaches the ReleaseBusy that would turn key input back on, so it is
            // done here before the next screen takes over.
            SetScreenKeyInput(true);
            GetScreenManager()->SwitchTo(nextRow_, 0);
            return 1;
        case kTransitionEndHandler:
            ReleaseBusy();
            return 1;
        default:
            return 1;
    }
}

}  // namespace tessera
