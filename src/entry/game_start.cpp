#include "entry/game_start.h"

#include "base/step_trace.h"
#include "entry/layer_hooks.h"
#include "game/game.h"
#include "game/game_map_start.h"
#include "game/player.h"
#include "net/net_names.h"
#include "net/net_session.h"
#include "platform/support/debug_log.h"
#include "sim/units/order_commands.h"
#include "ui/game/game_clock_hooks.h"
#include "ui/game/game_ui.h"
#include "world/world_map_load.h"

namespace tessera {
namespace {

namespace support = platform::support;

constexpr const char* kLocalPlayerName = "Player";
constexpr std::uint8_t kLocalPlayer = 0;
constexpr CommandHandlerRegistrar kSessionRegistrar{&RegisterCommandHandler, &UnregisterCommandHandler};

bool gRunning = false;

// The loopback road of a single-player game: connect, take the setup, start the game record.
bool RunLoopbackRecord(NetSession& session) {
    NetConnectData data;
    data.player = PlayerInfo::Make(kLocalPlayerName);
    if (!NetConnect(net_names::kProviderLoop, data)) return false;
    session.ProcessPending(false);
    if (session.Record(kGameRecord).State() != kRecordJoined) return false;
    NetStartActiveRecordRequest(kGameRecord);
    session.ProcessPending(false);
    if (session.Record(kGameRecord).State() != kRecordRunning) return false;
    return NetAssignPlayerIndex(NetGetLocalPlayer(kGameRecord), kLocalPlayer, kGameRecord);
}

// The loopback's word that the local player left arrives before the record is let go, so the
// next game starts on an idle record.
void LeaveLoopbackRecord() {
    NetResetProvider();
    if (NetSession* const session = GetNetSession()) {
        session->ProcessPending(false);
        session->ResetRecord(kGameRecord);
    }
}

void SeatLocalPlayer(Game& game) {
    game.SetLocalPlayerIndex(kLocalPlayer);
    Player* const player = game.GetPlayer(kLocalPlayer);
    player->SetSlotId(NetGetSlotOfPlayer(kLocalPlayer, kGameRecord));
    player->SetPlayingState(PlayingState::kPlaying);
}

}  // namespace

bool StartSinglePlayerGame(const char* const mapPath) {
    TraceStep("StartSinglePlayerGame");
    EndSinglePlayerGame();
    const char* const name = mapPath != nullptr ? mapPath : "";
    NetSession* const session = GetNetSession();
    if (session == nullptr || !RunLoopbackRecord(*session)) {
        support::DebugLog(support::LogLevel::kError, "game start: the session cannot start a game on %s", name);
        LeaveLoopbackRecord();
        return false;
    }
    // The services are in place before the map's placed objects become the game's.
    InstallGameHooks();
    Game* const game = StartGameOnMap(name);
    if (game == nullptr) {
        support::DebugLog(support::LogLevel::kError, "game start: the map %s cannot be loaded", name);
        RemoveGameHooks();
        LeaveLoopbackRecord();
        WorldUnloadMap();
        return false;
    }
    SeatLocalPlayer(*game);
    RegisterSelectionHandlers(kSessionRegistrar);
    RegisterGameClockCallbacks(true);
    StartGameInterface(name);
    gRunning = true;
    return true;
}

void EndSinglePlayerGame() {
    if (!gRunning) return;
    TraceStep("EndSinglePlayerGame");
    gRunning = false;
    EndGameInterface();
    RegisterGameClockCallbacks(false);
    UnregisterSelectionHandlers(kSessionRegistrar);
    RemoveGameHooks();
    LeaveLoopbackRecord();
    EndGame();
    WorldUnloadMap();
}

bool IsSinglePlayerGameRunning() {
    return gRunning;
}

}  // namespace tessera
