#pragma once
// Every game, single-player included, starts through the network session: a screen asks the
// provider to create or join a game, and the handlers here answer the session's events. The
// game-created (or joined) event makes the setup model and applies the game's description to a
// new game on its map; the launch event turns the setup slots into the game's players; the
// launched event hands over to the in-game interface; the left event ends the game and brings
// the front end back.
//
// What a running game needs from the layers above the front end (the services every running
// game installs) comes in through GameStartPort, which the program installs at start-up.

#include <cstdint>
#include <functional>
#include <span>
#include <string>
#include <vector>

#include "base/port.h"
#include "base/type_code.h"
#include "ui/frontend/screen_manager.h"
#include "ui/frontend/setup/game_description.h"
#include "ui/frontend/setup/game_setup_model.h"
#include "ui/frontend/setup/setup_slot_list.h"

namespace tessera {
class CommandHandlerRegistrar;
class Game;
struct MapForce;
struct MapPlayer;
}

namespace tessera::frontend {

// The defaults open no game, so nothing starts.
class GameStartServices {
  public:
    virtual ~GameStartServices() = default;
    // Installs a running game's services and starts a new game on the map; null (everything
    // taken back) when the map cannot be opened.
    virtual Game* OpenGame(const char* /*mapPath*/) { return nullptr; }
    // The new game is set up (its players seated, its streams seeded): what starts with it (the
    // map's script); false stops the start. Not called for a saved game, which brings its own.
    virtual bool GameSetUp(Game& /*game*/) { return true; }
    // The game runs: what follows it from here on (its sound events).
    virtual void GameLaunched(Game& /*game*/) {}
    // Takes back what OpenGame installed and ends the game.
    virtual void CloseGame() {}
    // As OpenGame, for the game saved in the parts on its map.
    virtual Game* OpenSavedGame(const char* /*mapPath*/, std::span<const std::uint8_t> /*body*/) {
        return nullptr;
    }
    // Ends the running game and hosts the saved game of the file on this machine.
    virtual bool StartSavedGame(const char* /*savePath*/) { return false; }
    // Ends the running game and plays the replay file back in its place; false when it cannot.
    virtual bool StartReplay(const char* /*replayPath*/) { return false; }
    // Ends the replay that StartReplay started.
    virtual void EndReplay() {}
};
using GameStartPort = Port<GameStartServices>;

// Handed to the return row when the host had no place for this player and his game never ran:
// the screen he joined from may open as he left it.
class RefusedJoinTransfer final : public ScreenTransfer {};
// Brings the front end back to its return row for a player the host had no place for, with a
// RefusedJoinTransfer for that row.
void ReturnToFrontEndAfterRefusal(ScreenManager& screens);

// What a host asks for.
struct HostedGameRequest {
    std::string name;
    std::string password;
    std::string mapPath;
    std::uint32_t playerCount = kMaxSetupSlots;
    std::uint32_t gameFlags = 1;
    std::uint8_t speed = kMaxSpeedIndex;
    std::uint32_t settings = 0;
    std::string hostName;
    bool firstSwitch = false;
    bool secondSwitch = false;
    bool privateGame = false;
    // The seat the host takes in a saved game (its session info names it).
    std::uint8_t hostSlot = 0;
    // Where a network provider listens (0: a port of the system's choice).
    std::uint16_t port = 0;
    // A network host announces the game on this UDP port of the local network (0: not at all).
    std::uint16_t discoveryPort = 0;
};

// What a joining player asks for: the host's numeric address and port, and the join value of a
// saved game (the seat this player takes again; 0 for any other game).
struct JoinedGameRequest {
    std::string playerName;
    std::string address;
    std::uint16_t port = 0;
    std::uint32_t joinValue = 0;
};

// The description of a hosted game, written into the entry: the map's checksum and facts come
// from the map file; a saved game's (request.mapPath names its file) from the file's setup, with
// the file's short path as the map path. False when the map or the saved game cannot be read.
bool BuildHostedGameDescription(const HostedGameRequest& request, GameEntry& entry);
// Ends the running game and hosts the saved game of the file (the startSavedGame hook); false
// without the hook or when it cannot start.
bool StartSavedGameByHooks(const char* savePath);
// Plays the replay file back (the startReplay hook); false without the hook or when it cannot.
bool StartReplayByHooks(const char* replayPath);
// Ends the replay being played back (the endReplay hook); nothing without the hook.
void EndReplayByHooks();
// Hosts the game on the provider: the game-created handler is registered, then the provider
// connects with the game's entry (a loopback game is created by its connect). False when the
// description cannot be built or the provider cannot start.
bool HostGame(TypeCode provider, const HostedGameRequest& request);

// A game the online service made (created or joined through its connection): the session
// starts it as HostGame's or JoinGame's would, once the provider's game transport reports it.
void ExpectServiceGameStart(bool host);
// The wait of ExpectServiceGameStart given up (the service refused the game).
void ForgetServiceGameStart();

// Watches the replay that the session has opened, on the loopback provider: its game is hosted
// as a replay (on the observer record, whose stream then starts the recorded game on the live
// record by the road of every game). The viewer's second replay switch shows every player's
// vision. False when the entry does not read or the provider cannot start.
bool HostReplayGame(const GameEntry& recorded, const std::string& viewerName);

// Joins the game hosted at the address: the game-joined handler is registered, then the provider
// connects; the game starts on the host's map once the host reports it. False when the provider
// cannot start.
bool JoinGame(TypeCode provider, const JoinedGameRequest& request);

// The created or joined game starts on the record in the mode (which the entry may change; see
// ChooseStartMode). An entry that does not read leaves the game with reason 7.
bool StartGameByProvider(const GameEntry& entry, std::uint8_t player, std::uint8_t secondByte, int record,
                         std::uint32_t mode, bool announce, bool apply);

// The game takes the description's map and speed (a new map opens at the launch, see
// OpenStartedGame); for a saved game's description the saved game opens on its map. False when
// the map does not read or the saved game does not load.
bool ApplyGameDescriptionToGame(const GameDescription& description);
// The game on the map taken for it opens (nothing when it is open): false when it cannot.
bool OpenStartedGame();
// The setup slots of record 0 become the game's players: false when the list does not read or
// does not fit the map.
bool PrepareGameFromSetup(std::uint32_t mode);
// The definition string that names every computer player.
inline constexpr const char kComputerPlayerNameString[] = "ComputerPlayerName";

// The list's records become the map players' controllers, seats, teams, colours, races and names,
// and its flags the game's teams-fixed and players-fixed settings; the players of team 12 become
// observers.
bool ApplySetupSlotsToGame(Game& game, const SetupSlotList& list, std::uint32_t mode, int record);
// The players that play on one team ally (AlliancesOfTeams: by the forces' flags when the map
// fixes the alliances), both ways.
void ApplyTeamAlliances(Game& game, const std::vector<MapForce>& forces, bool fixedAlliances);
// The players that play take the names of the map's player entries.
void NamePlayersByMap(Game& game, const std::vector<::tessera::MapPlayer>& mapPlayers);
// The description of the game being started: from the active record's entry. False when it
// does not read.
bool GetCurrentGameDescription(GameDescription& out);
// The game being started plays the map: its path goes into the active record's entry. False
// when the entry does not read.
bool SetGameMapPath(const char* path);
// The map's players as the setup sees them: controller by the map's player type, team by the
// first force that holds the player, colour by number, race by the map's race.
// A saved game's path gives the players of the map it was saved on.
MapPlayers ReadMapPlayers(const char* mapPath);

// The game being started is the command line's: when its launch fails (its map refused, its
// players not seated) the program ends with a failed start (the error log says why) instead of
// telling the player in the front end. Until the game runs or the start is reset.
void EndProgramIfGameStartFails();
// Leaves the running or starting game with the reason; the left event then ends it.
void LeaveProviderGame(std::uint32_t reason);
// A game started here is running (launched and not yet left).
bool IsProviderGameRunning();
// A replay started here is being watched (launched and not yet left).
bool IsProviderReplayRunning();
// The game being started or played is a replay.
bool IsProviderGameReplay();
// A game started here is open on its map and waits for its loading screen to let it run.
bool IsProviderGameLoading();
// The map of the game started here; empty without one.
const std::string& ProviderGameMapPath();

// The launched game's interface ends now; the game runs on without one until it closes (the
// program's stop, before its game goes).
void EndLaunchedGameInterface();

// The network session's command registration, which a started game's command handlers go to.
const CommandHandlerRegistrar& SessionCommandHandlers();

// Forgets every handler registration, the current game's state and the replay switches (the end of
// a game, tests and shut-down).
void ResetProviderGameStart();

}  // namespace tessera::frontend
