#include "ui/frontend/start/provider_game_start.h"

#include <unistd.h>

#include <algorithm>
#include <array>
#include <cstdio>
#include <cstring>
#include <memory>
#include <string>
#include <string_view>
#include <utility>
#include <vector>

#include "base/message_log.h"
#include "base/step_trace.h"
#include "game/game.h"
#include "game/game_random.h"
#include "game/player.h"
#include "game/player_results.h"
#include "game/rescuable_players.h"
#include "gfx/device_facade.h"
#include "net/net_names.h"
#include "net/net_session.h"
#include "net/replay_switches.h"
#include "net/session_message.h"
#include "object/command_message.h"
#include "platform/app/application.h"
#include "platform/support/debug_log.h"
#include "sim/units/orders/order_commands.h"
#include "ui/frames/definitions/definition_registry.h"
#include "ui/frontend/campaign/campaign_mission_result.h"
#include "ui/frontend/controls/message_popup.h"
#include "ui/frontend/frontend_names.h"
#include "ui/frontend/loading/loading_screen_frame.h"
#include "ui/frontend/saves/saved_game_file.h"
#include "ui/frontend/saves/saved_game_road.h"
#include "ui/frontend/score/score_snapshot.h"
#include "ui/frontend/screen_manager.h"
#include "ui/frontend/screen_table.h"
#include "ui/frontend/start/game_start_objects.h"
#include "ui/frontend/start/game_start_rules.h"
#include "ui/game/game_clock_hooks.h"
#include "ui/game/game_ui.h"
#include "ui/game/menu/game_menu_keys.h"
#include "ui/game/menu/saved_game_body.h"
#include "world/map/map_caches.h"
#include "world/map/world_map_load.h"

namespace tessera::frontend {

namespace {

namespace support = platform::support;
using platform::objects::Event;

constexpr std::uint32_t kEventGameCreated = 0x40090073;
constexpr std::uint32_t kEventGameJoined = 0x40090078;
constexpr std::uint32_t kEventGameLaunch = 0x4009007e;
constexpr std::uint32_t kEventGameLaunched = 0x4009007f;
constexpr std::uint32_t kEventGameLeft = session_event::kRecordsIdle;
constexpr int kLiveRecord = 0;
constexpr int kObserverRecord = 1;
// Map player types: 1 a user's seat, 2 a computer's; anything else seats nobody.
constexpr std::int32_t kMapTypeUser = 1;
constexpr std::int32_t kMapTypeComputer = 2;
constexpr std::uint8_t kNotAPlayer = 2;
// The description's switch byte: bit 0 the observer switch of a watched game's live record, bit 1
// the observer view; the viewer's second replay switch asks for the view.
constexpr std::uint8_t kObserverSwitchBit = 1;
constexpr std::uint8_t kObserverViewBit = 2;
constexpr int kRevealSwitch = 1;
// What the player is told of a launch that failed: the map's refused part, or the map alone.
constexpr const char* kPartRefusedString = "GameStartPartRefused";
constexpr const char* kStartRefusedString = "GameStartRefused";
// What a joined player is told when the host had no place for it.
constexpr const char* kNoPlaceString = "GameJoinNoPlace";

struct StartState {
    // The map the game plays, and the path its description names (the saved game's file for
    // a saved game, else the map).
    std::string mapPath;
    std::string descriptionPath;
    bool gameOpen = false;
    // The loading screen stands in for the front end's screens from the launch on.
    bool launching = false;
    bool launched = false;
    // The open game continues a saved game: its parts wait for the launch (the session's part).
    bool savedGame = false;
    std::vector<std::uint8_t> savedBody;
    // The game is a replay watched on the observer record; its viewer asked to leave it.
    bool replay = false;
    bool leaving = false;
    // The command line's game: a start that fails ends the program (EndProgramIfGameStartFails).
    bool endProgramIfStartFails = false;
    // Why the launch failed, told to the player once the front end is back; empty otherwise.
    std::string refusedStartText;
    // The launched game's interface, from the launch to the game's close.
    std::unique_ptr<GameInterface> gameInterface;
};

StartState& State() {
    static StartState state;
    return state;
}

const SessionMessage* AsSessionMessage(const Event* event) {
    return dynamic_cast<const SessionMessage*>(event);
}

int OnGameLeft(std::int32_t value, Event* event);
int OnGameLaunch(std::int32_t value, Event* event);
int OnGameLaunched(std::int32_t value, Event* event);

// A joining player has nothing to do with the live record's game here: the setup model seats it.
int OnPlayerJoinedGame(std::int32_t, Event*) {
    return 0;
}

int OnPlayerLeftGame(std::int32_t, Event* event) {
    const SessionMessage* const message = AsSessionMessage(event);
    Game* const game = GetGame();
    if (message == nullptr || game == nullptr || message->origin != kLiveRecord) return 0;
    const int index = game->PlayerOfSlot(message->slot);
    if (index < 0 || !State().launched) return 0;
    Player* const player = game->GetPlayer(index);
    if (player->IsPlaying()) player->SetPlayingState(PlayingState::kLeft);
    EndPlayerGame(*game, index);
    // The steps show a decided result, but a game whose host left has no step to come.
    if (GameUI* const root = GetGameUI(); root != nullptr && index != game->LocalPlayerIndex())
        root->dialogs().ShowLocalResult();
    return 1;
}

void UnregisterRoadHandlers(int record) {
    NetUnregisterCallback(kEventPlayerJoined, &OnPlayerJoinedGame, record);
    NetUnregisterCallback(kEventPlayerLeft, &OnPlayerLeftGame, record);
    NetUnregisterCallback(kEventGameLaunch, &OnGameLaunch, record);
    NetUnregisterCallback(kEventGameLeft, &OnGameLeft, record);
}

void LeaveActiveRecord(std::uint32_t reason) {
    NetLeaveGame(reason, 0, NetGetActiveRecord());
}

int StartFromResult(Event* event, int (*self)(std::int32_t, Event*), std::uint32_t code, std::uint32_t mode,
                    bool announce, bool apply) {
    const SessionMessage* const message = AsSessionMessage(event);
    if (message == nullptr) return 0;
    const int record = message->origin == kObserverRecord ? kObserverRecord : kLiveRecord;
    NetUnregisterCallback(code, self, record);
    if (record == kLiveRecord) NetUnregisterCallback(code, self, kObserverRecord);
    if (message->value != 1) return 0;
    StartGameByProvider(message->description, NetGetPlayerOfSlot(message->slot, record), 0, record, mode,
                        announce, apply);
    return 1;
}

int OnGameCreated(std::int32_t, Event* event) {
    return StartFromResult(event, &OnGameCreated, kEventGameCreated, kModeCustom, true, true);
}

int OnGameJoined(std::int32_t, Event* event) {
    return StartFromResult(event, &OnGameJoined, kEventGameJoined, kModeCustom, false, false);
}

// A replay whose recording holds no setup of its map (another build's) still plays, from the
// recorded player's seat as player 0: it may not play as it was recorded. False for a played game.
bool SeatRecordedPlayer() {
    Game* const game = GetGame();
    if (!State().replay || game == nullptr) return false;
    LogMessage("game start: the replay holds no setup of its map; it may not play as it was recorded", 3);
    game->SetLocalPlayerIndex(0);
    NetAssignPlayerIndex(NetGetLocalPlayer(kLiveRecord), 0, kLiveRecord);
    Player* const player = game->GetPlayer(0);
    player->SetSlotId(NetGetSlotOfPlayer(0, kLiveRecord));
    player->SetPlayingState(PlayingState::kPlaying);
    return true;
}

// The pattern (a data text, so never a format) with its first "%s" made the map and its second
// the part.
std::string WithMapAndPart(const std::string& pattern, const std::string& map, const std::string& part) {
    const std::size_t first = pattern.find("%s");
    if (first == std::string::npos) return pattern;
    const std::size_t second = pattern.find("%s", first + 2);
    const std::string between =
        pattern.substr(first + 2, second == std::string::npos ? std::string::npos : second - first - 2);
    if (second == std::string::npos) return pattern.substr(0, first) + map + between;
    return pattern.substr(0, first) + map + between + part + pattern.substr(second + 2);
}

// The launched game cannot be played: the log says why, naming the map and, when the map was
// refused, its part; the player is told once the front end is back (the command line's game ends
// the program instead, see OnGameLeft).
void RefuseLaunch() {
    StartState& state = State();
    const RefusedMapPart& refused = LastRefusedMapPart();
    const std::string map = !refused.map.empty() ? refused.map : state.mapPath;
    if (!refused.part.empty()) {
        support::DebugLog(support::LogLevel::kError,
                          "game start: the map %s cannot be played: its part %s is missing or damaged",
                          map.c_str(), refused.part.c_str());
    } else {
        support::DebugLog(support::LogLevel::kError, "game start: the game on the map %s cannot be started",
                          map.c_str());
    }
    char pattern[512];
    const char* const name = refused.part.empty() ? kStartRefusedString : kPartRefusedString;
    if (GetDefinitionString(name, pattern, sizeof pattern) == 0)
        std::snprintf(pattern, sizeof pattern, "%s", name);
    state.refusedStartText = WithMapAndPart(pattern, map, refused.part);
}

int OnGameLaunch(std::int32_t, Event* event) {
    const SessionMessage* const message = AsSessionMessage(event);
    if (message == nullptr || message->value != 1) return 0;
    const int record = message->origin == kObserverRecord ? kObserverRecord : kLiveRecord;
    TraceStep("OnGameLaunch");
    std::uint32_t mode = kModeNone;
    if (const GameSetupModel* const model = GetSetupModel()) {
        mode = model->Mode();
        if (mode == kModeOnlineCustom && (!model->MapReady() || model->MapKind() >= 2)) {
            NetLeaveGame(kLeaveMapNotReady, 0, record);
            return 1;
        }
    }
    ReleaseSetupModel();
    NetUnregisterCallback(kEventPlayerJoined, &OnPlayerJoinedGame, record);
    NetUnregisterCallback(kEventGameLaunch, &OnGameLaunch, record);
    NetRegisterCallback(kEventGameLaunched, &OnGameLaunched, 0, record);
    if (record != kLiveRecord) return 1;
    // The map opens while the loading screen shows: the world loader's steps fill its bar.
    if (ScreenManager* const screens = FindScreenManager()) {
        screens->ShowBackgroundFrames(kAllBackgroundFrames, false);
        screens->SwitchTo(kGameLaunchRow, 0);
        State().launching = true;
    }
    if (!OpenStartedGame() || (!PrepareGameFromSetup(mode) && !SeatRecordedPlayer())) {
        RefuseLaunch();
        NetLeaveGame(kLeaveFailed, 0, record);
        return 1;
    }
    if (!State().savedGame && !GameStartPort::Get().GameSetUp(*GetGame())) {
        NetLeaveGame(kLeaveFailed, 0, record);
        return 1;
    }
    // The game runs once this machine (and every other) has finished loading; the loading
    // screen may first keep the map's text up.
    if (LoadingScreenFrame* const screen = GetCurrentLoadingScreen()) {
        screen->OnGameLoaded();
    } else {
        NetFinishLoading(record);
    }
    return 1;
}

void PauseWhenTheDeviceCannotDraw() {
    if (!StartsPaused(GetRenderDevice(), NetIsRemoteGame())) return;
    CommandMessage pause(action::kPause);
    if (BytePayload* const payload = pause.PayloadAs<BytePayload>()) payload->value = 1;
    SendCommand(pause);
}

int OnGameLaunched(std::int32_t, Event* event) {
    const SessionMessage* const message = AsSessionMessage(event);
    if (message == nullptr) return 0;
    const int record = message->origin == kObserverRecord ? kObserverRecord : kLiveRecord;
    NetUnregisterCallback(kEventGameLaunched, &OnGameLaunched, record);
    if (record != kLiveRecord || message->value != 1) return 0;
    TraceStep("OnGameLaunched");
    Game* const game = GetGame();
    if (game == nullptr) return 0;
    StartState& state = State();
    state.endProgramIfStartFails = false;
    // A watched game takes no commands, a pause neither; its view may show every player's vision.
    if (!state.replay) PauseWhenTheDeviceCannotDraw();
    game->SetReplayView(state.replay, state.replay && NetGetObserverView());
    // The game's interface replaces the front end's screens, backdrop and music.
    if (ScreenManager* const screens = FindScreenManager()) screens->ReleaseScreens(true);
    RegisterSelectionHandlers(SessionCommandHandlers());
    RegisterGameClockCallbacks(true);
    // A saved game's clock goes on from its saved time.
    if (state.savedGame && !LoadSavedSessionPart(state.savedBody))
        LogMessage("game start: the saved game's session part does not read", 5);
    if (state.savedGame)
        support::DebugLog(support::LogLevel::kInfo,
                          "saved game: %s continues at game time %u ms, state digest %08x, state hash %08x",
                          state.descriptionPath.c_str(), NetGetGameTime(), NetComputeStateDigest(),
                          game->StateHash());
    state.savedBody.clear();
    state.gameInterface = StartGameInterface(state.mapPath.c_str());
    if (state.gameInterface != nullptr) InstallQuestDialog(state.gameInterface->root());
    GameStartPort::Get().GameLaunched(*game);
    state.launched = true;
    // A human seat that nobody took at the launch is a player that left.
    for (int p = 0; p < kMaxSetupSlots; ++p) {
        Player* const player = game->GetPlayer(p);
        if (player->GetController() == Controller::kUser && player->IsPlaying() &&
            NetGetSlotOfPlayer(static_cast<std::uint8_t>(p), kLiveRecord) == 0)
            player->SetPlayingState(PlayingState::kLeft);
    }
    return 1;
}

void CloseGame() {
    StartState& state = State();
    DropPendingSavedGameLoad();
    if (state.launched) {
        ReleaseQuestDialog();
        EndGameInterface(std::move(state.gameInterface));
        RegisterGameClockCallbacks(false);
        UnregisterSelectionHandlers(SessionCommandHandlers());
    }
    if (state.gameOpen) GameStartPort::Get().CloseGame();
    state.launched = false;
    state.launching = false;
    state.gameOpen = false;
    state.savedGame = false;
    state.savedBody.clear();
    state.mapPath.clear();
    state.descriptionPath.clear();
}

int OnGameLeft(std::int32_t, Event* event) {
    const auto* const notice = dynamic_cast<const SessionNotice*>(event);
    if (notice == nullptr) return 0;
    const int record = notice->recordIndex == kObserverRecord ? kObserverRecord : kLiveRecord;
    ReleaseSetupModel();
    UnregisterRoadHandlers(record);
    NetUnregisterCallback(kEventGameLaunched, &OnGameLaunched, record);
    if (record != kLiveRecord) return 1;
    TraceStep("OnGameLeft");
    const bool replay = State().replay;
    // A watched stream that ended keeps its last state up until the viewer leaves; the watch
    // that started it brings the front end back.
    if (replay && !State().leaving) return 1;
    const bool hadGame = State().gameOpen || State().launching;
    // What the score screen shows is taken while the game still stands.
    std::unique_ptr<ScoreSnapshot> score;
    if (Game* const game = GetGame(); game != nullptr && State().launched && !replay) {
        // Leaving a game not decided yet loses it (only this machine's game ends here).
        EndPlayerGame(*game, game->LocalPlayerIndex());
        const Player* const local = game->GetPlayer(game->LocalPlayerIndex());
        FinishCampaignMission(local != nullptr && local->Result() == GameOutcome::kWon);
        // The record that ended may have cleared its clock; the replay it left keeps the time.
        score = CaptureScoreSnapshot(
            *game, NetGetGameTime() != 0 ? NetGetGameTime() : NetGetSavedReplayTime(), record);
    }
    // A campaign mission that never ran opens nothing.
    if (CampaignOfMissionInPlay() >= 0) FinishCampaignMission(false);
    std::string refused = std::exchange(State().refusedStartText, std::string());
    // The leave code says why this machine's player left: a host with no place for it refused it.
    const bool noPlace = refused.empty() && notice->values[1] == frontend::kRefuseNoSlot;
    if (noPlace) {
        support::DebugLog(support::LogLevel::kInfo, "game start: the host has no place for this player");
        char text[256];
        if (GetDefinitionString(kNoPlaceString, text, sizeof text) == 0)
            std::snprintf(text, sizeof text, "%s", kNoPlaceString);
        refused = text;
    }
    // The command line's game was left before it ran: the program's start has failed.
    const bool endProgram = std::exchange(State().endProgramIfStartFails, false);
    if (endProgram) {
        if (refused.empty())
            support::DebugLog(support::LogLevel::kError,
                              "game start: the game of the command line ended before it began");
        platform::app::RequestApplicationQuitAfterFailedStart();
    }
    CloseGame();
    ScreenManager* const screens = FindScreenManager();
    // A refused player may not have reached the lobby yet: it goes back where it joined from.
    if (screens != nullptr && noPlace && score == nullptr)
        ReturnToFrontEndAfterRefusal(*screens);
    else if (screens != nullptr && ((hadGame && !replay) || noPlace))
        ReturnToFrontEndAfterGame(*screens, std::move(score));
    if (screens != nullptr && !refused.empty() && !endProgram && ((hadGame && !replay) || noPlace))
        ShowMessagePopup(kPopupLayoutOk, refused.c_str(), 0, nullptr, 0, 0, false);
    return 1;
}

std::uint8_t RaceOfMapRace(std::int32_t race) {
    // The map's races 1 to 4 in the order of the race menus' items.
    switch (race) {
        case 1:
            return 1;
        case 2:
            return 2;
        case 3:
            return 8;
        case 4:
            return 4;
        default:
            return kRandomRace;
    }
}

}  // namespace

void ReturnToFrontEndAfterRefusal(ScreenManager& screens) {
    screens.SetTransfer(std::make_unique<RefusedJoinTransfer>(), GetReturnScreenRow());
    ReturnToFrontEndAfterGame(screens, nullptr);
}

namespace {

// A map fact in its 16 bits (a size out of range counts as none).
std::uint16_t MapFact(const std::int32_t value) {
    return value > 0 && value <= 0xFFFF ? static_cast<std::uint16_t>(value) : std::uint16_t{0};
}

// A saved game is hosted with the setup it was saved with; only the names are the host's.
bool BuildSavedGameDescription(const HostedGameRequest& request, GameEntry& entry) {
    const std::string path = ResolveSavedGamePath(request.mapPath.c_str());
    SavedGameFile file;
    if (path.empty() || file.ReadHeader(path.c_str()) == 0) return false;
    GameDescription description = file.setup();
    const std::string kept = DescriptionPathOfSave(path);
    if (kept.empty()) return false;
    SetDescriptionText(description.name, request.name.c_str());
    SetDescriptionText(description.password, request.password.c_str());
    SetDescriptionText(description.hostName, request.hostName.c_str());
    SetDescriptionText(description.mapPath, kept.c_str());
    description.mapChecksum = file.mapCheckValue();
    // A saved game's description has no map facts: its joiners check the map by its check value.
    description.mapPlayableWidth = 0;
    description.mapPlayableHeight = 0;
    description.gameFlags = (description.gameFlags & ~kGameFlagReplay) | kGameFlagSavedGame;
    WriteGameDescription(entry, description);
    return true;
}

// The saved game that the description names, on its map, in place of the running game.
bool OpenSavedGame(const GameDescription& description) {
    StartState& state = State();
    const std::string kept = description.mapPath.data();
    if (state.gameOpen && GetGame() != nullptr && state.descriptionPath == kept) return true;
    const std::string path = ResolveSavedGamePath(kept.c_str());
    if (path.empty() || CheckSavedGameFile(path.c_str()) != SavedGameLoad::kStarted) return false;
    SavedGameFile file;
    if (file.ReadHeader(path.c_str()) == 0) return false;
    // A joined player's file of that name must be the host's saved game: its map check value.
    if (file.mapCheckValue() != description.mapChecksum) return false;
    CloseGame();
    Game* const game = GameStartPort::Get().OpenSavedGame(file.mapPath().c_str(), file.Body());
    if (game == nullptr) return false;
    // The state as it was saved, before the setup seats the players again.
    support::DebugLog(support::LogLevel::kInfo,
                      "saved game: %s loaded with state digest %08x, state hash %08x", kept.c_str(),
                      NetComputeStateDigest(), game->StateHash());
    state.gameOpen = true;
    state.savedGame = true;
    state.mapPath = file.mapPath();
    state.descriptionPath = kept;
    state.savedBody.assign(file.Body().begin(), file.Body().end());
    // The saved seats, the humans' opened for the players who join again, each known by the name
    // of the player who held it.
    if (GameSetupModel* const model = GetSetupModel())
        model->LoadSetup(file.slots(), SavedNamesOfSeats(*game, file.slots()));
    return true;
}

}  // namespace

bool StartSavedGameByHooks(const char* const savePath) {
    return savePath != nullptr && GameStartPort::Get().StartSavedGame(savePath);
}

bool StartReplayByHooks(const char* const replayPath) {
    return replayPath != nullptr && GameStartPort::Get().StartReplay(replayPath);
}

void EndReplayByHooks() {
    GameStartPort::Get().EndReplay();
}

bool BuildHostedGameDescription(const HostedGameRequest& request, GameEntry& entry) {
    GameDescription description;
    if ((request.gameFlags & kGameFlagSavedGame) != 0) return BuildSavedGameDescription(request, entry);
    // A path cut to the description's width would name another file, or none.
    if (request.mapPath.size() >= kMapPathBytes) {
        support::DebugLog(support::LogLevel::kWarning,
                          "game start: the map path %s is longer than a game's description keeps (%u bytes)",
                          request.mapPath.c_str(), kMapPathBytes - 1);
        return false;
    }
    MapInfo info;
    std::int32_t isSigned = 0;
    if (GetCachedMapInfo(request.mapPath.c_str(), &info, nullptr, nullptr, &isSigned) == 0) return false;
    // The map's two facts that a game list shows before the map is opened: its playable size.
    description.mapPlayableWidth = MapFact(info.playableWidth);
    description.mapPlayableHeight = MapFact(info.playableHeight);
    SetDescriptionText(description.name, request.name.c_str());
    SetDescriptionText(description.password, request.password.c_str());
    description.extraBits =
        static_cast<std::uint8_t>((request.firstSwitch ? 1 : 0) | (request.secondSwitch ? 2 : 0));
    description.speedIndex = request.speed;
    description.settings = request.settings;
    SetDescriptionText(description.mapPath, request.mapPath.c_str());
    SetDescriptionText(description.hostName, request.hostName.c_str());
    // Joining players and saved games tell by it that they have the same map.
    description.mapChecksum = ComputeMapCheckValue(request.mapPath.c_str());
    description.playerCount = (request.settings & kSettingObservers) ? kMaxSetupSlots : request.playerCount;
    description.gameFlags = request.gameFlags | (request.privateGame ? kGameFlagPrivate : 0);
    // A map signed by the program's key is one of its own maps.
    if (isSigned != 0) description.gameFlags |= kGameFlagBuiltInMap;
    WriteGameDescription(entry, description);
    if (description.gameFlags & kGameFlagPrivate)
        LogMessage("game start: the game is hosted as a private game", 3);
    return true;
}

namespace {
// The lists of the local network tell games apart by host; the id only has to differ between
// the games one program hosts in turn.
std::uint32_t NextHostedGameId() {
    static std::uint32_t serial = 0;
    return (static_cast<std::uint32_t>(::getpid()) << 8) ^ ++serial;
}
}  // namespace

namespace {
// A start begins: a replay or a played game, whose viewer or player has not asked to leave yet.
void BeginStart(const bool replay) {
    State().replay = replay;
    State().leaving = false;
}
}  // namespace

bool HostGame(const TypeCode provider, const HostedGameRequest& request) {
    TraceStep("HostGame");
    BeginStart(false);
    NetConnectData data;
    std::uint8_t hostSlot = request.hostSlot;
    if ((request.gameFlags & kGameFlagSavedGame) != 0) {
        SavedGameFile file;
        const std::string path = ResolveSavedGamePath(request.mapPath.c_str());
        if (!path.empty() && file.ReadHeader(path.c_str()) != 0)
            hostSlot = SavedHostSeat(file.slots(), hostSlot);
    }
    data.player = CreatorRecordOf(request.hostName.c_str(), hostSlot);
    data.host = true;
    data.port = request.port;
    data.mapPath = request.mapPath;
    data.discoveryPort = request.discoveryPort;
    data.places = request.playerCount;
    data.gameId = NextHostedGameId();
    if (!BuildHostedGameDescription(request, data.description)) return false;
    // A saved game's map path is the short one its description keeps.
    GameDescription description;
    if ((request.gameFlags & kGameFlagSavedGame) != 0 && ReadGameEntry(data.description, description))
        data.mapPath = description.mapPath.data();
    NetRegisterCallback(kEventGameCreated, &OnGameCreated, 0, kLiveRecord);
    NetRegisterCallback(kEventGameCreated, &OnGameCreated, 0, kObserverRecord);
    if (NetConnect(provider, data)) return true;
    NetUnregisterCallback(kEventGameCreated, &OnGameCreated, kLiveRecord);
    NetUnregisterCallback(kEventGameCreated, &OnGameCreated, kObserverRecord);
    return false;
}

void ExpectServiceGameStart(const bool host) {
    TraceStep("ExpectServiceGameStart");
    BeginStart(false);
    if (host) {
        NetRegisterCallback(kEventGameCreated, &OnGameCreated, 0, kLiveRecord);
        NetRegisterCallback(kEventGameCreated, &OnGameCreated, 0, kObserverRecord);
    } else {
        NetRegisterCallback(kEventGameJoined, &OnGameJoined, 0, kLiveRecord);
    }
}

void ForgetServiceGameStart() {
    NetUnregisterCallback(kEventGameCreated, &OnGameCreated, kLiveRecord);
    NetUnregisterCallback(kEventGameCreated, &OnGameCreated, kObserverRecord);
    NetUnregisterCallback(kEventGameJoined, &OnGameJoined, kLiveRecord);
}

bool HostReplayGame(const GameEntry& recorded, const std::string& viewerName) {
    TraceStep("HostReplayGame");
    GameDescription description;
    if (!ReadGameEntry(recorded, description)) return false;
    BeginStart(true);
    description.gameFlags = (description.gameFlags & ~kGameFlagSavedGame) | kGameFlagReplay;
    description.extraBits = NetGetReplaySwitch(kRevealSwitch) ? kObserverViewBit : std::uint8_t{0};
    // The viewer hosts the watched game.
    SetDescriptionText(description.hostName, viewerName.c_str());
    NetConnectData data;
    data.player = PlayerInfo::Make(viewerName.c_str());
    WriteGameDescription(data.description, description);
    data.watchFlags = 1;
    NetRegisterCallback(kEventGameCreated, &OnGameCreated, 0, kLiveRecord);
    NetRegisterCallback(kEventGameCreated, &OnGameCreated, 0, kObserverRecord);
    if (NetConnect(net_names::kProviderLoop, data)) return true;
    NetUnregisterCallback(kEventGameCreated, &OnGameCreated, kLiveRecord);
    NetUnregisterCallback(kEventGameCreated, &OnGameCreated, kObserverRecord);
    return false;
}

bool JoinGame(const TypeCode provider, const JoinedGameRequest& request) {
    TraceStep("JoinGame");
    BeginStart(false);
    NetConnectData data;
    data.player = JoinRequestRecordOf(request.playerName.c_str(), request.joinValue);
    data.address = request.address;
    data.port = request.port;
    NetRegisterCallback(kEventGameJoined, &OnGameJoined, 0, kLiveRecord);
    if (NetConnect(provider, data)) return true;
    NetUnregisterCallback(kEventGameJoined, &OnGameJoined, kLiveRecord);
    return false;
}

namespace {
// A recording of an older build names no host; the watched game takes the recorded player's name.
bool ReadRecordedEntry(const GameEntry& entry, const PathOrigin origin, GameDescription& out) {
    const char* const player = NetGetPlayerName(NetGetLocalPlayer(kLiveRecord), kLiveRecord);
    if (!ReadGameEntry(entry, out) || out.hostName[0] != '\0' || player == nullptr || player[0] == '\0')
        return false;
    SetDescriptionText(out.hostName, player);
    GameEntry named;
    WriteGameDescription(named, out);
    return ParseGameDescription(out, named, origin) == 1;
}
}  // namespace

bool StartGameByProvider(const GameEntry& entry, std::uint8_t /*player*/, std::uint8_t /*secondByte*/,
                         const int record, std::uint32_t mode, const bool /*announce*/, const bool apply) {
    TraceStep("StartGameByProvider");
    GameDescription description;
    // Only a peer's entry must keep its paths inside the game's folders.
    const PathOrigin origin = NetIsRemoteGame() ? PathOrigin::kRemote : PathOrigin::kLocal;
    bool valid = ParseGameDescription(description, entry, origin) == 1;
    // What the live record of a watched game is given back: the host filled in, the observer bit.
    bool rewrite = false;
    if (!valid && record == kLiveRecord && NetGetActiveRecord() == kObserverRecord)
        valid = rewrite = ReadRecordedEntry(entry, origin, description);
    if (valid) mode = ChooseStartMode(description, mode, NetGetProvider());
    NetRegisterCallback(kEventGameLeft, &OnGameLeft, 0, record);
    if (!valid) {
        LogMessage("game start: the game's description cannot start a game", 5);
        LeaveActiveRecord(kLeaveFailed);
        return false;
    }
    if (record == kObserverRecord && mode != kModeSavedGame) {
        // The watched game starts on the live record from the observer record's stream.
        NetSetObserverView((description.extraBits & kObserverViewBit) != 0);
    } else if (record == kLiveRecord) {
        if (NetGetActiveRecord() == kObserverRecord && NetGetObserverSwitch()) {
            description.extraBits |= kObserverSwitchBit;
            rewrite = true;
        }
        if (rewrite) {
            GameEntry written;
            WriteGameDescription(written, description);
            NetSetGameDescription(written, kLiveRecord);
        }
        if (GameSetupModel* const model = GetSetupModel()) {
            model->Publish();
        } else {
            CreateSetupModel(kLiveRecord, mode);
        }
        if (apply) valid = ApplyGameDescriptionToGame(description);
    }
    if (!valid) {
        LeaveActiveRecord(kLeaveFailed);
        return false;
    }
    NetRegisterCallback(kEventPlayerJoined, &OnPlayerJoinedGame, 0, record);
    NetRegisterCallback(kEventPlayerLeft, &OnPlayerLeftGame, 0, record);
    NetRegisterCallback(kEventGameLaunch, &OnGameLaunch, 0, record);
    return true;
}

bool ApplyGameDescriptionToGame(const GameDescription& description) {
    StartState& state = State();
    const std::string path = description.mapPath.data();
    NetSetGameSpeed(std::min<std::uint32_t>(description.speedIndex, kMaxSpeedIndex));
    if ((description.gameFlags & kGameFlagSavedGame) != 0) return OpenSavedGame(description);
    // The map already taken for this game stays: a map confirmed ready is the map applied first.
    if (state.descriptionPath == path && (!state.gameOpen || GetGame() != nullptr)) return true;
    CloseGame();
    if (GetCachedMapInfo(path.c_str(), nullptr, nullptr, nullptr, nullptr) == 0) return false;
    // Opened at the launch (OpenStartedGame), while the loading screen shows.
    state.mapPath = path;
    state.descriptionPath = path;
    return true;
}

bool OpenStartedGame() {
    StartState& state = State();
    if (state.gameOpen) return GetGame() != nullptr;
    if (state.mapPath.empty() || GameStartPort::Get().OpenGame(state.mapPath.c_str()) == nullptr)
        return false;
    state.gameOpen = true;
    return true;
}

bool PrepareGameFromSetup(const std::uint32_t mode) {
    std::uint16_t length = 0;
    std::array<std::uint8_t, 128> blob{};
    SetupSlotList list;
    if (!NetGetSetupBlob(length, blob, kLiveRecord) ||
        !ReadSetupSlotList(std::span(blob).first(length), list))
        return false;
    Game* const game = GetGame();
    if (game == nullptr) return false;
    // The game opens at the launch: what its description set up reaches it here. A saved game's
    // seats are taken again even when its description does not read.
    GameSetupSettings& settings = game->SetupSettings();
    GameDescription description;
    if (GetCurrentGameDescription(description)) {
        ApplyDescriptionToSettings(description, settings);
    } else if (mode != kModeSavedGame) {
        return false;
    }
    if (!ApplySetupSlotsToGame(*game, list, mode, kLiveRecord)) return false;
    // A saved game's players keep their alliances and names, and its random streams go on from
    // where they were saved.
    if (mode == kModeSavedGame) return true;
    MapInfo info;
    std::vector<tessera::MapPlayer> mapPlayers;
    std::vector<MapForce> forces;
    if (GetCachedMapInfo(State().mapPath.c_str(), &info, &mapPlayers, &forces, nullptr) == 0) return false;
    const bool fixedAlliances = (info.flags & kMapFlagFixedAlliances) != 0;
    if (fixedAlliances) settings.flags |= kSettingAlliancesFixed;
    ApplyTeamAlliances(*game, forces, fixedAlliances);
    SeatRescuablePlayers(*game, mapPlayers);
    // A map that fixes its players' settings names them too.
    if (settings.flags & kSettingPlayersFixed) NamePlayersByMap(*game, mapPlayers);
    SeedGameRandom(GameSeedOf(settings.flags, list.seed));
    return true;
}

namespace {

// The map players the list's records stand for; false when the list was made for another map.
bool MapTableOfList(const SetupSlotList& list, const char* mapPath,
                    std::array<std::uint32_t, kMaxSetupSlots>& table) {
    std::uint32_t count = 0;
    std::uint32_t total = 0;
    GetOpenPlayerSlots(ReadMapPlayers(mapPath), true, table, count, total);
    return list.mapPlayerCount == count && list.records.size() <= total && list.records.size() >= count;
}

// The computer players' name of the definition strings, the same on every participant.
std::string ComputerPlayerName() {
    char name[kPlayerNameLimit + 1];
    if (GetDefinitionString(kComputerPlayerNameString, name, sizeof name) == 0) name[0] = '\0';
    return name;
}

std::string LiveNameOfSlot(const std::uint8_t slot, const int record) {
    const char* const name = NetGetPlayerName(NetGetPlayerOfSlot(slot, record), record);
    return name != nullptr ? name : "";
}

// The game-state half of the setup, the same on every participant and in a replay: who plays
// and how, in which colour, race, team and name.
void ApplySlotsToPlayers(Game& game, const SetupSlotList& list,
                         const std::array<std::uint32_t, kMaxSetupSlots>& table,
                         const SlotNameLookup& nameOfSlot) {
    std::vector<Player*> keptAside;
    for (std::size_t k = 0; k < list.records.size(); ++k) {
        const SetupSlotRecord& r = list.records[k];
        Player* const player = game.GetPlayer(static_cast<int>(table[k]));
        if (player == nullptr) continue;
        // An observer's place sets no team of its own.
        player->SetTeam(r.controller == kControllerObserverPlace ? kNoTeam : r.team);
        if (r.state != kSlotOccupied) {
            player->SetName("");
            continue;
        }
        player->SetController(r.controller == kControllerHuman ? Controller::kUser : Controller::kComputer);
        player->SetPlayingState(PlayingState::kPlaying);
        // A record without a colour leaves the player its number's.
        if (r.colour < kMaxSetupSlots) player->SetColour(r.colour);
        player->SetRace(r.race);
        player->SetName(r.controller == kControllerHuman      ? nameOfSlot(r.playerId)
                        : r.controller == kControllerComputer ? ComputerPlayerName()
                                                              : std::string());
        if (r.team == kNoTeam) keptAside.push_back(player);
    }
    for (auto it = keptAside.rbegin(); it != keptAside.rend(); ++it) (*it)->SetObserver(true);
}

}  // namespace

void ApplyTeamAlliances(Game& game, const std::vector<MapForce>& forces, const bool fixedAlliances) {
    std::array<StartingPlayer, kMaxSetupSlots> players;
    for (int p = 0; p < kMaxSetupSlots; ++p) {
        const Player& player = *game.GetPlayer(p);
        players[static_cast<std::size_t>(p)] = {player.IsPlaying(), player.Team()};
    }
    std::vector<std::uint32_t> forceFlags;
    for (const MapForce& force : forces) forceFlags.push_back(force.flags);
    const TeamAlliances alliances = AlliancesOfTeams(players, forceFlags, fixedAlliances);
    const std::pair<Alliance, const std::array<std::uint16_t, kMaxSetupSlots>*> kinds[] = {
        {Alliance::kFriendly, &alliances.allied},
        {Alliance::kSharedVision, &alliances.sharedVision},
        {Alliance::kSharedControl, &alliances.sharedControl},
    };
    for (const auto& [kind, masks] : kinds) {
        for (int p = 0; p < kMaxSetupSlots; ++p) {
            for (int other = 0; other < kMaxSetupSlots; ++other) {
                if ((*masks)[static_cast<std::size_t>(p)] & (1u << other))
                    game.GetPlayer(p)->SetAlliance(kind, other, true);
            }
        }
    }
}

void NamePlayersByMap(Game& game, const std::vector<tessera::MapPlayer>& mapPlayers) {
    for (const tessera::MapPlayer& entry : mapPlayers) {
        Player* const player =
            entry.number >= 0 && entry.number < kMaxSetupSlots ? game.GetPlayer(entry.number) : nullptr;
        if (player != nullptr && player->IsPlaying())
            player->SetName(std::string_view(entry.name, strnlen(entry.name, sizeof entry.name)));
    }
}

bool ApplySetupSlotsToGame(Game& game, const SetupSlotList& list, const std::uint32_t mode,
                           const int record) {
    std::array<std::uint32_t, kMaxSetupSlots> table;
    if (!MapTableOfList(list, State().mapPath.c_str(), table)) return false;
    ApplyListFlagsToSettings(list.flags, game.SetupSettings());
    // A saved game's players keep their saved state: only the seats are taken again, and their
    // names too unless the map named the players at the start (those names are the saved ones).
    const bool namedByMap = (game.SetupSettings().flags & kSettingPlayersFixed) != 0;
    const SlotNameLookup nameOfSlot = [record](const std::uint8_t slot) {
        return LiveNameOfSlot(slot, record);
    };
    if (mode != kModeSavedGame) ApplySlotsToPlayers(game, list, table, nameOfSlot);
    // The seats: each human's network slot plays its map player.
    const std::uint8_t local = NetGetLocalPlayer(record);
    for (std::size_t k = 0; k < list.records.size(); ++k) {
        const SetupSlotRecord& r = list.records[k];
        if (r.state != kSlotOccupied || r.controller != kControllerHuman) continue;
        const int p = static_cast<int>(table[k]);
        const std::uint8_t reference = NetGetPlayerOfSlot(r.playerId, record);
        if (reference == local) game.SetLocalPlayerIndex(static_cast<std::uint16_t>(p));
        NetAssignPlayerIndex(reference, static_cast<std::uint8_t>(p), record);
        game.GetPlayer(p)->SetSlotId(r.playerId);
        if (mode == kModeSavedGame && !namedByMap) game.GetPlayer(p)->SetName(nameOfSlot(r.playerId));
    }
    return true;
}

bool GetCurrentGameDescription(GameDescription& out) {
    GameEntry entry;
    if (!NetGetGameDescription(entry, NetGetActiveRecord())) return false;
    const PathOrigin origin = NetIsRemoteGame() ? PathOrigin::kRemote : PathOrigin::kLocal;
    return ParseGameDescription(out, entry, origin) == 1;
}

bool SetGameMapPath(const char* const path) {
    GameDescription description;
    if (path == nullptr || !GetCurrentGameDescription(description)) return false;
    SetDescriptionText(description.mapPath, path);
    GameEntry entry;
    WriteGameDescription(entry, description);
    return NetSetGameDescription(entry, NetGetActiveRecord());
}

MapPlayers ReadMapPlayers(const char* const descriptionPath) {
    // A saved game's players are those of the map it was saved on.
    const std::string mapPath = MapOfGamePath(descriptionPath);
    MapPlayers map;
    for (MapPlayer& p : map.players) p.controller = kNotAPlayer;
    std::vector<tessera::MapPlayer> players;
    std::vector<MapForce> forces;
    if (mapPath.empty() || GetCachedMapInfo(mapPath.c_str(), nullptr, &players, &forces, nullptr) == 0)
        return map;
    for (const tessera::MapPlayer& player : players) {
        if (player.number < 0 || player.number >= kMaxSetupSlots) continue;
        MapPlayer& p = map.players[static_cast<std::size_t>(player.number)];
        p.controller = player.type == kMapTypeUser       ? kControllerHuman
                       : player.type == kMapTypeComputer ? kControllerComputer
                                                         : kNotAPlayer;
        p.colour = static_cast<std::uint8_t>(player.number);
        p.race = RaceOfMapRace(player.race);
        p.team = 0;
        for (std::size_t f = 0; f < forces.size() && f < kNoTeam; ++f) {
            if (forces[f].playerMask & (1u << player.number)) {
                p.team = static_cast<std::uint8_t>(f);
                break;
            }
        }
    }
    return map;
}

void LeaveProviderGame(const std::uint32_t reason) {
    State().leaving = true;
    // Leaving loses a game not decided yet, before the session reports the game's outcome.
    if (Game* const game = GetGame(); game != nullptr && State().launched && !State().replay)
        EndPlayerGame(*game, game->LocalPlayerIndex());
    LeaveActiveRecord(reason);
}

bool IsProviderGameRunning() {
    return State().launched;
}

bool IsProviderGameLoading() {
    const StartState& state = State();
    return state.launching && state.gameOpen && !state.launched;
}

const std::string& ProviderGameMapPath() {
    return State().mapPath;
}

void EndProgramIfGameStartFails() {
    State().endProgramIfStartFails = true;
}

void EndLaunchedGameInterface() {
    State().gameInterface.reset();
}

void ResetProviderGameStart() {
    State().endProgramIfStartFails = false;
    State().refusedStartText.clear();
    for (const int record : {kLiveRecord, kObserverRecord}) {
        UnregisterRoadHandlers(record);
        NetUnregisterCallback(kEventGameCreated, &OnGameCreated, record);
        NetUnregisterCallback(kEventGameJoined, &OnGameJoined, record);
        NetUnregisterCallback(kEventGameLaunched, &OnGameLaunched, record);
    }
    ReleaseSetupModel();
    CloseGame();
    BeginStart(false);
    // The viewer's switches were for the replay that ended.
    NetSetReplaySwitches(false, false, false);
    NetSetObserverView(false);
}

bool IsProviderGameReplay() {
    return State().replay;
}

bool IsProviderReplayRunning() {
    return State().replay && State().launched;
}

const CommandHandlerRegistrar& SessionCommandHandlers() {
    class SessionRegistrar final : public CommandHandlerRegistrar {
      public:
        void Register(const std::uint8_t actionId, const platform::objects::EventHandlerFn handler,
                      const std::int32_t argument, const int record) const override {
            RegisterCommandHandler(actionId, handler, argument, record);
        }
        void Unregister(const std::uint8_t actionId, const platform::objects::EventHandlerFn handler,
                        const int record) const override {
            UnregisterCommandHandler(actionId, handler, record);
        }
    };
    static const SessionRegistrar registrar;
    return registrar;
}

}  // namespace tessera::frontend
