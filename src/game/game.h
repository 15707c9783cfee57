#pragma once
// The game object: the state of one running game that every simulation rule reads, the same on
// every machine of a lock-step game. It holds the 16 players, the game's settings word, the day
// state with its listeners and the fog grid, and the few values that belong to one machine's
// view (the local player, the target-refusal flag, the view bits), kept apart from the
// rest: they are neither saved nor hashed, and the simulation never reads them.
//
// One game exists at a time (StartGame to EndGame). Everything a game holds lives in its object,
// so a game started after another starts from the same state as the first.
//
// For the network session: GetGame() (null outside a game), the local player index,
// GetPlayer() for 0 to 15, a player's network slot id (Player::SlotId, PlayerOfSlot), whether it
// plays (Player::IsPlaying) and the in-play test that decides which commands it may send and
// whether it may pause (Player::MayAct). The session sets the players up when the game starts.

#include <array>
#include <cstdint>
#include <map>
#include <memory>

#include "base/game_context.h"
#include "base/real.h"
#include "base/type_code.h"
#include "base/vector3.h"
#include "game/day_clock.h"
#include "game/game_quests.h"
#include "game/game_random.h"
#include "game/game_scripts.h"
#include "game/game_setup_settings.h"
#include "game/handle_listeners.h"
#include "game/player.h"
#include "game/script_dialogs.h"
#include "game/tracked_handles.h"
#include "game/vision_grid.h"

namespace tessera {

class SimulationEventQueue;

namespace platform::objects {
class MemoryStream;
}

// Bits of the settings word that the rules read (IsGameSettingSet).
inline constexpr std::uint32_t kSettingFastBuild = 0x1;
inline constexpr std::uint32_t kSettingFastDecay = 0x2;
inline constexpr std::uint32_t kSettingNoEnergyCost = 0x8;
inline constexpr std::uint32_t kSettingWaiveRequirements = 0x10;
inline constexpr std::uint32_t kSettingSeeEverything = 0x20;
inline constexpr std::uint32_t kSettingNoTechTree = 0x40;
inline constexpr std::uint32_t kSettingHoldTimeOfDay = 0x80;
// Left out of the settings word's synchronisation checksum.
inline constexpr std::uint32_t kSettingUnchecked = 0x100;
inline constexpr std::uint32_t kSettingOneSidedDamage = 0x1000;

// The game's day events: sent to the day listeners when day begins (the day state becomes
// nonzero) and when night begins (it returns to 0).
inline constexpr std::uint32_t kEventDayBegins = 0xD01D5;
inline constexpr std::uint32_t kEventNightBegins = 0xD01D6;

// The first version of the saved form is 1; a load refuses 0 and versions above this. Version 2
// adds the fog grid's cells after the players, version 3 the random streams after them, version
// 4 the players' unit values and the tracked structures and destructables after the cells,
// version 5 the players' source masks and experience rates and the heroes named by type after
// those, version 6 the players' hero lists after those, version 7 the time of day after those,
// version 8 the players' names, colours, races, teams and observer flags after that, version 9
// the players' results after those, version 10 the quests and the script dialogs after those,
// version 11 the players' food listeners after those, version 12 the players' availability
// listeners after those, version 13 the players' research counts after those.
inline constexpr std::uint32_t kGameStateVersion = 13;

// Bit of a visibility query's flag word: the player sees everything (the see-everything setting
// adds it).
inline constexpr std::uint32_t kVisionFlagSeeEverything = 0x2;

class Game {
  public:
    Game();
    ~Game();
    Game(const Game&) = delete;
    Game& operator=(const Game&) = delete;

    // Players 0 to 15; null for any other index.
    Player* GetPlayer(int index);
    const Player* GetPlayer(int index) const;
    // The player whose network slot is slot; -1 when none (slot 0 names nobody).
    int PlayerOfSlot(std::uint8_t slot) const;

    // --- settings word (toggled by synchronized commands) ---
    std::uint32_t Settings() const { return state_.settings; }
    bool IsSettingSet(std::uint32_t mask) const { return (state_.settings & mask) != 0; }
    void SetSetting(std::uint32_t mask, bool on);

    // What the game was set up with (the game start fills it before the game runs).
    const GameSetupSettings& SetupSettings() const { return setupSettings_; }
    GameSetupSettings& SetupSettings() { return setupSettings_; }

    // --- day ---
    // Nonzero by day. A change between 0 and nonzero tells the day listeners.
    std::uint32_t DayState() const { return state_.dayState; }
    void SetDayState(std::uint32_t value);
    HandleListeners& DayListeners() { return state_.dayListeners; }
    // The time of day in hours (0 up to 24), on game time. A clock the data configured decides
    // the day state: crossing the dawn or the dusk hour begins the day or the night.
    const DayClock& Clock() const { return state_.dayClock; }
    Real TimeOfDay() const { return state_.dayClock.Hour(); }
    void SetTimeOfDay(Real hour);
    // A held clock keeps its hour (the hold-time-of-day setting holds it).
    void HoldTimeOfDay(bool held);
    // The simulation step's game seconds.
    void AdvanceTimeOfDay(Real seconds);
    // The day state as a configured clock says (StartGame calls it before anyone listens).
    void FollowDayClock();

    VisionGrid& Vision() { return state_.vision; }
    const VisionGrid& Vision() const { return state_.vision; }
    // Sizes the fog grid to the loaded map's terrain (open without one). StartGame calls it.
    void SizeVisionToMap();
    // Starts a sight pass of the fog grid with the players' shared vision and the ground's
    // blight; the sources follow (VisionGrid::SetSightSource), then VisionGrid::EndSightPass.
    void BeginSightPass();
    // Whether the player (0 to 15) sees the point: its fog state is visible, or the flags have
    // kVisionFlagSeeEverything.
    bool PlayerSeesPoint(int player, Real x, Real y, std::uint32_t flags = 0) const;

    // --- what is in play ---
    // The structures and destructables in play, in handle order: a structure is reported when
    // it is initialised (leaves false) and when it leaves play, a destructable when it is made
    // or restored and when it leaves play.
    void TrackStructure(ObjectHandle unit, bool leaves);
    void TrackDestructable(ObjectHandle widget, bool leaves);
    // A removed unit leaves every record of the game.
    void ForgetUnit(ObjectHandle unit);
    const TrackedHandles& Structures() const { return state_.structures; }
    const TrackedHandles& Destructables() const { return state_.destructables; }

    // The proper-name choice of a new hero of the type: how many heroes of the type the game
    // named before it (0 for the first), so that heroes of one type take the names in turn.
    std::int32_t ChooseHeroProperName(TypeCode type);

    // The map's quests and defeat conditions, and the dialogs its scripts show to players.
    GameQuests& Quests() { return state_.quests; }
    const GameQuests& Quests() const { return state_.quests; }
    ScriptDialogs& Dialogs() { return state_.dialogs; }
    const ScriptDialogs& Dialogs() const { return state_.dialogs; }

    // The map's script: its program and running copy, the threads registered with the game, the
    // script handle table and the triggers. Saved with the game in a part of its own (the host
    // of src/mapscript writes it), not in Save, since a load compiles the program first.
    GameScripts& Scripts() { return scripts_; }
    const GameScripts& Scripts() const { return scripts_; }

    // The one-way notices of the running step to the view side.
    SimulationEventQueue& Events() { return *events_; }

    // --- view state of this machine only ---
    // The player this machine plays or watches: the interface, the camera and the panels read
    // it. The simulation never does, so machines with different local players stay identical.
    std::uint16_t LocalPlayerIndex() const { return localPlayer_; }
    void SetLocalPlayerIndex(std::uint16_t index) { localPlayer_ = index; }
    // Set by an ability refusing a target with status 169; the interface clears it before it
    // asks about a target order and reads it afterwards.
    bool TargetStatus169Flag() const { return targetStatus169_; }
    void SetTargetStatus169Flag(bool on) { targetStatus169_ = on; }
    // The local view's player bits, which the local building preview tests the fog grid with.
    std::uint16_t ViewBits() const { return viewBits_; }
    void SetViewBits(std::uint16_t bits) { viewBits_ = bits; }
    // Whether this machine plays a replay, and whether the replay's view reveals everything:
    // then the local view shares every player's detection.
    void SetReplayView(bool playing, bool reveal) {
        replayPlaying_ = playing;
        replayReveal_ = reveal;
    }
    bool ReplayRevealsAll() const { return replayPlaying_ && replayReveal_; }
    bool ReplayRevealFlag() const { return replayReveal_; }

    // --- saved form ---
    // The synchronized state, version word first. The view state is not part of it.
    void Save(platform::objects::MemoryStream& stream) const;
    // Reads what Save wrote. On any bad value, count or version the stream is failed, false is
    // answered and the game keeps its previous state.
    bool Load(platform::objects::MemoryStream& stream);
    // CRC-32 of the saved form followed, in a game with a map script, by the script's saved part
    // (its globals, threads, triggers and handles): the synchronisation check compares it
    // between machines. While a script thread runs, the script's part is left out.
    std::uint32_t StateHash() const;

    // The checksums the game offers the context's synchronisation check: its settings word
    // (without kSettingUnchecked) and its state hash.
    ContextEntry& SettingsEntry() { return settingsEntry_; }
    ContextEntry& StateEntry() { return stateEntry_; }

    // --- unit types of the loaded data ---
    // One value per unit type, given when the game starts; the same data gives the same values on
    // every machine, so they are neither saved nor hashed. 0 for a type never registered.
    void RegisterUnitType(TypeCode code, std::int32_t value) { unitTypeValues_[code] = value; }
    std::int32_t RegisteredUnitTypeValue(TypeCode code) const;

    // The synchronized random streams; not part of the saved form (entry 3 of the context while
    // the game runs).
    GameRandom& Random() { return random_; }
    const GameRandom& Random() const { return random_; }

  private:
    struct SyncedState {
        SyncedState();
        std::uint32_t settings = 0;
        std::uint32_t dayState = 0;
        HandleListeners dayListeners{kEventDayBegins, kEventNightBegins};
        VisionGrid vision;
        std::array<Player, kPlayerCount> players;
        TrackedHandles structures;
        TrackedHandles destructables;
        TypeCounts heroesNamed;
        DayClock dayClock;
        GameQuests quests;
        ScriptDialogs dialogs;
    };
    template <typename Io, typename Self>
    // Answers the version of the form (the one read, for a load).
    static std::uint32_t Transfer(Io& io, Self& self);

    class SettingsChecksum : public ContextEntry {
      public:
        explicit SettingsChecksum(const Game& game) : game_(game) {}
        std::uint32_t Checksum() const override { return game_.Settings() & ~kSettingUnchecked; }

      private:
        const Game& game_;
    };
    class StateChecksum : public ContextEntry {
      public:
        explicit StateChecksum(const Game& game) : game_(game) {}
        std::uint32_t Checksum() const override { return game_.StateHash(); }

      private:
        const Game& game_;
    };

    SyncedState state_;
    GameSetupSettings setupSettings_;
    std::uint16_t localPlayer_ = 0;
    bool targetStatus169_ = false;
    std::uint16_t viewBits_ = 0;
    bool replayPlaying_ = false;
    bool replayReveal_ = false;
    SettingsChecksum settingsEntry_{*this};
    StateChecksum stateEntry_{*this};
    GameRandom random_;
    GameScripts scripts_;
    // Held apart so that the game's includers do not include every record (game/simulation_events.h).
    std::unique_ptr<SimulationEventQueue> events_;
    std::map<TypeCode, std::int32_t> unitTypeValues_;
};

// The running game, or null.
Game* GetGame();
// Ends any running game and starts a new one in its first state; it takes the game context's
// settings, game-state and random-stream entries while it runs. Null, with no game running and
// no entry taken, when the game (and with it its random streams) cannot be allocated.
Game* StartGame();
// Ends the running game (nothing without one).
void EndGame();
// Counts the games started in this process: caches of the rules that must be read again for
// each game compare it with the value they were filled under.
std::uint32_t GameStartSerial();

// The services the rules call on the running game; without a game they answer false or 0 and
// change nothing.
bool IsGameSettingSet(std::uint32_t mask);
void SetGameSetting(std::uint32_t mask, bool on);
bool TargetStatus169Flag();
void SetTargetStatus169Flag(bool on);
// The day state word: nonzero by day.
std::uint32_t GameDaySetWord();
// Registers the listener for the day and night events of the running game (on), or removes it;
// each event's value is its own code.
void ListenForDayAndNight(ObjectHandle listener, bool on);

// Visibility of points for a player, with a query's flag word; the see-everything setting adds
// kVisionFlagSeeEverything. The kind is the caller's; points answer the same for every kind.
bool PlayerSeesPoint2(int player, Real x, Real y, std::uint32_t flags, std::int32_t kind);
bool PlayerSeesPoint3(int player, const Vector3& point, std::uint32_t flags, std::int32_t kind);
// The same for this machine's local player: for what only the local view shows, never for the
// simulation.
bool LocalPlayerSeesPoint(const Vector3& point, std::uint32_t flags, std::int32_t kind);
// The players who see the point (0 without a game).
std::uint16_t GetPlayersSeeingPoint(Real x, Real y);

}  // namespace tessera
