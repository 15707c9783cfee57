/*
 * Hosts or joins a TCP game named on the command line and follows it through session callbacks.
 * The host counts participants as they join and asks for the start when enough are in; a joining
 * player waits for a failed connect or the host's answer. State() carries the wanted player count
 * and the host's address from the starting call to the callbacks. Callbacks are registered before
 * the game is hosted or joined, and StopWatching removes them once the outcome is known.
 */
#include "entry/command_line_network_game.h"

#include <cstdlib>
#include <string>

#include "net/net_names.h"
#include "net/net_session.h"
#include "net/session_message.h"
#include "platform/app/command_line.h"
#include "platform/support/debug_log.h"
#include "ui/frontend/lan/lan_game_list_screen.h"
#include "ui/frontend/saves/saved_game_file.h"
#include "ui/frontend/saves/saved_game_road.h"
#include "ui/frontend/setup/game_description.h"
#include "ui/frontend/start/provider_game_start.h"

namespace tessera {
namespace {

namespace app = platform::app;
namespace support = platform::support;
using platform::objects::Event;

constexpr const char* kHostPlayerName = "Host";
constexpr const char* kGuestPlayerName = "Guest";
constexpr std::uint32_t kDefaultPlayers = 2;
constexpr std::uint32_t kEventConnectFailed = 0x40090064;  // message 1
constexpr std::uint32_t kEventGameJoined = 0x40090078;     // message 21
constexpr std::uint32_t kEventPlayerJoined = 0x40090079;   // message 22

// Filled before the callbacks are registered, since they read it after the starting call has
// returned. Each run begins with a fresh one.
struct NetworkStart {
    std::uint32_t players = kDefaultPlayers;
    std::string host;  // address and port, for the messages
};

NetworkStart& State() {
    static NetworkStart state;
    return state;
}

// Declared ahead because StopWatching names these handlers and they call it in turn, directly or
// through GiveUpJoin.
int OnPlayerJoined(std::int32_t, Event*);
int OnConnectFailed(std::int32_t, Event*);
int OnJoinAnswered(std::int32_t, Event*);

// Removes the handlers of both roles, so a caller need not know whether this machine hosts or
// joins.
void StopWatching() {
    NetUnregisterCallback(kEventPlayerJoined, &OnPlayerJoined, kGameRecord);
    NetUnregisterCallback(kEventConnectFailed, &OnConnectFailed, kGameRecord);
    NetUnregisterCallback(kEventGameJoined, &OnJoinAnswered, kGameRecord);
}

// Registered before the game's setup is made, so this runs before the setup seats the newcomer;
// the provider sends the start only at its next update, after the setup as it then stands.
int OnPlayerJoined(std::int32_t, Event*) {
    const std::uint32_t count = NetGetPlayerCount(kGameRecord);
    support::DebugLog(support::LogLevel::kInfo, "network game: %u of %u players have joined", count,
                      State().players);
    // With the default of 2 players, a count of 1 keeps waiting and a count of 2 goes on to the
    // start.
    if (count < State().players) return 0;
    // The handler goes before the start is requested, so a later join cannot request it a second
    // time.
    StopWatching();
    NetStartActiveRecordRequest(kGameRecord);
    return 1;
}

// Ends a join that failed after it had begun. The handlers go first, so nothing that happens
// during the two resets is taken for another answer to this join.
void GiveUpJoin() {
    StopWatching();
    frontend::ResetProviderGameStart();
    NetResetProvider();
}

int OnConnectFailed(std::int32_t, Event*) {
    support::DebugLog(support::LogLevel::kError, "network game: the host at %s cannot be reached",
                      State().host.c_str());
    GiveUpJoin();
    return 1;
}

// Only a SessionMessage with the value 1 means the player was let in. Any other value, or an event
// of another type, is treated as a refusal.
int OnJoinAnswered(std::int32_t, Event* event) {
    const auto* const message = dynamic_cast<const SessionMessage*>(event);
    if (message != nullptr && message->value == 1) {
        support::DebugLog(support::LogLevel::kInfo,
                          "network game: joined the game at %s; waiting for its start", State().host.c_str());
        // The answer settles the join, so watching ends here, but the provider and the front end's
        // game start stay in place for the host's start.
        StopWatching();
        return 0;
    }
    support::DebugLog(support::LogLevel::kError,
                      "network game: the host at %s does not let this player join (another build, another "
                      "password, or its game has begun)",
                      State().host.c_str());
    GiveUpJoin();
    return 0;
}

// Serves both roles: the host's own port, and the port handed to SplitJoinAddress along with the
// address to join.
int PortOption() {
    const char* const port = app::GetCommandLineValue(app::kValuePort);
    return port != nullptr ? std::atoi(port) : app::kDefaultGamePort;
}

// True means that hosting has begun, not that the game has started; the start comes later from
// OnPlayerJoined. The player count is stored first because that handler compares against it.
bool HostNetworkGame(const char* const map) {
    NetworkStart& state = State();
    const char* const players = app::GetCommandLineValue(app::kValuePlayers);
    state.players = players != nullptr ? static_cast<std::uint32_t>(std::atoi(players)) : kDefaultPlayers;
    // Joining players open the map from their own data by the name the host gives.
    if (!frontend::IsAcceptedRemotePath(map)) {
        support::DebugLog(support::LogLevel::kError,
                          "network game: the map %s is not named under the data folder's maps (maps\\NAME), "
                          "so joining players could not find it",
                          map);
        return false;
    }
    frontend::HostedGameRequest request;
    request.name = kHostPlayerName;
    request.hostName = kHostPlayerName;
    request.mapPath = map;
    request.port = static_cast<std::uint16_t>(PortOption());
    // The game shows in the local network's game lists too.
    request.discoveryPort = LanDiscoveryPort();
    NetRegisterCallback(kEventPlayerJoined, &OnPlayerJoined, 0, kGameRecord);
    if (!frontend::HostGame(net_names::kProviderTcp, request)) {
        support::DebugLog(
            support::LogLevel::kError,
            "network game: the map %s cannot be hosted on port %u (a missing map, or a port in use)", map,
            unsigned{request.port});
        // A game that could not be hosted leaves no handler behind.
        StopWatching();
        return false;
    }
    support::DebugLog(support::LogLevel::kInfo, "network game: hosting %s on port %u; waiting for %u players",
                      map, unsigned{request.port}, state.players);
    return true;
}

// The address and the saved game are checked before any handler is registered, so those early
// returns have nothing to undo. True means only that the join has begun; the host's answer arrives
// through the handlers.
bool JoinNetworkGame(const char* const where) {
    app::JoinAddress address;
    if (!app::SplitJoinAddress(where, PortOption(), address)) {
        support::DebugLog(support::LogLevel::kError, "network game: %s is no numeric address", where);
        return false;
    }
    // Built from the split address, so the messages show the port in use. Both join handlers print
    // this text, so it must be set before they are registered.
    State().host = address.address + ":" + std::to_string(address.port);
    frontend::JoinedGameRequest request;
    request.playerName = kGuestPlayerName;
    request.address = address.address;
    request.port = address.port;
    // A saved game is continued from this machine's copy, which names the seat to take again.
    if (const char* const save = app::GetCommandLineValue(app::kValueJoinSave)) {
        frontend::SavedGameFile file;
        const std::string path = frontend::ResolveSavedGamePath(save);
        // An empty path means the name led to no saved game. The path is tested first, so the
        // header is read only when there is a file to try.
        if (path.empty() || file.ReadHeader(path.c_str()) != 1) {
            support::DebugLog(support::LogLevel::kError, "network game: the saved game %s cannot be read",
                              save);
            return false;
        }
        // Without a saved game on the command line, the request keeps its default join value.
        request.joinValue = file.networkStartValue();
    }
    // Both outcomes are watched before JoinGame is called, so neither can be missed if it arrives
    // during the call.
    NetRegisterCallback(kEventConnectFailed, &OnConnectFailed, 0, kGameRecord);
    NetRegisterCallback(kEventGameJoined, &OnJoinAnswered, 0, kGameRecord);
    if (!frontend::JoinGame(net_names::kProviderTcp, request)) {
        support::DebugLog(support::LogLevel::kError, "network game: the game at %s cannot be joined",
                          State().host.c_str());
        StopWatching();
        return false;
    }
    support::DebugLog(support::LogLevel::kInfo, "network game: joining the game at %s", State().host.c_str());
    return true;
}

}  // namespace

// Handlers and state of an earlier run are cleared first, so a repeated call starts afresh. When
// both a map to host and an address to join are given, hosting wins.
bool RunCommandLineNetworkGame() {
    StopWatching();
    State() = NetworkStart{};
    if (const char* const map = app::GetCommandLineValue(app::kValueHostGame)) return HostNetworkGame(map);
    if (const char* const where = app::GetCommandLineValue(app::kValueJoinGame))
        return JoinNetworkGame(where);
    // Naming no network game counts as success, so the caller can go on with its other ways to
    // start.
    return true;
}

}  // namespace tessera
