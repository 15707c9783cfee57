#pragma once
// Plays scenarios (scenario.h) in a single-player game started as the program starts one
// (StartSinglePlayerGame: the loopback session, the map, the game's services), on a clock the
// runner drives one 25 ms slice at a time. Commands go through the session's command stream,
// saves and loads through the saved-game road of the in-game menus. Needs the classes bound and
// registered and the network session made with the fake time source (ScenarioTest does it).

#include <cstdint>
#include <map>
#include <optional>
#include <string>
#include <utility>
#include <vector>

#include "object/object_handle.h"
#include "scenario.h"

namespace tessera {
class Unit;
namespace platform::objects {
class Event;
}
}  // namespace tessera

namespace tessera::scenario {

// Where a game stands at the end of a step: the game object's state hash, the session's state
// digest (what peers compare), a checksum of the whole object model's saved bytes, and the dump
// of every agent in handle order.
struct Checkpoint {
    Step step = 0;
    std::uint32_t stateHash = 0;
    std::uint32_t digest = 0;
    std::uint32_t objects = 0;
    std::string dump;
};

// What two games must share. The object model's saved bytes hold the real-time clock, which a
// loaded game starts afresh (as a peer's runs on its own), so only games played on the same
// clock from their start share them.
enum class Sameness { kSimulation, kSimulationAndClock };

// The whole object model as text: every live agent in handle order, its code and handle, then
// its field dump; a unit's ends with where it stands, since its body lives in the world, outside
// its fields and every hash, and a walk that parts would otherwise go unseen.
std::string DumpAgents();

// One game under the runner. At most one runs at a time.
class ScenarioGame {
  public:
    explicit ScenarioGame(const Scenario& scenario);
    ~ScenarioGame();
    ScenarioGame(const ScenarioGame&) = delete;
    ScenarioGame& operator=(const ScenarioGame&) = delete;

    // Starts the game on the map (a path the saved game can keep: relative to the working folder)
    // and makes the scenario's units. False, with the reason reported, when it cannot.
    bool Start(const std::string& mapPath);
    // Plays slices until the step is done, sending the commands that fall due on the way.
    // False when the clock does not get there.
    bool PlayTo(Step step);
    // Saves through the menus' road; refused (false, reported) while a command sent is still on
    // its way, since a saved game does not hold the turns in flight.
    bool Save(const std::string& path);
    // Ends the game and loads the saved one through the menus' road; the scenario goes on from
    // the saved step.
    bool Load(const std::string& path);
    void End();

    Step CurrentStep() const;
    // A unit of the table, or null when it is gone (or, made by the game, not made yet).
    Unit* FindUnit(const std::string& name);
    // The checkpoints recorded so far (each step of compareEvery and the last).
    const std::vector<Checkpoint>& Checkpoints() const { return checkpoints_; }
    // The step at which each command reached the game, in the order they reached it.
    const std::vector<Step>& Deliveries() const { return deliveries_; }
    // What the event queue told since the start: each record's step, kind and the unit it is
    // about (none for a record about no unit).
    struct HeardEvent {
        Step step = 0;
        EventKind kind = 0;
        std::optional<ObjectHandle> subject{};
    };
    const std::vector<HeardEvent>& Events() const { return events_; }
    // Where the checks stand: "after the load at step N" once loaded.
    std::string Where(Step step) const;

  private:
    static int OnStep(std::int32_t, platform::objects::Event*);
    static int OnCommandDelivered(std::int32_t, platform::objects::Event*);
    void Listen(bool on);
    bool MakeUnits();
    // Whether the table names the unit, made before the start or by the game.
    bool Names(const std::string& name) const;
    // Names the unit the game made for a row of `made`, once it exists.
    void AdoptMadeUnit(const std::string& name);
    void SendDueCommands();
    bool Send(const CommandRow& row);
    // Hands over the units the rows of the step name.
    void HandOver(Step step);
    void AfterStep(Step step);
    void Check(const ExpectRow& row, Step step);
    void CheckUnit(const ExpectRow& row, const std::string& where);
    void CheckPlayer(const ExpectRow& row, const std::string& where);
    void CheckEvents(const ExpectRow& row, const std::string& where);
    void CheckLiveAgents(const LiveAgents& live, const std::string& where);

    const Scenario& scenario_;
    std::map<std::string, ObjectHandle> units_;
    std::map<std::string, ObjectHandle> groundItems_;
    std::size_t nextCommand_ = 0;
    std::uint32_t commandsSent_ = 0;
    std::uint32_t commandsDelivered_ = 0;
    Step loadedAt_ = -1;
    bool running_ = false;
    std::vector<Checkpoint> checkpoints_;
    std::vector<Step> deliveries_;
    std::vector<HeardEvent> events_;
};

// Plays the scenario to its end, checking its expectations; with a save step, saves there, plays
// on, loads and plays to the end again and compares the two at every checkpoint after the save,
// and the steps at which the commands sent after the save reached each.
// The folder holds the saved game. Returns the checkpoints of the game that went on.
std::vector<Checkpoint> RunScenario(const Scenario& scenario, const std::string& mapPath,
                                    const std::string& folder);

// Reports where two runs' checkpoints part (the first difference, with the first lines of the
// dumps that differ); true when they agree at every step both recorded.
bool ExpectSameCheckpoints(const std::vector<Checkpoint>& expected, const std::vector<Checkpoint>& actual,
                           const std::string& what, Sameness sameness);

}  // namespace tessera::scenario
