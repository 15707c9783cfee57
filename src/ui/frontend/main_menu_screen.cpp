/*
 * Runs the main menu: it binds the buttons, turns clicks and Escape into a change of screen, and
 * hosts single-player games through the loopback host. Leaving has two steps: LeaveMenu marks the
 * session busy and starts the leave, and FinishLeaving clears the mark and then quits, leaves the
 * switch to the game start, or lets the base class go on. Hosting holds the menu busy from
 * BeginBusy until the host reports ready or failed, and both reports call EndBusy. The busy count
 * and leaving() together keep a second action from starting meanwhile. A map named on the command
 * line takes the same hosting path, and its failure is kept in a file-level flag until it is
 * taken.
 */
#include "ui/frontend/main_menu_screen.h"

#include <strings.h>

#include "base/game_constants.h"
#include "base/step_trace.h"
#include "net/net_names.h"
#include "net/net_session.h"
#include "platform/app/application.h"
#include "platform/support/debug_log.h"
#include "sound/sound_plays.h"
#include "ui/frames/control_frame.h"
#include "ui/frames/definitions/definition_registry.h"
#include "ui/frames/frame_keys.h"
#include "ui/frames/frame_registry.h"
#include "ui/frontend/frontend_names.h"
#include "ui/frontend/main_menu_names.h"
#include "ui/frontend/message_popup.h"
#include "ui/frontend/provider_game_start.h"
#include "ui/frontend/screen_manager.h"
#include "ui/frontend/screen_table.h"
#include "ui/frontend/tooltip_controls.h"
#include "ui/game/name_token_tables.h"
#include "world/map/map_caches.h"

namespace tessera {
namespace {

namespace names = main_menu_names;
using platform::objects::Event;

constexpr std::size_t kTextSize = 260;
// A popup with one OK button.

bool gCommandLineStartFailed = false;

bool MapOpens(const std::string& path) {
    return !path.empty() && GetCachedMapInfo(path.c_str(), nullptr, nullptr, nullptr, nullptr) != 0;
}

// A button without tooltip support, or a string with no definition, leaves the button as it was.
void BindTooltip(ControlFrame* const button, const char* const stringName) {
    auto* const tipped = dynamic_cast<TooltipButtonFrame*>(button);
    if (tipped == nullptr) return;
    char tip[kTextSize];
    if (GetDefinitionString(stringName, tip, sizeof tip) != 0) tipped->SetTooltipText(tip);
}

std::string LocalHostName() {
    char name[kTextSize];
    if (GetDefinitionString(names::kLocalPlayerNameString, name, sizeof name) == 0)
        return names::kLocalPlayerName;
    return name;
}

}  // namespace

// The name must be longer than the extension, so a file called just by the extension is no replay.
// Letter case is ignored.
bool IsReplayFileName(const std::string& file) {
    const std::size_t extension = std::char_traits<char>::length(net_names::kReplayExtension);
    return file.size() > extension &&
           strcasecmp(file.c_str() + file.size() - extension, net_names::kReplayExtension) == 0;
}

// Reading clears the flag, so one failure is reported once.
bool TakeCommandLineStartFailure() {
    const bool failed = gCommandLineStartFailed;
    gCommandLineStartFailed = false;
    return failed;
}

MainMenuScreen::MainMenuScreen(Frame* const parent) : FrontEndScreen(parent, kTokenMainMenu) {}

MainMenuScreen::~MainMenuScreen() {
    // The registry was given a pointer to this screen for Escape, which must not outlive it.
    FrameRegistry::Unregister(this);
}

bool MainMenuScreen::LoadFromDefinition(const std::int32_t context, std::uint32_t /*creatorValue*/) {
    singlePlayer_ = dynamic_cast<ControlFrame*>(GetFrameByName(kSinglePlayerButtonName, context));
    quit_ = dynamic_cast<ControlFrame*>(GetFrameByName(kQuitButtonName, context));
    // Quit is the one button the menu cannot do without; later code uses quit_ without a null
    // test. Failing here, before the key is registered or a handler set, leaves nothing to undo.
    if (quit_ == nullptr) return false;
    FrameRegistry::Register(this, kKeyEscape);
    NetResetProvider();
    if (singlePlayer_ != nullptr) {
        singlePlayer_->SetHandler(kControlClickEvent, this, kSinglePlayerHandler, true);
        singlePlayer_->SetEnabled(true);
        BindTooltip(singlePlayer_, names::kSinglePlayerTooltip);
    }
    localNetwork_ = dynamic_cast<ControlFrame*>(GetFrameByName(kLocalNetworkButtonName, context));
    if (localNetwork_ != nullptr) {
        localNetwork_->SetHandler(kControlClickEvent, this, kLocalNetworkHandler, true);
        localNetwork_->SetEnabled(true);
        BindTooltip(localNetwork_, names::kLocalNetworkTooltip);
    }
    options_ = dynamic_cast<ControlFrame*>(GetFrameByName(kOptionsButtonName, context));
    if (options_ != nullptr) {
        options_->SetHandler(kControlClickEvent, this, kOptionsHandler, true);
        options_->SetEnabled(true);
        BindTooltip(options_, names::kOptionsTooltip);
    }
    lastReplayButton_ = dynamic_cast<ControlFrame*>(GetFrameByName(kLastReplayButtonName, context));
    if (lastReplayButton_ != nullptr) {
        lastReplayButton_->SetHandler(kControlClickEvent, this, kLastReplayHandler, true);
        lastReplayButton_->SetEnabled(true);
        BindTooltip(lastReplayButton_, names::kLastReplayTooltip);
    }
    quit_->SetHandler(kControlClickEvent, this, kQuitHandler, true);
    quit_->SetEnabled(true);
    BindTooltip(quit_, names::kQuitTooltip);
    // A list downloaded into the settings stays until the data bring a newer one.
    gateways_.LoadFromSettings(frontend::kGatewaySettingsSection, frontend::kGatewaySettingsValue);
    gateways_.LoadFromFile(frontend::kGatewayFileName);
    Enter();
    // Comes last because hosting saves and disables the button states set above. A failed start
    // does not fail the load: the menu is still shown.
    RunCommandLineStart();
    return true;
}

void MainMenuScreen::BeginBusy() {
    // Only the outermost call saves the states. A nested save would record the buttons as already
    // disabled, and EndBusy would then leave them that way. The slots are 0 single player, 1 quit,
    // 2 local network, 3 options and 4 last replay, and EndBusy must read them in the same order.
    if (busy_++ != 0) return;
    if (singlePlayer_ != nullptr) {
        savedEnabled_[0] = singlePlayer_->IsEnabled();
        singlePlayer_->SetEnabled(false);
    }
    savedEnabled_[1] = quit_->IsEnabled();
    quit_->SetEnabled(false);
    if (localNetwork_ != nullptr) {
        savedEnabled_[2] = localNetwork_->IsEnabled();
        localNetwork_->SetEnabled(false);
    }
    if (options_ != nullptr) {
        savedEnabled_[3] = options_->IsEnabled();
        options_->SetEnabled(false);
    }
    if (lastReplayButton_ != nullptr) {
        savedEnabled_[4] = lastReplayButton_->IsEnabled();
        lastReplayButton_->SetEnabled(false);
    }
    SetScreenKeyInput(false);
    FrameRegistry::Unregister(this);
}

void MainMenuScreen::EndBusy() {
    // An unmatched call is ignored, so the count cannot drop below zero and make a later BeginBusy
    // skip its work.
    if (busy_ <= 0) return;
    if (--busy_ != 0) return;
    if (singlePlayer_ != nullptr) singlePlayer_->SetEnabled(savedEnabled_[0]);
    quit_->SetEnabled(savedEnabled_[1]);
    if (localNetwork_ != nullptr) localNetwork_->SetEnabled(savedEnabled_[2]);
    if (options_ != nullptr) options_->SetEnabled(savedEnabled_[3]);
    if (lastReplayButton_ != nullptr) lastReplayButton_->SetEnabled(savedEnabled_[4]);
    SetScreenKeyInput(true);
    FrameRegistry::Register(this, kKeyEscape);
}

void MainMenuScreen::RunCommandLineStart() {
    const FrontEndStartValues values = GetFrontEndStartValues();
    // Replays named there are played by the start-up itself.
    if (!values.set || values.text.empty() || IsReplayFileName(values.text)) return;
    // Cleared before the attempt, so a map that fails is not tried again when the menu next loads.
    ResetFrontEndStartValues();
    std::string path = values.text;
    // The path is tried as given first, then as built from the base path. If neither opens, the
    // given text goes on to StartSinglePlayer, which shows the failure.
    if (!MapOpens(path)) {
        char based[kTextSize];
        if (BuildBasePath(values.text.c_str(), based, sizeof based) && MapOpens(based)) path = based;
    }
    TraceStep("MainMenuScreen::RunCommandLineStart");
    const auto flags = static_cast<std::uint32_t>(values.number);
    if (StartSinglePlayer(path, flags, frontend::kSettingFixedSeed)) return;
    platform::support::DebugLog(platform::support::LogLevel::kError,
                                "game start: the map %s cannot be loaded", values.text.c_str());
    gCommandLineStartFailed = true;
}

// True means that hosting has begun, not that the game is ready; that comes later through
// OnHostedGameReady or OnHostedGameFailed. A call while busy or leaving returns false without a
// popup.
bool MainMenuScreen::StartSinglePlayer(const std::string& mapPath, const std::uint32_t gameFlags,
                                       const std::uint32_t settings) {
    if (busy() || leaving()) return false;
    TraceStep("MainMenuScreen::StartSinglePlayer");
    frontend::HostedGameRequest request;
    request.name = LocalHostName();
    request.mapPath = mapPath;
    request.gameFlags = gameFlags;
    request.settings = settings;
    request.hostName = request.name;
    // A saved game need only exist; its own file is read when it is hosted.
    const bool savedGame = (gameFlags & frontend::kGameFlagSavedGame) != 0;
    if (!savedGame && !MapOpens(mapPath)) {
        NetResetProvider();
        ShowFailure(names::kMapMissingString);
        return false;
    }
    // The count must be raised before Host runs, because the host's reports lower it again.
    BeginBusy();
    if (!host_.Host(request)) {
        OnHostedGameFailed(names::kMapMissingString);
        return false;
    }
    return true;
}

void MainMenuScreen::OnHostedGameReady() {
    // The game start shows the launch row and hands over to the game; the game's end comes back here.
    SetReturnScreenRow(kFirstScreenRow);
    EndBusy();
    LeaveMenu(kGameLaunchRow);
}

void MainMenuScreen::OnHostedGameFailed(const char* const stringName) {
    EndBusy();
    ShowFailure(stringName);
}

void MainMenuScreen::ShowFailure(const char* const stringName) {
    char text[kTextSize];
    // Without a definition the popup shows the string's name, so a failure is never silent.
    if (GetDefinitionString(stringName, text, sizeof text) == 0)
        std::snprintf(text, sizeof text, "%s", stringName);
    ShowMessagePopup(kPopupLayoutOk, text, 0, nullptr, 0, 0, false);
}

void MainMenuScreen::LeaveMenu(const int row) {
    // The first row chosen wins; later requests are dropped until the leave is over.
    if (leaving()) return;
    // The session hears of the screen change until the next screen is shown.
    NetSetScreenBusy(true);
    LeaveToRow(row);
}

void MainMenuScreen::OnKeyDown(FrameKeyEvent& event) {
    if (event.key != kKeyEscape || busy() || leaving()) return;
    PlayInterfaceSoundA();
    // Escape over the replay's dialogs closes them, not the program.
    if (lastReplay_.open()) {
        lastReplay_.Close();
        return;
    }
    LeaveMenu(kNoScreenRow);
}

void MainMenuScreen::FinishLeaving(const int row) {
    // Undoes the mark set by LeaveMenu, and does so ahead of the early returns so that every row
    // clears it.
    NetSetScreenBusy(false);
    if (row == kNoScreenRow) {
        platform::app::RequestApplicationQuit();
        return;
    }
    // The game start switches to the launch row itself.
    if (row == kGameLaunchRow) return;
    FrontEndScreen::FinishLeaving(row);
}

// Each value is answered with 1, including clicks ignored while busy and values unknown here; none
// is passed to the base class.
int MainMenuScreen::OnScreenEvent(const std::int32_t value, Event* /*event*/) {
    switch (value) {
        case kSinglePlayerHandler:
            if (!busy()) LeaveMenu(kSinglePlayerRow);
            return 1;
        case kLocalNetworkHandler:
            // The game list finds the games; the provider connects when one is hosted or joined.
            if (!busy()) LeaveMenu(kLanListRow);
            return 1;
        case kOptionsHandler:
            if (!busy()) LeaveMenu(kOptionsRow);
            return 1;
        case kLastReplayHandler:
            if (!busy()) lastReplay_.Open();
            return 1;
        case kQuitHandler:
            if (!busy()) LeaveMenu(kNoScreenRow);
            return 1;
        default:
            return 1;
    }
}

}  // namespace tessera
