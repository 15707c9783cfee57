#include "entry/game_start.h"

#include <string>

#include "base/game_constants.h"
#include "base/game_utilities.h"
#include "base/step_trace.h"
#include "entry/computer_player_hooks.h"
#include "entry/interface_events.h"
#include "entry/layer_hooks.h"
#include "entry/preplaced_units.h"
#include "game/game.h"
#include "game/game_map_start.h"
#include "game/player.h"
#include "mapscript/map_script_start.h"
#include "model/emitter_manager.h"
#include "net/net_names.h"
#include "net/net_session.h"
#include "platform/support/debug_log.h"
#include "sim/units/orders/order_commands.h"
#include "ui/frontend/frontend_names.h"
#include "ui/frontend/replays/replay_watch.h"
#include "ui/frontend/saves/saved_game_road.h"
#include "ui/frontend/setup/game_description.h"
#include "ui/frontend/start/provider_game_start.h"
#include "ui/game/menu/game_menu_services.h"
#include "ui/game/menu/saved_game_body.h"
#include "world/map/world_map_load.h"

namespace tessera {
namespace {

namespace support = platform::support;

constexpr const char* kLocalPlayerName = "Player";

constexpr std::uint32_t kMaxMessagesAtLeave = 4096;
// The player leaves through the leave-game choice.
constexpr std::uint32_t kLeaveByChoice = 11;

// The loopback's word that the local player left is handled before the records are let go, with
// whatever came before it, so that nothing of this game waits in the queue for the next one (a
// leave left there would be taken for the next game's); record 0's end saves its replay.
void LeaveLoopbackRecord() {
    NetResetProvider();
    if (NetSession* const session = GetNetSession()) {
        // Bounded: a held queue gives nothing up.
        for (std::uint32_t n = 0; n < kMaxMessagesAtLeave && !session->Queue().Empty(); ++n)
            session->ProcessPending(true);
        session->ResetRecord(kGameRecord);
        session->ResetRecord(kReplayRecord);
        if (NetHasSavedReplay())
            support::DebugLog(support::LogLevel::kInfo, "game end: the replay is saved to %s",
                              session->SavedReplayPath().c_str());
    }
}

// Every player slot starts with the game's starting gold and lumber (constants in whole units).
void GiveStartingResources(Game& game) {
    const std::int32_t gold = GetGameConstInt("Limits", "StartGold");
    const std::int32_t lumber = GetGameConstInt("Limits", "StartWood");
    for (int index = 0; index < kPlayerCount; ++index) {
        if (Player* const player = game.GetPlayer(index)) {
            player->SetStat(kStatGold, gold * 10);
            player->SetStat(kStatLumber, lumber * 10);
        }
    }
}

// A new game on the map with the objects the map places; a saved game brings its own. A map with
// a script makes its objects with it, once the game is set up (StartScriptOfSetUpGame). A map
// whose objects do not read is no game: it ends before anything of it has run.
Game* OpenNewGame(const char* const mapPath) {
    Game* const game = StartGameOnMap(mapPath);
    if (game == nullptr) return nullptr;
    GiveStartingResources(*game);
    const bool refused =
        MapHasScript() ? !CheckPreplacedUnits(mapPath) : PlacePreplacedUnits(mapPath).refused;
    if (refused) {
        EndGameOnMap();
        return nullptr;
    }
    return game;
}

// The map's script runs once the players are seated and the streams seeded; one that does not
// compile stops the start.
bool StartScriptOfSetUpGame(Game& game) {
    const MapScriptStart start = StartMapScript(game);
    if (start == MapScriptStart::kStarted) LogScriptMadeUnits();
    return start != MapScriptStart::kFailed;
}

// The front end's game start opens the game on the map with the running game's services.
Game* OpenGameOnMap(const char* const mapPath) {
    InstallGameHooks();
    InstallComputerPlayerHooks(mapPath);
    Game* const game = OpenNewGame(mapPath);
    if (game != nullptr) return game;
    RemoveComputerPlayerHooks();
    RemoveGameHooks();
    WorldUnloadMap();
    return nullptr;
}

Game* OpenSavedGameOnMap(const char* const mapPath, const std::span<const std::uint8_t> body) {
    InstallGameHooks();
    InstallComputerPlayerHooks(mapPath);
    Game* const game = StartGameFromSavedBody(mapPath, body);
    if (game != nullptr) return game;
    RemoveComputerPlayerHooks();
    RemoveGameHooks();
    WorldUnloadMap();
    return nullptr;
}

bool StartSavedGame(const char* const savePath) {
    return StartHostedGame(savePath, frontend::kGameFlagSavedGame);
}

// The game runs: its view hears its events, and the in-game menus save, load and leave it (a
// replay's viewer may neither save nor load).
void LaunchGame(Game& game) {
    AttachGameViewEvents(game);
    StartGameComputerPlayers(game);
    GameMenuServicePort::Install(frontend::IsProviderGameReplay() ? frontend::ReplayMenuServices()
                                                                  : frontend::PlayedGameMenuServices());
}

void CloseGameOnMap() {
    GameMenuServicePort::TakeBack();
    EndGameComputerPlayers();
    EndGameOnMap();
    RemoveComputerPlayerHooks();
    RemoveGameHooks();
    // The effects of the world's models stop with it.
    if (EmitterManager* const emitters = FindEmitterManager()) emitters->ClearAll();
}

// The front end's game starts open games on their maps with the running game's services.
class MapGameStart final : public frontend::GameStartServices {
  public:
    Game* OpenGame(const char* const mapPath) override { return OpenGameOnMap(mapPath); }
    bool GameSetUp(Game& game) override { return StartScriptOfSetUpGame(game); }
    void GameLaunched(Game& game) override { LaunchGame(game); }
    void CloseGame() override { CloseGameOnMap(); }
    Game* OpenSavedGame(const char* const mapPath, const std::span<const std::uint8_t> body) override {
        return OpenSavedGameOnMap(mapPath, body);
    }
    bool StartSavedGame(const char* const savePath) override { return tessera::StartSavedGame(savePath); }
    bool StartReplay(const char* const replayPath) override { return StartReplayGame(replayPath); }
    void EndReplay() override { EndSinglePlayerGame(); }

    // A game started without the program's start-up (a test's) installs the game start itself
    // and takes it back when it ends; the program's stays for the menus' next game.
    bool installedForOneGame = false;
};

MapGameStart& FrontEndGameStart() {
    static MapGameStart start;
    return start;
}

// The game start the program installed at start-up, else one for this game alone.
void EnsureFrontEndGameStart() {
    if (!frontend::GameStartPort::IsDefault()) return;
    frontend::GameStartPort::Install(FrontEndGameStart());
    FrontEndGameStart().installedForOneGame = true;
}

void ReleaseOneGameStart() {
    if (!FrontEndGameStart().installedForOneGame) return;
    FrontEndGameStart().installedForOneGame = false;
    frontend::GameStartPort::TakeBack();
}

}  // namespace

bool StartSinglePlayerGame(const char* const mapPath) {
    TraceStep("StartSinglePlayerGame");
    return StartHostedGame(mapPath, 1);
}

bool StartHostedGame(const char* const mapPath, const std::uint32_t gameFlags, const std::uint32_t settings) {
    EndSinglePlayerGame();
    const char* const name = mapPath != nullptr ? mapPath : "";
    NetSession* const session = GetNetSession();
    if (session == nullptr) {
        support::DebugLog(support::LogLevel::kError, "game start: the session cannot start a game on %s",
                          name);
        return false;
    }
    EnsureFrontEndGameStart();
    // The command line's start: a fixed seed, so that the same commands play the same game.
    frontend::HostedGameRequest request;
    request.name = kLocalPlayerName;
    request.mapPath = name;
    request.settings = frontend::kSettingFixedSeed | settings;
    request.hostName = kLocalPlayerName;
    request.gameFlags = gameFlags;
    if (!frontend::HostGame(net_names::kProviderLoop, request)) {
        support::DebugLog(support::LogLevel::kError, "game start: the map %s cannot be loaded", name);
        LeaveLoopbackRecord();
        ReleaseOneGameStart();
        return false;
    }
    // Created and its map ready: the game is on its map and the setup seats the player.
    session->ProcessPending(false);
    if (session->Record(kGameRecord).State() == kRecordJoined && !frontend::ProviderGameMapPath().empty()) {
        NetStartActiveRecordRequest(kGameRecord);
        session->ProcessPending(false);
    }
    // A map's own loading text may keep the loading screen up until the player goes on.
    if (frontend::IsProviderGameRunning() || frontend::IsProviderGameLoading()) return true;
    support::DebugLog(support::LogLevel::kError,
                      GetGame() == nullptr ? "game start: the map %s cannot be loaded"
                                           : "game start: the session cannot start a game on %s",
                      name);
    LeaveLoopbackRecord();
    frontend::ResetProviderGameStart();
    ReleaseOneGameStart();
    return false;
}

bool StartReplayGame(const char* const replayPath) {
    TraceStep("StartReplayGame");
    EndSinglePlayerGame();
    const char* const path = replayPath != nullptr ? replayPath : "";
    NetSession* const session = GetNetSession();
    std::string reason = "there is no network session";
    if (session == nullptr || !NetOpenReplay(path, &reason)) {
        support::DebugLog(support::LogLevel::kError, "game start: the replay %s cannot be played: %s", path,
                          reason.c_str());
        return false;
    }
    ReplayGameInfo info;
    NetGetReplayGameInfo(info);
    frontend::GameDescription game;
    if (!frontend::ReadGameEntry(info.description, game) ||
        !frontend::IsAcceptedRemotePath(game.mapPath.data())) {
        support::DebugLog(support::LogLevel::kError,
                          "game start: the replay %s cannot be played: it names no map under maps or saves",
                          path);
        NetCloseReplay();
        return false;
    }
    if (info.head.value != kReplayHeadValue ||
        info.head.Build() != static_cast<std::uint32_t>(kBuildNumber)) {
        // Nobody to ask on the command line: it plays, and may not play as it was recorded.
        support::DebugLog(support::LogLevel::kWarning,
                          "game start: the replay %s was recorded by build %u (head %x); this is build %d",
                          path, info.head.Build(), info.head.value, kBuildNumber);
    }
    // The replay's game is hosted on the observer record; its stream starts the recorded game on
    // the live record, whose setup makes the players, names and seed as they were recorded.
    EnsureFrontEndGameStart();
    if (!frontend::HostReplayGame(info.description, kLocalPlayerName)) {
        support::DebugLog(support::LogLevel::kError, "game start: the replay %s cannot be played: %s", path,
                          "the provider cannot start it");
        LeaveLoopbackRecord();
        NetCloseReplay();
        ReleaseOneGameStart();
        return false;
    }
    session->ProcessPending(false);
    if (session->Record(kReplayRecord).State() == kRecordJoined) {
        NetStartActiveRecordRequest(kReplayRecord);
        session->ProcessPending(false);
    }
    if (frontend::IsProviderGameRunning() || frontend::IsProviderGameLoading()) return true;
    support::DebugLog(support::LogLevel::kError,
                      "game start: the replay %s cannot be played: its game does not start", path);
    LeaveLoopbackRecord();
    frontend::ResetProviderGameStart();
    ReleaseOneGameStart();
    NetCloseReplay();
    return false;
}

void EndSinglePlayerGame() {
    if (!frontend::IsProviderGameRunning()) {
        ReleaseOneGameStart();
        return;
    }
    TraceStep("EndSinglePlayerGame");
    support::DebugLog(support::LogLevel::kInfo, "game end: game time %u ms, state digest %08x, %u desyncs",
                      NetGetGameTime(), NetComputeStateDigest(), NetGetDesyncCount());
    if (const NetSession* const session = GetNetSession(); session != nullptr && NetIsRemoteGame())
        support::DebugLog(support::LogLevel::kInfo,
                          "game end: %u checksums of the other participants compared",
                          session->ComparedChecksums());
    // The session's word that the game is left ends it (the front end's game start).
    frontend::LeaveProviderGame(kLeaveByChoice);
    LeaveLoopbackRecord();
    frontend::ResetProviderGameStart();
    ReleaseOneGameStart();
}

bool IsSinglePlayerGameRunning() {
    return frontend::IsProviderGameRunning();
}

void InstallFrontEndGameStart() {
    FrontEndGameStart().installedForOneGame = false;
    frontend::GameStartPort::Install(FrontEndGameStart());
}

void RemoveFrontEndGameStart() {
    frontend::GameStartPort::TakeBack();
}

}  // namespace tessera
