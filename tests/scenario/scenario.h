#pragma once
// A scenario: what a class's test plays in a game started as the program starts one. Its rows
// are data: the units made before the first step, the commands the local player sends through
// the session at given steps, and what must hold at given steps. RunScenario (scenario_runner.h)
// plays it, checks every expectation at the end of its step and, when the scenario names a save
// step, saves the game there, loads it again and checks that the loaded game goes on exactly as
// the game that went on.
//
//   const Scenario duel{
//       .name = "a footman walks to an archer and fights it",
//       .units = {{.name = "footman", .type = "kfot", .at = {-300, 0}},
//                 {.name = "archer", .type = "karc", .owner = 1, .at = {300, 0}}},
//       .commands = {{.step = 1, .select = {"footman"}, .order = kAttackOrder, .target = "archer"}},
//       .expectations = {{.step = Seconds(8), .unit = "archer", .life = AtMost(200)}},
//       .steps = Seconds(10),
//       .saveAt = Seconds(4),
//   };
//
// A step is one simulation step: the session's clock fires kStepsPerSlice of them in each slice
// of 25 ms, each worth kStepMs of game time.

#include <cstdint>
#include <limits>
#include <optional>
#include <string>
#include <variant>
#include <vector>

#include "base/real.h"
#include "net/net_session.h"
#include "object/command_payload.h"
#include "sim/units/orders/order_commands.h"
#include "sim/units/orders/order_id.h"

namespace tessera::scenario {

using Step = std::int32_t;

// The steps of a span of game time.
constexpr Step Seconds(const double seconds) {
    return static_cast<Step>(seconds * 1000.0 / kStepMs + 0.5);
}

struct Point {
    Real x = 0;
    Real y = 0;
};

// A unit of the scenario, made for its owner before the first step.
struct UnitRow {
    // How the other rows name it.
    std::string name{};
    const char* type = "";
    std::int32_t owner = 0;
    Point at{};
    // Ability ids, each made from its ability data row and added to the unit.
    std::vector<const char*> abilities{};
    // Item types, each made and given into the unit's inventory.
    std::vector<const char*> items{};
    // Class codes, each made as it is and attached to the unit without a data row: an ability
    // joins its list, a buff joins it for classBuffSeconds, and any other object (an effect, a
    // missile) is made and left to the world.
    std::vector<const char*> classes{};
    Real classBuffSeconds = 30;
    // Unit flag bits set on the unit as it is made, before its abilities come; with
    // Unit::kFlagComputerControlled its abilities are switched on as a computer player's are.
    std::uint32_t unitFlags = 0;
    // The life it starts with, when not its whole life (a damaged structure, say).
    std::optional<Real> life{};
    // A computer seat's unit that stands guard where it is made, as the map's own units do: the
    // computer player takes it as it takes them at the start, and not as a trained unit that
    // walks to its group.
    bool standsGuard = false;
};

// A unit the game makes while it plays (a structure a worker puts up, a trained unit): the other
// rows name it once it exists, as the first live unit of the type and owner, in handle order, that
// the table does not name yet.
struct MadeRow {
    std::string name{};
    const char* type = "";
    std::int32_t owner = 0;
};

// An item lying on the ground before the first step; a command's target may name it (a pick-up).
struct GroundItemRow {
    std::string name{};
    const char* type = "";
    Point at{};
};

// A player's gold and lumber in whole units, set as the game starts.
struct ResourceRow {
    std::int32_t player = 0;
    std::int32_t gold = 0;
    std::int32_t lumber = 0;
};

// A command of the local player (player 0), sent through the session when the game has played
// its step. With `select` the units become the selection first; an order then goes to the
// selection: at the target unit (or ground item) when one is named, else at the point when one is
// given, else without a target.
struct CommandRow {
    Step step = 0;
    std::vector<std::string> select{};
    OrderId order = 0;
    std::string target{};
    std::optional<Point> point{};
    CommandFlags flags = command_flags::kWholeSelection;
};

// A unit handed to another player when the game has played its step, as a map's script hands
// one over: the game's change of owner, the unit taking the new owner's colour.
struct HandRow {
    Step step = 0;
    std::string unit{};
    std::int32_t owner = 0;
};

// Closed ranges of values.
struct Range {
    Real low = -std::numeric_limits<Real>::infinity();
    Real high = std::numeric_limits<Real>::infinity();
    bool Holds(const Real value) const { return value >= low && value <= high; }
};
constexpr Range Exactly(const Real value, const Real tolerance = Real(0.001)) {
    return {value - tolerance, value + tolerance};
}
constexpr Range AtMost(const Real value) {
    return {-std::numeric_limits<Real>::infinity(), value};
}
constexpr Range AtLeast(const Real value) {
    return {value, std::numeric_limits<Real>::infinity()};
}
constexpr Range Between(const Real low, const Real high) {
    return {low, high};
}

// Within radius of a point.
struct Area {
    Point centre{};
    Real radius = 1;
};
constexpr Area Near(const Real x, const Real y, const Real radius) {
    return {{x, y}, radius};
}

// A kind of record of the simulation's event queue, by its place in the list: EventOf<Record>()
// (scenario_event_kinds.h, which only the tests that count records include, so a new record
// rebuilds only them).
using EventKind = std::size_t;
const char* EventName(EventKind kind);

// Records of the kind (about the row's unit, when it names one) appended in the steps after
// `since`, up to and including the row's step: how many.
struct EventCount {
    EventKind kind = std::variant_npos;
    Step since = 0;
    Range count = AtLeast(1);
};

// How many live objects of a class (its subclasses included) the world holds.
struct LiveAgents {
    const char* code = "";
    Range count = AtLeast(1);
};

// What must hold at the end of a step. The checks a row sets are made; a row names a unit for the
// unit's checks and a player for the player's.
struct ExpectRow {
    Step step = 0;
    std::string unit{};
    std::int32_t player = -1;
    std::optional<bool> alive{};
    // Whether the unit is still in the game at all, dead or alive (a corpse is; a removed unit not).
    std::optional<bool> present{};
    std::optional<Range> life{};
    std::optional<Range> mana{};
    std::optional<Range> armor{};
    // The rates at which the unit's life and mana change, per second.
    std::optional<Range> lifeRate{};
    std::optional<Range> manaRate{};
    // The damage bonus of the unit's first weapon (0 without an attack).
    std::optional<Range> damageBonus{};
    // The base speed of the unit's move ability (0 without one).
    std::optional<Range> moveSpeed{};
    // A hero's level and its strength total (a unit that is no hero: its type's level and 0).
    std::optional<Range> level{};
    std::optional<Range> strength{};
    // A hero's agility and intelligence totals and experience (0 for a unit that is no hero).
    std::optional<Range> agility{};
    std::optional<Range> intelligence{};
    std::optional<Range> experience{};
    // The base damage of the unit's first weapon (0 without an attack), its life and mana maxima.
    std::optional<Range> baseDamage{};
    std::optional<Range> maxLife{};
    std::optional<Range> maxMana{};
    std::optional<Area> position{};
    // Buffs or abilities by their data code, carried by the unit (on the unit or its items).
    std::vector<const char*> carries{};
    std::vector<const char*> lacks{};
    // Toggled abilities by their data code, carried by the unit and switched on, or switched off.
    std::vector<const char*> switchedOn{};
    std::vector<const char*> switchedOff{};
    // Players for whom the unit is detected, and players for whom it is not.
    std::vector<std::int32_t> detectedFor{};
    std::vector<std::int32_t> undetectedFor{};
    // Whether the unit is faded (in its timed state: unseen by whoever does not detect it).
    std::optional<bool> faded{};
    // The current order (order_ids::kNone for none).
    std::optional<OrderId> order{};
    std::optional<std::int32_t> owner{};
    // The unit's type code (a unit that changed its form is of the other type).
    const char* type = nullptr;
    // The player's resources in whole units (the game keeps them ten times over).
    std::optional<Range> gold{};
    std::optional<Range> lumber{};
    std::optional<EventCount> events{};
    std::optional<LiveAgents> live{};
    // Points of the map whose ground is blighted, and points whose ground is not.
    std::vector<Point> blighted{};
    std::vector<Point> unblighted{};
};

struct Scenario {
    std::string name{};
    // The map's seats as it sets them: its computer seats are taken by computer players.
    bool mapSeats = false;
    // The seats whose computer players let their units take the items that come near them.
    std::vector<std::int32_t> seatsTakingItems{};
    std::vector<UnitRow> units{};
    std::vector<MadeRow> made{};
    std::vector<GroundItemRow> groundItems{};
    std::vector<ResourceRow> resources{};
    std::vector<CommandRow> commands{};
    std::vector<HandRow> handovers{};
    std::vector<ExpectRow> expectations{};
    // The game plays this many steps.
    Step steps = 0;
    // When above 0: the game is saved at the first slice that ends at or after this step, goes on
    // to the end, and is then loaded and played to the end again; both must be the same game.
    Step saveAt = 0;
    // How often the state is compared between the two (and at the last step).
    Step compareEvery = Seconds(1);
};

}  // namespace tessera::scenario
