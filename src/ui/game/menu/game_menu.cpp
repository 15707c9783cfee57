/*
 * Runs the menu shown over a game: a set of panels of which SetPage shows one at a time, and
 * buttons whose action values reach HandleEvent through OnEvent. LoadFromDefinition binds the
 * frames and leaves the menu closed; Show then works out afresh which buttons are enabled.
 * HandleEvent changes the page, asks the controller for other pages, or ends the game. HandleKey
 * maps the leave key to the back action of the current page, so keys and buttons share one path.
 */
#include "ui/game/menu/game_menu.h"

#include <cstdio>

#include "base/key_value_file.h"
#include "game/game.h"
#include "game/player.h"
#include "net/net_session.h"
#include "object/command_message.h"
#include "platform/app/application.h"
#include "platform/support/files.h"
#include "sound/sound_plays.h"
#include "ui/frames/control_frame.h"
#include "ui/frames/frame_keys.h"
#include "ui/frames/text_frame.h"
#include "ui/game/menu/game_menu_host.h"
#include "ui/game/menu/game_menu_names.h"
#include "ui/game/menu/game_menu_services.h"
#include "ui/game/menu/menu_frame_parts.h"

namespace tessera {
namespace {

namespace names = game_menu_names;


// Pairs each button's name with the action HandleEvent acts on. A new button needs an entry here
// and a case there.
constexpr MenuButtonAction kButtons[] = {
    {names::kPauseButton, GameMenu::kPause},
    {names::kSaveButton, GameMenu::kSave},
    {names::kLoadButton, GameMenu::kLoad},
    {names::kOptionsButton, GameMenu::kOptions},
    {names::kHelpButton, GameMenu::kShowHelp},
    {names::kTipsButton, GameMenu::kShowTips},
    {names::kEndGameButton, GameMenu::kEndGamePage},
    {names::kReturnButton, GameMenu::kReturn},
    {names::kEndBackButton, GameMenu::kEndBack},
    {names::kEndButton, GameMenu::kEnd},
    {names::kLeaveButton, GameMenu::kLeave},
    {names::kQuitButton, GameMenu::kQuitPage},
    {names::kQuitConfirmButton, GameMenu::kQuitConfirm},
    {names::kQuitBackButton, GameMenu::kQuitBack},
    {names::kHelpBackButton, GameMenu::kHelpBack},
    {names::kTipsBackButton, GameMenu::kTipsBack},
    {names::kPreviousTipButton, GameMenu::kPreviousTip},
    {names::kNextTipButton, GameMenu::kNextTip},
};

const Player* LocalPlayer() {
    const Game* const game = GetGame();
    return game != nullptr ? game->GetPlayer(game->LocalPlayerIndex()) : nullptr;
}

// Without a game or a local player the answer is false, so the menu treats the player as still
// playing.
bool LocalPlayerLeft() {
    const Player* const player = LocalPlayer();
    return player != nullptr && player->GetPlayingState() == PlayingState::kLeft;
}

}  // namespace

GameMenu::GameMenu(Frame* const parent) : LayoutFrame(parent, 0, 0) {
    tips_ = CreateKeyValueStore();
    // Without the tips file the store is dropped, and the tip methods return early on the null
    // pointer.
    if (!tips_->Load(names::kTipsFile)) tips_ = nullptr;
}

GameMenu::~GameMenu() = default;

// Fails on a missing panel, a failed button binding, or a missing help or tip text. The end-back
// and pause texts may be absent and are tested before each use.
bool GameMenu::LoadFromDefinition(const std::int32_t context, std::uint32_t /*creatorValue*/) {
    // Set first, because button() looks frames up in this context.
    context_ = context;
    for (std::size_t i = 0; i < panels_.size(); ++i) {
        panels_[i] = FindMenuChild<LayoutFrame>(names::kMenuPanels[i], context);
        if (panels_[i] == nullptr) return false;
    }
    if (!BindMenuButtons(kButtons, context, this)) return false;
    pauseButton_ = button(names::kPauseButton);
    saveButton_ = button(names::kSaveButton);
    loadButton_ = button(names::kLoadButton);
    endGameButton_ = button(names::kEndGameButton);
    returnButton_ = button(names::kReturnButton);
    endButton_ = button(names::kEndButton);
    endBackText_ = FindMenuChild<TextFrame>(names::kEndBackText, context);
    pauseText_ = FindMenuChild<TextFrame>(names::kPauseButtonText, context);
    helpText_ = FindMenuChild<TextFrame>(names::kHelpText, context);
    tipText_ = FindMenuChild<TextFrame>(names::kTipText, context);
    if (helpText_ == nullptr || tipText_ == nullptr) return false;
    // A replay is watched, not played: nothing to load over it and nothing to end.
    if (NetIsReplayRecordActive()) {
        ShowMenuPart(loadButton_, false);
        ShowMenuPart(endButton_, false);
    }
    SelectTipSection(0);
    char* help = nullptr;
    if (platform::support::LoadFile(names::kHelpFile, &help, nullptr)) {
        helpText_->SetText(help);
        // The buffer is this method's to free, and only after the text has been set from it.
        platform::support::FreeFileData(help);
    }
    ShowMenuPart(pauseButton_, NetIsRemoteGame());
    for (LayoutFrame* const panel : panels_) panel->Hide();
    // Matches the hidden panels. SetPage ignores the page it is already on, so a stale value here
    // could keep a panel from showing.
    page_ = kClosed;
    return true;
}

ControlFrame* GameMenu::button(const char* const name) const {
    return FindMenuChild<ControlFrame>(name, context_);
}

// The buttons are enabled first and the later tests only disable, so one refusal is enough: a
// player who has left cannot save even when the services allow it. Moving an enabling call further
// down would undo a refusal.
void GameMenu::Show() {
    LayoutFrame::Show();
    const bool network = NetIsRemoteGame();
    const GameMenuServices& services = GetGameMenuServices();
    EnableMenuControl(saveButton_, true);
    EnableMenuControl(loadButton_, services.OffersLoads());
    EnableMenuControl(returnButton_, true);
    if (network) {
        ShowMenuPart(endButton_, false);
        EnableMenuControl(loadButton_, false);
    }
    // A player who has left may look, but not save or go back to playing.
    if (LocalPlayerLeft()) {
        EnableMenuControl(saveButton_, false);
        EnableMenuControl(returnButton_, false);
    }
    if (NetIsReplayRecordActive()) EnableMenuControl(saveButton_, false);
    if (!services.OffersSaves() || !services.MaySave()) EnableMenuControl(saveButton_, false);
    // Called with the unchanged value to refresh the label and to bring back a pause button that a
    // click had disabled.
    SetPaused(paused_);
    closing_ = false;
}

// Resuming stays open to a player who may not pause: in a remote game with the permission refused,
// the button is enabled while paused and disabled otherwise.
void GameMenu::SetPaused(const bool paused) {
    if (pauseText_ != nullptr)
        pauseText_->SetText(MenuString(paused ? names::kResumeString : names::kPauseString).c_str());
    const bool mayPause =
        !NetIsRemoteGame() || NetCanPlayerPause(NetGetLocalPlayer(kGameRecord), kGameRecord);
    EnableMenuControl(pauseButton_, paused || mayPause);
    paused_ = paused;
}

void GameMenu::SetPage(const std::int32_t page) {
    // Cleared even when the page stays the same, so the flag holds only if it is set after this
    // call.
    openedAlone_ = false;
    if (page == page_) return;
    // A page without a case, such as the closed one, leaves every panel hidden and is still
    // recorded.
    for (LayoutFrame* const panel : panels_) panel->Hide();
    switch (page) {
        case kMain:
            panels_[0]->Show();
            break;
        case kEndGame:
        case kEndGameAlone:
            if (endBackText_ != nullptr)
                endBackText_->SetText(
                    MenuString(page == kEndGame ? names::kBackString : names::kCancelString).c_str());
            panels_[1]->Show();
            break;
        case kQuit:
        case kQuitAlone:
            panels_[2]->Show();
            break;
        case kHelp:
            panels_[3]->Show();
            break;
        case kTips:
            panels_[4]->Show();
            break;
        default:
            break;
    }
    page_ = page;
}

void GameMenu::LeaveMenus() {
    if (controller_ != nullptr) controller_->CloseMenus();
}

void GameMenu::HandleEvent(const std::int32_t action) {
    const GameMenuServices& services = GetGameMenuServices();
    switch (action) {
        case kPause: {
            // The paused state is not flipped here; only the command is sent. The button stays
            // disabled until SetPaused runs, which keeps a second click from sending the command
            // again.
            SendCommand(CommandMessage(paused_ ? action::kResume : action::kPause));
            EnableMenuControl(pauseButton_, false);
            break;
        }
        case kSave:
            if (controller_ != nullptr) controller_->ShowMenuPage(GameMenuPage::kSave);
            break;
        case kLoad:
            if (controller_ != nullptr) controller_->ShowMenuPage(GameMenuPage::kLoad);
            break;
        case kOptions:
            if (controller_ != nullptr) controller_->ShowMenuPage(GameMenuPage::kOptions);
            break;
        case kShowHelp:
            SetPage(kHelp);
            break;
        case kShowTips:
            SetPage(kTips);
            ShowTip();
            break;
        case kEndGamePage:
            SetPage(kEndGame);
            break;
        case kReturn:
            // Lets one return through per opening; Show clears the flag.
            if (closing_) break;
            closing_ = true;
            LeaveMenus();
            break;
        case kEndBack:
            if (page_ == kEndGameAlone) {
                LeaveMenus();
            } else {
                SetPage(kMain);
            }
            break;
        case kEnd:
        case kLeave:
            // The menu is hidden and the menus closed before the game is ended.
            Hide();
            LeaveMenus();
            services.EndGame();
            break;
        case kQuitPage:
            // Remembers how the end page was opened, so that going back from the quit page leads
            // to the same variant.
            SetPage(page_ == kEndGameAlone ? kQuitAlone : kQuit);
            break;
        case kQuitConfirm:
            SetPage(kMain);
            LeaveMenus();
            services.EndGame();
            // Asked for last, once the game has been ended.
            platform::app::RequestApplicationQuit();
            break;
        case kQuitBack:
            // True only when the quit page itself was opened alone; coming from the end page,
            // SetPage has cleared the flag.
            if (openedAlone_) {
                LeaveMenus();
            } else {
                SetPage(page_ == kQuitAlone ? kEndGameAlone : kEndGame);
            }
            break;
        case kHelpBack:
            if (openedAlone_) {
                LeaveMenus();
            } else {
                SetPage(kMain);
            }
            break;
        case kTipsBack:
            SetPage(kMain);
            break;
        case kPreviousTip:
            // Wraps around: with 5 tips, index 0 goes to 4. With no tips the index stays put,
            // which also avoids an index of -1.
            if (tipCount_ > 0) tipIndex_ = tipIndex_ == 0 ? tipCount_ - 1 : tipIndex_ - 1;
            ShowTip();
            break;
        case kNextTip:
            // The other way round: with 5 tips, index 4 goes to 0.
            if (tipCount_ > 0) tipIndex_ = tipIndex_ + 1 >= tipCount_ ? 0 : tipIndex_ + 1;
            ShowTip();
            break;
        default:
            break;
    }
}

int GameMenu::HandleKey(FrameKeyEvent& event) {
    if (!IsMenuLeaveKey(event.key)) return 0;
    switch (page_) {
        case kEndGame:
        case kEndGameAlone:
            HandleEvent(kEndBack);
            break;
        case kQuit:
        case kQuitAlone:
            HandleEvent(kQuitBack);
            break;
        case kHelp:
            HandleEvent(kHelpBack);
            break;
        case kTips:
            HandleEvent(kTipsBack);
            break;
        default:
            // A disabled return button blocks the key too, so a player who has left cannot use it
            // to go back to playing. The key still counts as used.
            if (returnButton_ != nullptr && returnButton_->IsEnabled()) HandleEvent(kReturn);
            break;
    }
    return 1;
}

int GameMenu::OnEvent(const std::int32_t value, platform::objects::Event* /*event*/) {
    // Only button events sound; HandleKey calls HandleEvent directly and stays silent.
    PlayInterfaceSoundA();
    HandleEvent(value);
    return 1;
}

void GameMenu::SelectTipSection(const std::int32_t section) {
    // Section 0 is the only one accepted; any other leaves the current tips as they are.
    if (section != 0 || tips_ == nullptr) return;
    tipSection_ = section;
    tipIndex_ = 0;
    std::int32_t count = 0;
    tips_->GetInt(names::kTipsSection, names::kTipCountKey, count);
    // A negative count becomes 0, which stops the previous and next steps from moving the index.
    tipCount_ = count > 0 ? count : 0;
}

void GameMenu::ShowTip() {
    if (tips_ == nullptr || tipText_ == nullptr) return;
    char key[32];
    // The index counts from 0 and the keys from 1, so index 0 reads the key numbered 1.
    std::snprintf(key, sizeof key, names::kTipKeyFormat, tipIndex_ + 1);
    char text[1024];
    tips_->GetText(names::kTipsSection, key, text, sizeof text);
    tipText_->SetText(text);
}

}  // namespace tessera
