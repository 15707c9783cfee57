/*
 * Builds the menu's container, backdrop and three page frames once, then shows one page at a time
 * and runs the menu as an input mode. Choosing a page and opening the menu are separate steps: the
 * Open methods and ShowPage only change what the container holds, while Enter makes the container
 * visible and Leave hides it. Enter and Leave also pair the cursor state, the menu button bar and,
 * in a local game, the pause and resume commands. Page frames are reached through Part, so a page
 * that is only a plain frame is still shown and hidden but receives no calls.
 */
#include "ui/game/command/in_game_menu.h"

#include "net/net_session.h"
#include "object/command_message.h"
#include "platform/support/debug_log.h"
#include "sound/sound_plays.h"
#include "ui/frames/frame.h"
#include "ui/frames/frame_from_definition.h"
#include "ui/frames/frame_keys.h"
#include "ui/frames/frame_layout.h"
#include "ui/game/command/command_names.h"
#include "ui/game/game_ui.h"
#include "ui/game/menu/game_menu_frames.h"
#include "ui/game/menu/game_menu_names.h"
#include "ui/game/panels/menu_button_bar.h"

namespace tessera {
namespace {

using platform::objects::RefPtr;
namespace names = command_names;

constexpr float kMenuWidth = 0.8f;
constexpr float kMenuHeight = 0.6f;

// The named definition's frame, centred on its parent; until the page's definition exists an
// empty frame stands in, so that the menu still opens, pauses and closes.
RefPtr<LayoutFrame> MakePage(const char* const name, Frame& parent) {
    RefPtr<LayoutFrame> frame = CreateFrameFromDefinition(name, &parent, 0, 0);
    if (frame != nullptr) {
        // The definition may bring anchors of its own; they are dropped so that the centre anchor
        // alone places the page.
        ClearFramePoints(*frame, false);
        SetFramePoint(*frame, 4, static_cast<LayoutFrame&>(parent), 4, 0.0f, 0.0f, true);
        return frame;
    }
    platform::support::DebugLog(platform::support::LogLevel::kInfo, "in-game menu: no frame definition %s",
                                name);
    frame = RefPtr<LayoutFrame>::Adopt(LayoutFrame::Create(&parent, 0, 0));
    SetFrameAllPoints(*frame, static_cast<LayoutFrame&>(parent), true);
    return frame;
}

void SendMenuCommand(const std::uint8_t action) {
    // The issuing player is filled in by the session's decoder.
    const CommandMessage command(action);
    SendCommand(command);
}

}  // namespace

// The frames are made from the outside in, as each is the parent and anchor of the next:
// container, backdrop, then pages. The registration comes before the first page is requested by
// name.
InGameMenu::InGameMenu(GameUI& root) : root_(root) {
    RegisterGameMenuFrames();
    container_ = RefPtr<LayoutFrame>::Adopt(LayoutFrame::Create(&root, kContainerId, 0));
    SetFramePoint(*container_, 4, root, 4, 0.0f, 0.0f, true);
    SetFrameWidth(*container_, kMenuWidth);
    SetFrameHeight(*container_, kMenuHeight);
    backdrop_ = MakePage(names::kMenuBackdropDefinition, *container_);
    ClearFramePoints(*backdrop_, true);
    SetFramePoint(*backdrop_, 4, *container_, 4, 0.0f, kBackdropRise, true);
    // A backdrop without a size of its own (the stand-in) takes the container's, so that the
    // pages centred on it are laid out and drawn.
    if (backdrop_->GetWidth() <= 0.0f || backdrop_->GetHeight() <= 0.0f) {
        SetFrameWidth(*backdrop_, kMenuWidth);
        SetFrameHeight(*backdrop_, kMenuHeight);
    }
    // The pages are the game menu, the save and load dialog and the options menu.
    mainPage_ = MakePage(game_menu_names::kGameMenuDefinition, *backdrop_);
    thirdPage_ = MakePage(game_menu_names::kSaveLoadDefinition, *backdrop_);
    optionsPage_ = MakePage(game_menu_names::kOptionsDefinition, *backdrop_);
    for (LayoutFrame* const frame : {mainPage_.Get(), thirdPage_.Get(), optionsPage_.Get()}) {
        // Each page learns its controller before any other call reaches it. All start hidden, and
        // shown_ stays null until the first ShowPage.
        if (InGameMenuPage* const part = Part(frame)) part->AttachMenu(this);
        frame->Hide();
    }
    if (InGameMenuPage* const main = Part(mainPage_.Get())) main->ShowSubPage(kMainList);
    container_->Hide();
}

InGameMenu::~InGameMenu() = default;

// Null for a null frame as well as for one that does not implement InGameMenuPage, so callers may
// pass an empty shown_ and need to test only the result.
InGameMenuPage* InGameMenu::Part(LayoutFrame* const frame) {
    return dynamic_cast<InGameMenuPage*>(frame);
}

// Pages 1 and 2 are one frame with two sub-pages, so both numbers give the same pointer. A number
// without a frame, such as 6, gives null.
LayoutFrame* InGameMenu::page(const std::int32_t which) const {
    switch (which) {
        case kMainPage:
            return mainPage_.Get();
        case kOptionsPage1:
        case kOptionsPage2:
            return optionsPage_.Get();
        case kThirdPage:
            return thirdPage_.Get();
        default:
            return nullptr;
    }
}

// The old page is hidden first and whatever shown_ then holds is shown last. For an unlisted
// number that is the same frame again: after ShowPage(6) over the main page, currentPage() is 6,
// shownPage() is still the main page and page(6) is null.
void InGameMenu::ShowPage(const std::int32_t n) {
    if (shown_ != nullptr) shown_->Hide();
    currentPage_ = n;
    switch (n) {
        case kMainPage:
            shown_ = mainPage_;
            // The pause button's state is read from the session each time the main page comes up,
            // since the game may have been paused or resumed meanwhile; 0xFF counts as nobody
            // pausing.
            if (InGameMenuPage* const part = Part(mainPage_.Get()))
                part->SetPausedState(NetGetPausingPlayer(0) != 0xFF);
            break;
        case kOptionsPage1:
        case kOptionsPage2:
            shown_ = optionsPage_;
            optionsPage_->Show();
            if (InGameMenuPage* const part = Part(optionsPage_.Get())) part->ShowSubPage(n);
            break;
        case kThirdPage:
            shown_ = thirdPage_;
            // Refreshed while still hidden, so the page appears with its new contents.
            if (InGameMenuPage* const part = Part(thirdPage_.Get())) part->Refresh();
            break;
        default:
            // Other numbers keep the page that was shown.
            break;
    }
    if (shown_ != nullptr) shown_->Show();
}

// ShowPage does not choose a sub-page of the main page, so the list is selected here; otherwise
// the sub-page used last could remain.
void InGameMenu::OpenMain() {
    ShowPage(kMainPage);
    OpenMainSubPage(kMainList);
}

// Acts on the main page whether or not it is the one shown, and does not bring it up.
void InGameMenu::OpenMainSubPage(const std::int32_t n) {
    if (InGameMenuPage* const part = Part(mainPage_.Get())) part->ShowSubPage(n);
}

void InGameMenu::OpenQuitConfirm() {
    ShowPage(kMainPage);
    OpenMainSubPage(kQuitConfirmSubPage);
    // Marked after the sub-page is chosen, so that a page which clears the mark on a sub-page
    // change still ends up marked.
    if (InGameMenuPage* const part = Part(mainPage_.Get())) part->SetDirectOpen(true);
}

void InGameMenu::OpenSubPage4() {
    ShowPage(kMainPage);
    OpenMainSubPage(kSubPage4);
    if (InGameMenuPage* const part = Part(mainPage_.Get())) part->SetDirectOpen(true);
}

void InGameMenu::OpenMessagePage() {
    // Page 6 is no page of its own: the shown page stays.
    ShowPage(6);
    // With the main page up, the page number becomes 6 while the main page switches to its
    // sub-page 2.
    OpenMainSubPage(kMessageSubPage);
}

void InGameMenu::OpenOptions2() {
    ShowPage(kOptionsPage2);
}

void InGameMenu::ShowOptionsOverlay() {
    if (InGameMenuPage* const part = Part(optionsPage_.Get())) part->ShowOverlay();
}

void InGameMenu::SetOptionsColour(const bool colour, const bool startTimer) {
    if (InGameMenuPage* const part = Part(optionsPage_.Get())) part->SetColourSetting(colour, startTimer);
}

void InGameMenu::SetPausedState(const bool paused) {
    if (InGameMenuPage* const part = Part(mainPage_.Get())) part->SetPausedState(paused);
}

bool InGameMenu::HasQuitConfirmation() const {
    const InGameMenuPage* const part = Part(mainPage_.Get());
    return part != nullptr && part->HasQuitConfirmation();
}

void InGameMenu::SetVisible(const bool visible) {
    // The console's menu buttons wait while the menu holds the screen.
    MenuButtonBar* const bar = root_.panels().menuBar();
    if (visible) {
        container_->Show();
        if (bar != nullptr) bar->DisableAll();
    } else {
        container_->Hide();
        if (bar != nullptr) bar->EnableAll();
    }
}

bool InGameMenu::Enter() {
    // The cursor the player had comes back when the menu closes; the menu shows the plain pointer.
    if (WorldFrame* const view = root_.view().worldView()) {
        // This push is matched by the Pop in Leave; the Set then changes only the menu's own
        // entry.
        view->cursorStates().Push(true, false, 0);
        view->cursorStates().Set(0, nullptr);
    }
    if (NetIsRemoteGame()) {
        PlayInterfaceSoundA();
    } else {
        PlaySoundByName(command_names::kMenuOpenSound);
        SendMenuCommand(kPauseAction);
        // Set when the command is sent, not when the turn carrying it is applied, so it can be
        // true slightly before the game stands still.
        menuPaused_ = true;
    }
    entered_ = true;
    SetVisible(true);
    return true;
}

void InGameMenu::Leave() {
    // A Leave without an Enter, or a second one, does nothing. Otherwise it would pop a cursor
    // state the menu did not push and send a resume for a pause it did not ask for. The mark is
    // cleared before the pages are called, so a nested Leave also returns here.
    if (!entered_) return;
    entered_ = false;
    if (WorldFrame* const view = root_.view().worldView()) {
        view->cursorStates().Pop();
        view->SetHoverRefreshDue();
        view->RequestRescan();
    }
    SetVisible(false);
    // Every page is told, not just the shown one, since a page visited earlier may still hold a
    // question or a chosen file.
    for (LayoutFrame* const frame : {mainPage_.Get(), thirdPage_.Get(), optionsPage_.Get()}) {
        if (InGameMenuPage* const part = Part(frame)) part->MenuClosed();
    }
    if (!NetIsRemoteGame()) {
        SendMenuCommand(kResumeAction);
        menuPaused_ = false;
    }
}

void InGameMenu::ShowMenuPage(const GameMenuPage page) {
    switch (page) {
        case GameMenuPage::kMenu:
            OpenMain();
            return;
        case GameMenuPage::kSave:
        case GameMenuPage::kLoad:
            // Saving and loading share the third page. It is shown and refreshed first, then the
            // enumerator's own value selects the sub-page, so those values must match the numbers
            // the page expects.
            ShowPage(kThirdPage);
            if (InGameMenuPage* const part = Part(thirdPage_.Get()))
                part->ShowSubPage(static_cast<std::int32_t>(page));
            return;
        case GameMenuPage::kOptions:
            ShowPage(kOptionsPage1);
            return;
    }
}

// Pops only while this menu is the current mode; with another mode on top, the pop would remove
// that one instead.
void InGameMenu::CloseMenus() {
    if (IsMenuCurrent()) root_.input().PopInputMode();
}

bool InGameMenu::IsMenuCurrent() const {
    return root_.input().IsCurrentInputMode(this);
}

// Returns 1 for a key that was used and 0 for anything left to others. The shown page is asked
// first, so it can use Escape for a step of its own before Escape closes the menu.
int InGameMenu::HandleEvent(platform::objects::Event& event) {
    if (event.code != kKeyDownEvent) return 0;
    auto* const key = dynamic_cast<FrameKeyEvent*>(&event);
    if (key == nullptr) return 0;
    if (InGameMenuPage* const part = Part(shown_.Get()); part != nullptr && part->HandleKey(*key) != 0)
        return 1;
    // A key the page leaves, Escape or the menu key again, closes the menu: it never holds the
    // game paused with no way back.
    if (key->key == kKeyEscape || static_cast<std::int32_t>(key->key) == root_.menuKeys()[0]) {
        CloseMenus();
        return 1;
    }
    return 0;
}

}  // namespace tessera
