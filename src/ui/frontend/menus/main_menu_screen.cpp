/*
 * Runs the front end's main menu: binds the definition's buttons, then turns clicks, keys, network
 * results, timers and fades into steps toward the next screen row. Most of these arrive in
 * OnScreenEvent, which picks the step by its handler value. Longer jobs (hosting a map, connecting
 * online, moving the gateway list) sit between BeginBusy and EndBusy, so a job that starts must
 * end its own count on success and on failure. The ways out go through LeaveMenu, after which
 * FinishLeaving quits, leaves the launch to the game start or shows the chosen row.
 */
#include "ui/frontend/menus/main_menu_screen.h"

#include <strings.h>

#include <algorithm>
#include <utility>
#include <variant>

#include "base/game_constants.h"
#include "base/step_trace.h"
#include "net/net_names.h"
#include "net/net_session.h"
#include "net/online_connection.h"
#include "platform/app/application.h"
#include "platform/support/debug_log.h"
#include "platform/support/registry.h"
#include "protocol/online_status.h"
#include "sound/sound_plays.h"
#include "ui/frames/control_frame.h"
#include "ui/frames/definitions/definition_registry.h"
#include "ui/frames/frame_keys.h"
#include "ui/frames/frame_registry.h"
#include "ui/frontend/controls/list_box_frame.h"
#include "ui/frontend/controls/message_popup.h"
#include "ui/frontend/controls/tooltip_controls.h"
#include "ui/frontend/frontend_names.h"
#include "ui/frontend/menus/main_menu_names.h"
#include "ui/frontend/online/account_checks.h"
#include "ui/frontend/online/online_account_screen.h"
#include "ui/frontend/online/online_service_state.h"
#include "ui/frontend/replays/replay_file_name.h"
#include "ui/frontend/screen_lookups.h"
#include "ui/frontend/screen_manager.h"
#include "ui/frontend/screen_table.h"
#include "ui/frontend/start/provider_game_start.h"
#include "ui/game/name_token_tables.h"
#include "world/map/map_caches.h"

namespace tessera {
namespace {

namespace names = main_menu_names;
using platform::objects::Event;

// Size of the text and path buffers, the closing zero included, so a text holds at most 259
// characters.
constexpr std::size_t kTextSize = 260;
// The gateway list's panel rises with the backdrop's left side frame.
constexpr int kGatewayBackdropFrame = 1;
// Flag for an animation that follows the one just started instead of replacing it: the standing
// loop after the rise.
constexpr std::uint32_t kQueueBehind = 1;

// Set when the command line's map starts no game, and held outside the screen so that the start-up
// can ask without one.
bool gCommandLineStartFailed = false;

// An empty path is refused before the map cache is asked.
bool MapOpens(const std::string& path) {
    return !path.empty() && GetCachedMapInfo(path.c_str(), nullptr, nullptr, nullptr, nullptr) != 0;
}

// A button that is missing or has no tooltip support is left alone, and a string the data do not
// define leaves the tooltip as it was.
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

// The name must be longer than the extension, so a bare extension is no replay. Case is ignored.
// With a four-character extension, a ten-character name is compared from offset 6.
bool IsReplayFileName(const std::string& file) {
    const std::size_t extension = std::char_traits<char>::length(net_names::kReplayExtension);
    return file.size() > extension &&
           strcasecmp(file.c_str() + file.size() - extension, net_names::kReplayExtension) == 0;
}

// Reading clears the flag, so one failure is reported once: a second call returns false until
// another start fails.
bool TakeCommandLineStartFailure() {
    const bool failed = gCommandLineStartFailed;
    gCommandLineStartFailed = false;
    return failed;
}

void RegisterMainMenuFrames() {
    static const CreatorRecord records[] = {
        {MainMenuScreen::kGatewayListDefinition, CreateScreenFrame<frontend::ListBoxFrame>, 0},
    };
    RegisterFrameCreators(records, static_cast<int>(std::size(records)));
}

MainMenuScreen::MainMenuScreen(Frame* const parent) : FrontEndScreen(parent, kTokenMainMenu) {}

// The network handlers and the key registration hold this screen's pointer. They may still be in
// place when the screen goes in the middle of a connection, so they are taken back here.
MainMenuScreen::~MainMenuScreen() {
    NetUnregisterHandler(online_event::kConnected, this, 0);
    NetUnregisterHandler(online_event::kFileDownloaded, this, 0);
    FrameRegistry::Unregister(this);
}

// Starts the connection and returns; the result comes later through kOnlineConnectedHandler. From
// there the path is OnOnlineConnected, perhaps the login dialog, FetchOnlineFiles, and
// OnOnlineFile until the last file leaves the menu.
void MainMenuScreen::StartOnline() {
    if (busy() || leaving() || connectingOnline_) return;
    if (gatewayOpen_) CloseGatewayList();
    std::int32_t chosen = gateways_.GetSelected();
    // Without a valid choice the closest server is used for this connection. The pick stays in the
    // local variable, so the gateway list and its tooltip still show the automatic choice.
    if (gateways_.GetEntry(chosen) == nullptr)
        chosen = gateways_.ClosestToTimeZone(frontend::LocalTimeZoneMinutes());
    const frontend::GatewayEntry* const gateway = gateways_.GetEntry(chosen);
    if (gateway == nullptr) {
        ShowFailure(names::kOnlineUnreachableString);
        return;
    }
    frontend::GetOnlineState().SetServer(gateway->name);
    NetConnectData data;
    data.address = gateway->address;
    // The service asks at once for the password of the account used last.
    char last[64] = {};
    if (platform::support::RegistryGetText(online_account_names::kSettingsSection,
                                           online_account_names::kLastAccountValue, last, sizeof last))
        data.player = PlayerInfo::Make(last);
    loggedInOnline_ = false;
    // Registered before NetConnect, so a result cannot come before there is a handler for it.
    NetRegisterHandler(online_event::kConnected, kOnlineConnectedHandler, this, 0);
    // An open gateway list has just begun its own busy count above, so this may be the second. The
    // list's closing then brings 2 down to 1, and the buttons stay off until the connection ends
    // too.
    BeginBusy();
    // Escape stays bound while the menu waits: it gives the connection up.
    SetScreenKeyInput(true);
    FrameRegistry::Register(this, kKeyEscape);
    // Set before the call because OnOnlineConnected drops a result that arrives while this is
    // false.
    connectingOnline_ = true;
    if (!NetConnect(net_names::kProviderOnline, data)) AbandonOnline(names::kOnlineUnreachableString);
}

// Undoes everything StartOnline and the later steps set up, whichever of them was reached:
// handlers, pending files, dialog, flags, provider and busy count. The popup comes last, over a
// menu that works again. A null name ends the attempt without a message, as Escape does.
void MainMenuScreen::AbandonOnline(const char* const stringName) {
    NetUnregisterHandler(online_event::kConnected, this, 0);
    NetUnregisterHandler(online_event::kFileDownloaded, this, 0);
    onlineDownloads_.clear();
    onlineLogin_.Close();
    connectingOnline_ = false;
    loggedInOnline_ = false;
    frontend::ReleaseOnlineState();
    NetResetProvider();
    EndBusy();
    if (stringName != nullptr) ShowFailure(stringName);
}

// Takes one result per connection, hence the handler is removed first. A result for an attempt
// already given up is dropped. Every refusal ends in AbandonOnline; the two accepted statuses go
// on below the switch.
void MainMenuScreen::OnOnlineConnected(const Event* const event) {
    NetUnregisterHandler(online_event::kConnected, this, 0);
    const auto* const online = dynamic_cast<const OnlineSessionEvent*>(event);
    if (online == nullptr || !connectingOnline_) return;
    using protocol::OnlineStatus;
    // Null when the result carries no message or one of another kind, so each use below checks it
    // first.
    const auto* const hello =
        online->online.message ? std::get_if<protocol::HelloReply>(&*online->online.message) : nullptr;
    switch (static_cast<OnlineStatus>(online->online.status)) {
        // Both mean that the connection stands; they part after the server's name and notice are
        // stored.
        case OnlineStatus::kOk:
        case OnlineStatus::kLoginRequired:
            break;
        case OnlineStatus::kVersionRefused:
            return AbandonOnline(names::kOnlineVersionString);
        case OnlineStatus::kServerFull:
            return AbandonOnline(names::kOnlineServerFullString);
        case OnlineStatus::kServiceClosed:
            return AbandonOnline(names::kOnlineClosedString);
        case OnlineStatus::kServiceNotice:
            // The service says why in its own words; without them the plain failure is told.
            if (hello == nullptr || hello->notice.empty()) return AbandonOnline(names::kOnlineFailedString);
            // Ends the attempt without its own popup, since the service's notice is shown next.
            AbandonOnline(nullptr);
            return ShowFailureText(frontend::WithName(ScreenText(names::kOnlineNoticeString), hello->notice)
                                       .substr(0, kTextSize - 1));
        case OnlineStatus::kCertificateRefused:
            return AbandonOnline(names::kOnlineCertificateString);
        case OnlineStatus::kProtocolError:
            return AbandonOnline(names::kOnlineProtocolString);
        case OnlineStatus::kConnectionLost:
            return AbandonOnline(names::kOnlineUnreachableString);
        default:
            return AbandonOnline(names::kOnlineFailedString);
    }
    frontend::OnlineState& state = frontend::GetOnlineState();
    if (hello != nullptr) {
        // The server's own name wins when the list knows it by that name.
        if (!hello->serverName.empty()) state.SetServer(hello->serverName);
        state.SetServiceText(2, hello->notice);
    }
    if (online->online.status == protocol::StatusCode(OnlineStatus::kLoginRequired)) {
        // The dialog reports with the same status codes. Once it is open the menu stays busy and
        // connecting, and its answer arrives in OnOnlineLoginFinished.
        switch (static_cast<OnlineStatus>(onlineLogin_.Open(hello != nullptr ? hello->accountName : ""))) {
            case OnlineStatus::kOk:
                return;
            case OnlineStatus::kNotConnected:
                return AbandonOnline(names::kOnlineUnreachableString);
            case OnlineStatus::kBadRequest:
                return AbandonOnline(frontend::account_strings::kBadRequest);
            default:
                return AbandonOnline(names::kOnlineFailedString);
        }
    }
    // Reached without the dialog, so loggedInOnline_ is still false and the files will lead to the
    // account screen.
    FetchOnlineFiles();
}

// Called back by the login dialog. An answer that comes after the connection was given up is
// ignored; a refused or cancelled login gives up the whole connection, not just the dialog.
void MainMenuScreen::OnOnlineLoginFinished(const bool loggedIn, const char* const messageString) {
    if (!connectingOnline_) return;
    if (!loggedIn) return AbandonOnline(messageString);
    loggedInOnline_ = true;
    FetchOnlineFiles();
}

// Sends one request for each of the three kinds and notes its number, by which OnOnlineFile
// recognizes the reply.
void MainMenuScreen::FetchOnlineFiles() {
    NetOnlineConnection* const connection = NetGetOnlineConnection();
    if (connection == nullptr) return AbandonOnline(names::kOnlineFailedString);
    NetRegisterHandler(online_event::kFileDownloaded, kOnlineFileHandler, this, 0);
    for (const auto kind : {protocol::OnlineFileKind::kMapPool, protocol::OnlineFileKind::kServerList,
                            protocol::OnlineFileKind::kOnlineNotice}) {
        const std::uint32_t number = connection->OnlineFetchFile(static_cast<std::uint8_t>(kind), "");
        // Zero means that no request went out. Giving up also clears the requests already noted
        // and removes the handler.
        if (number == 0) return AbandonOnline(names::kOnlineFailedString);
        onlineDownloads_.emplace_back(number, static_cast<std::uint8_t>(kind));
    }
}

// Replies are matched by request number, so their order does not matter. With requests 5, 6 and 7
// pending, a reply to 6 removes that one and the menu waits on for 5 and 7. A number that is not
// pending is ignored.
void MainMenuScreen::OnOnlineFile(const Event* const event) {
    const auto* const online = dynamic_cast<const OnlineSessionEvent*>(event);
    if (online == nullptr) return;
    const auto pending =
        std::find_if(onlineDownloads_.begin(), onlineDownloads_.end(),
                     [&](const auto& download) { return download.first == online->online.requestNumber; });
    if (pending == onlineDownloads_.end()) return;
    // Copied out first because the erase below invalidates the iterator.
    const std::uint8_t kind = pending->second;
    onlineDownloads_.erase(pending);
    const auto* const file =
        online->online.message ? std::get_if<protocol::FileReply>(&*online->online.message) : nullptr;
    // A service that keeps no file of a kind goes on without it (no map pool: no arranged games).
    const bool none = online->online.status == protocol::StatusCode(protocol::OnlineStatus::kUnavailable);
    // Past this check a reply is either kUnavailable or kOk with a file, so file may be read
    // wherever none is false.
    if (!none &&
        (online->online.status != protocol::StatusCode(protocol::OnlineStatus::kOk) || file == nullptr))
        return AbandonOnline(names::kOnlineFileFailedString);
    frontend::OnlineState& state = frontend::GetOnlineState();
    // A pool that does not read leaves the searches without maps, not the service; the server
    // list is the gateway list's to take when the data bring a newer one.
    if (!none && kind == static_cast<std::uint8_t>(protocol::OnlineFileKind::kMapPool))
        state.LoadMapPool(file->bytes);
    if (!none && kind == static_cast<std::uint8_t>(protocol::OnlineFileKind::kOnlineNotice))
        state.SetServiceText(0, std::string(file->bytes.begin(), file->bytes.end()));
    if (!onlineDownloads_.empty()) return;
    // The last file is in. The connection itself stays up for the next screen; just the waiting
    // ends here.
    NetUnregisterHandler(online_event::kFileDownloaded, this, 0);
    connectingOnline_ = false;
    EndBusy();
    gateways_.SaveToSettings(frontend::kGatewaySettingsSection, frontend::kGatewaySettingsValue);
    // An account logged in by the dialog goes straight to the service; otherwise the account
    // screen comes first.
    LeaveMenu(loggedInOnline_ ? kOnlineServiceRow : kOnlineAccountRow);
}

// The order matters: the buttons and the gateway controls must all be in group_ before the command
// line's map is started, because hosting it calls BeginBusy, which saves and disables what it
// finds there.
bool MainMenuScreen::LoadFromDefinition(const std::int32_t context, std::uint32_t /*creatorValue*/) {
    singlePlayer_ = dynamic_cast<ControlFrame*>(GetFrameByName(kSinglePlayerButtonName, context));
    quit_ = dynamic_cast<ControlFrame*>(GetFrameByName(kQuitButtonName, context));
    if (quit_ == nullptr) return false;
    FrameRegistry::Register(this, kKeyEscape);
    // Coming to the menu drops the provider left from an earlier game or connection.
    NetResetProvider();
    localNetwork_ = dynamic_cast<ControlFrame*>(GetFrameByName(kLocalNetworkButtonName, context));
    options_ = dynamic_cast<ControlFrame*>(GetFrameByName(kOptionsButtonName, context));
    lastReplayButton_ = dynamic_cast<ControlFrame*>(GetFrameByName(kLastReplayButtonName, context));
    online_ = dynamic_cast<ControlFrame*>(GetFrameByName(kOnlineButtonName, context));
    const struct {
        ControlFrame* button;
        std::int32_t handler;
        const char* tooltip;
    } buttons[] = {{singlePlayer_, kSinglePlayerHandler, names::kSinglePlayerTooltip},
                   {online_, kOnlineHandler, names::kOnlineTooltip},
                   {localNetwork_, kLocalNetworkHandler, names::kLocalNetworkTooltip},
                   {options_, kOptionsHandler, names::kOptionsTooltip},
                   {lastReplayButton_, kLastReplayHandler, names::kLastReplayTooltip},
                   {quit_, kQuitHandler, names::kQuitTooltip}};
    for (const auto& [button, handler, tooltip] : buttons) {
        // Apart from Quit, a button the definition lacks is simply not offered.
        if (button == nullptr) continue;
        button->SetHandler(kControlClickEvent, this, handler, true);
        button->SetEnabled(true);
        BindTooltip(button, tooltip);
        // Membership in this group is what makes BeginBusy turn a control off.
        group_.push_back(button);
    }
    // A list downloaded into the settings stays until the data bring a newer one.
    gateways_.LoadFromSettings(frontend::kGatewaySettingsSection, frontend::kGatewaySettingsValue);
    gateways_.LoadFromFile(frontend::kGatewayFileName);
    if (!LoadGatewayList(context)) return false;
    Enter();
    RunCommandLineStart();
    return true;
}

// The gateway button decides: without it the rest is not looked for and the menu loads. With it,
// one absent part fails the whole screen.
bool MainMenuScreen::LoadGatewayList(const std::int32_t context) {
    gateway_ = dynamic_cast<ControlFrame*>(GetFrameByName(kGatewayButtonName, context));
    if (gateway_ == nullptr) return true;
    gatewayPanel_ = dynamic_cast<LayoutFrame*>(GetFrameByName(kGatewayPanelName, context));
    gatewayOk_ = dynamic_cast<ControlFrame*>(GetFrameByName(kGatewayOkName, context));
    gatewayCancel_ = dynamic_cast<ControlFrame*>(GetFrameByName(kGatewayCancelName, context));
    gatewayList_ = CreateUnderArea<frontend::ListBoxFrame>(kGatewayListDefinition, kGatewayListArea, context,
                                                           gatewayListHolder_);
    if (gatewayPanel_ == nullptr || gatewayOk_ == nullptr || gatewayCancel_ == nullptr ||
        gatewayList_ == nullptr)
        return false;
    gateway_->SetHandler(kControlClickEvent, this, kGatewayButtonHandler, true);
    gateway_->SetEnabled(true);
    gatewayOk_->SetHandler(kControlClickEvent, this, kGatewayOkHandler, true);
    gatewayCancel_->SetHandler(kControlClickEvent, this, kGatewayCancelHandler, true);
    gatewayList_->SetSelectionChangeHandler(kGatewaySelectionHandler, this, true);
    // Activating a row does the same as the OK button.
    gatewayList_->SetItemActivateHandler(kGatewayOkHandler, this, true);
    // Rows are added in the order of gateways_, so a row index is also a gateway index. The
    // selection handler and Cancel pass indices between the two unchanged.
    for (std::uint32_t i = 0; i < gateways_.GetCount(); ++i)
        gatewayList_->AddTextItem(gateways_.GetEntry(static_cast<std::int32_t>(i))->name.c_str());
    gatewayList_->SetSelectedIndex(gateways_.GetSelected(), false);
    for (ControlFrame* const control : {gateway_, gatewayOk_, gatewayCancel_}) group_.push_back(control);
    // Starts transparent and hidden; kGatewayOpenedHandler shows it.
    gatewayPanel_->SetAlpha(0, true);
    gatewayPanel_->Hide();
    UpdateGatewayTooltip();
    return true;
}

// Counts nested jobs, and the first alone saves the controls' states. If a second one saved too,
// it would record them all as disabled, and EndBusy would leave the menu dead.
void MainMenuScreen::BeginBusy() {
    if (busy_++ != 0) return;
    savedEnabled_.clear();
    for (ControlFrame* const control : group_) {
        savedEnabled_.push_back(control->IsEnabled());
        control->SetEnabled(false);
    }
    SetScreenKeyInput(false);
    FrameRegistry::Unregister(this);
}

// The controls come back when the count returns to zero: from 2, the first call changes nothing
// visible and the second restores. A call with no job open is ignored, so the count never goes
// negative.
void MainMenuScreen::EndBusy() {
    if (busy_ <= 0) return;
    if (--busy_ != 0) return;
    // Restores each control's earlier state rather than enabling it, matched by position in
    // group_, which must therefore keep its order while busy.
    for (std::size_t i = 0; i < group_.size() && i < savedEnabled_.size(); ++i)
        group_[i]->SetEnabled(savedEnabled_[i]);
    SetScreenKeyInput(true);
    FrameRegistry::Register(this, kKeyEscape);
}

// Returns the time the animation takes, which callers hand to gatewayTimer_ so that the next step
// waits for it.
float MainMenuScreen::PlayGatewayAnimation(const std::uint32_t lastToken, const std::uint32_t flags) {
    const std::uint32_t tokens[2] = {kTokenPanel, lastToken};
    return GetScreenManager()->PlayBackgroundAnimation(kGatewayBackdropFrame, tokens, 2, flags, nullptr, 0);
}

// With no fade time the notify step runs inside this call, not at a later draw. Callers must
// therefore have their own state set before they call.
void MainMenuScreen::FadeGatewayPanel(const bool in, const std::int32_t notify) {
    const float fade = GetFrontEndFadeTime();
    if (fade <= 0.0f) {
        gatewayPanel_->SetAlpha(in ? 255 : 0, true);
        OnScreenEvent(notify, nullptr);
        return;
    }
    if (in) {
        gatewayFader_.FadeIn(gatewayPanel_, fade, this, notify);
    } else {
        gatewayFader_.FadeOut(gatewayPanel_, fade, this, notify);
    }
}

// Opening runs in steps: the side frame rises, the timer fires kGatewayOpenedHandler, the panel
// fades in, and kGatewayFadedInHandler ends the busy state begun here.
void MainMenuScreen::OpenGatewayList() {
    // The button is off while the list opens or closes, so a second click does nothing.
    if (gateway_ == nullptr || !gateway_->IsEnabled() || gatewayOpen_ || leaving()) return;
    // Kept so that Cancel can put this selection back.
    savedGateway_ = gateways_.GetSelected();
    BeginBusy();
    // The panel comes in once its side of the backdrop has risen.
    gatewayTimer_.Start(PlayGatewayAnimation(kTokenBirth, 0), kGatewayOpenedHandler);
    const std::uint32_t stand[3] = {kTokenPanel, kTokenStand, kTokenAlternate};
    GetScreenManager()->PlayBackgroundAnimation(kGatewayBackdropFrame, stand, 3, kQueueBehind, nullptr, 0);
    gatewayOpen_ = true;
}

// Works just on a fully opened list, whose level is 1. Closing mirrors opening: the panel fades
// out, the side frame sinks, and kGatewayClosedHandler drops the level and ends the busy state.
void MainMenuScreen::CloseGatewayList() {
    if (!gatewayOpen_ || levels_.back() != 1 || leaving()) return;
    BeginBusy();
    // Cleared before the fade, which may call its handler at once.
    gatewayOpen_ = false;
    FadeGatewayPanel(false, kGatewayFadedOutHandler);
}

void MainMenuScreen::UpdateGatewayTooltip() {
    auto* const tipped = dynamic_cast<TooltipButtonFrame*>(gateway_);
    if (tipped == nullptr) return;
    const frontend::GatewayEntry* const entry = gateways_.GetEntry(gateways_.GetSelected());
    const std::string text = entry == nullptr
                                 ? ScreenText(names::kGatewayNoneString)
                                 : frontend::WithName(ScreenText(names::kGatewaySelectedString), entry->name);
    tipped->SetTooltipText(text.c_str());
}

// Polling while drawing is what moves the gateway list's steps forward. The timer's value is the
// handler to run, or kNone when nothing is due.
bool MainMenuScreen::PreDraw(const float elapsedSeconds, const float depth, const UIRect& clip) {
    gatewayFader_.Poll();
    if (const std::int32_t value = gatewayTimer_.Poll(); value != ScreenTimer::kNone)
        OnScreenEvent(value, nullptr);
    return FrontEndScreen::PreDraw(elapsedSeconds, depth, clip);
}

void MainMenuScreen::RunCommandLineStart() {
    const FrontEndStartValues values = GetFrontEndStartValues();
    // Replays named there are played by the start-up itself.
    if (!values.set || values.text.empty() || IsReplayFileName(values.text)) return;
    // Cleared before the attempt, so a map that fails is not tried again at the next showing.
    ResetFrontEndStartValues();
    std::string path = values.text;
    // The path is tried as given first, then under the base path. If neither opens, the given one
    // stays and StartSinglePlayer reports the failure.
    if (!MapOpens(path)) {
        char based[kTextSize];
        if (BuildBasePath(values.text.c_str(), based, sizeof based) && MapOpens(based)) path = based;
    }
    TraceStep("MainMenuScreen::RunCommandLineStart");
    const auto flags = static_cast<std::uint32_t>(values.number);
    if (StartSinglePlayer(path, flags, frontend::kSettingFixedSeed)) {
        // Its map opens at the launch: a map that cannot be played there ends the program.
        frontend::EndProgramIfGameStartFails();
        // Set once hosting has been accepted. A failure reported later then ends the program,
        // while a refusal on the spot shows its popup and sets the flag below.
        hostingCommandLineGame_ = true;
        return;
    }
    platform::support::DebugLog(platform::support::LogLevel::kError,
                                "game start: the map %s cannot be loaded", values.text.c_str());
    gCommandLineStartFailed = true;
}

bool MainMenuScreen::StartSinglePlayer(const std::string& mapPath, const std::uint32_t gameFlags,
                                       const std::uint32_t settings) {
    // Refused without a popup, as another job or the way out already holds the screen.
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
    // Ended by OnHostedGameReady or OnHostedGameFailed, whichever comes; the refusal below calls
    // the latter itself.
    BeginBusy();
    if (!host_.Host(request)) {
        OnHostedGameFailed(names::kMapMissingString);
        return false;
    }
    return true;
}

void MainMenuScreen::OnHostedGameReady() {
    hostingCommandLineGame_ = false;
    // The game start shows the launch row and hands over to the game; the game's end comes back here.
    SetReturnScreenRow(kFirstScreenRow);
    EndBusy();
    LeaveMenu(kGameLaunchRow);
}

void MainMenuScreen::OnHostedGameFailed(const char* const stringName) {
    EndBusy();
    // Reads and clears the mark in one step. With no player at the menu to answer a popup, the
    // command line's game logs the failure and quits.
    if (std::exchange(hostingCommandLineGame_, false)) {
        platform::support::DebugLog(platform::support::LogLevel::kError,
                                    "game start: the game of the command line cannot be hosted");
        platform::app::RequestApplicationQuitAfterFailedStart();
        return;
    }
    ShowFailure(stringName);
}

void MainMenuScreen::ShowFailure(const char* const stringName) {
    char text[kTextSize];
    // A string missing from the data is shown by its name, so the popup is never empty for that
    // reason.
    if (GetDefinitionString(stringName, text, sizeof text) == 0)
        std::snprintf(text, sizeof text, "%s", stringName);
    ShowFailureText(text);
}

void MainMenuScreen::ShowFailureText(const std::string& text) {
    ShowMessagePopup(kPopupLayoutOk, text.c_str(), 0, nullptr, 0, 0, false);
}

// The first call wins: once the screen is leaving, later rows are ignored. kNoScreenRow stands for
// quitting the program.
void MainMenuScreen::LeaveMenu(const int row) {
    if (leaving()) return;
    // An open list fades with the menu; its side of the backdrop sinks meanwhile.
    if (gatewayOpen_) {
        PlayGatewayAnimation(kTokenDeath, 0);
        gatewayOpen_ = false;
    }
    // The session hears of the screen change until the next screen is shown.
    NetSetScreenBusy(true);
    LeaveToRow(row);
}

void MainMenuScreen::OnKeyDown(FrameKeyEvent& event) {
    // Checked before the busy test below, which would otherwise swallow Escape, since connecting
    // keeps the menu busy.
    if (event.key == kKeyEscape && connectingOnline_ && !leaving()) {
        PlayInterfaceSoundA();
        // Over the login dialog Escape answers it: a shown error is told, anything else cancels.
        if (onlineLogin_.open()) {
            onlineLogin_.OnEvent(OnlineLoginRow::kCancelled, nullptr);
            return;
        }
        AbandonOnline(nullptr);
        return;
    }
    if (event.key != kKeyEscape || busy() || leaving()) return;
    PlayInterfaceSoundA();
    // Escape over the replay's dialogs closes them, not the program.
    if (lastReplay_.open()) {
        lastReplay_.Close();
        return;
    }
    // Over the open gateway list Escape means Cancel, which restores the earlier choice.
    if (levels_.back() == 1) {
        OnScreenEvent(kGatewayCancelHandler, nullptr);
        return;
    }
    LeaveMenu(kNoScreenRow);
}

// Takes back the busy mark that LeaveMenu gave the session, on all three ways out.
void MainMenuScreen::FinishLeaving(const int row) {
    NetSetScreenBusy(false);
    if (row == kNoScreenRow) {
        platform::app::RequestApplicationQuit();
        return;
    }
    // The game start switches to the launch row itself.
    if (row == kGameLaunchRow) return;
    FrontEndScreen::FinishLeaving(row);
}

// The single entry for button clicks, network events, the timer's values and fade ends. The event
// is null for calls made by the screen itself, so just the online steps read it.
int MainMenuScreen::OnScreenEvent(const std::int32_t value, Event* const event) {
    switch (value) {
        case kSinglePlayerHandler:
            if (!busy()) LeaveMenu(kSinglePlayerRow);
            return 1;
        case kOnlineHandler:
            StartOnline();
            return 1;
        case kOnlineConnectedHandler:
            OnOnlineConnected(event);
            return 1;
        case kOnlineFileHandler:
            OnOnlineFile(event);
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
        case kGatewayButtonHandler:
        // The gateway button toggles the list and shares this branch with OK, so closing by either
        // keeps the choice.
        case kGatewayOkHandler:
            if (gatewayOpen_) {
                // The choice is kept with the list in the user's settings.
                gateways_.SaveToSettings(frontend::kGatewaySettingsSection, frontend::kGatewaySettingsValue);
                CloseGatewayList();
            } else {
                OpenGatewayList();
            }
            return 1;
        case kGatewayCancelHandler:
            // Ignored until the list has fully opened, when there is a level to leave.
            if (!gatewayOpen_ || levels_.back() != 1) return 1;
            // The selection handler has already applied each click, so the choice, the list's row
            // and the tooltip all have to be put back.
            gateways_.SetSelected(savedGateway_);
            gatewayList_->SetSelectedIndex(savedGateway_, false);
            UpdateGatewayTooltip();
            CloseGatewayList();
            return 1;
        case kGatewaySelectionHandler:
            // Takes effect in memory at once; the settings are written by OK or after a completed
            // online connection.
            gateways_.SetSelected(gatewayList_->GetSelectedIndex());
            UpdateGatewayTooltip();
            return 1;
        case kGatewayOpenedHandler:
            levels_.push_back(1);
            gatewayPanel_->SetAlpha(0, true);
            gatewayPanel_->Show();
            FadeGatewayPanel(true, kGatewayFadedInHandler);
            return 1;
        case kGatewayFadedInHandler:
            EndBusy();
            return 1;
        case kGatewayFadedOutHandler:
            // The side frame sinks after the panel is gone, and the timer waits for it before the
            // list counts as closed.
            gatewayTimer_.Start(PlayGatewayAnimation(kTokenDeath, 0), kGatewayClosedHandler);
            return 1;
        case kGatewayClosedHandler: {
            // The bottom level 0 is never removed, because levels_.back() is read without a check
            // for an empty list.
            if (levels_.size() > 1) levels_.pop_back();
            gatewayPanel_->Hide();
            // The side frame that sank with the panel rises again into the menu's scene.
            const std::uint32_t birth[2] = {kTokenMainMenu, kTokenBirth};
            const std::uint32_t stand[2] = {kTokenMainMenu, kTokenStand};
            if (!leaving()) {
                GetScreenManager()->PlayBackgroundAnimation(kGatewayBackdropFrame, birth, 2, 0, nullptr, 0);
                GetScreenManager()->PlayBackgroundAnimation(kGatewayBackdropFrame, stand, 2, kQueueBehind,
                                                            nullptr, 0);
            }
            // When the screen is already leaving, the controls stay off to the end.
            if (!leaving()) EndBusy();
            return 1;
        }
        default:
            return 1;
    }
}

}  // namespace tessera
