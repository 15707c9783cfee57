/*
 * Sets up a small fight in the demo game, steps it slice by slice and prints figures that two
 * lock-step participants can compare. The handles, clocks and order log live in file-level
 * variables, so one process holds one fight. OpenFightData comes first, then LoadFightMap, then
 * PlaceFighters once the game has players. StepFight moves the simulation and its clock together,
 * the two print functions only read, and EndFight takes it all down. PlaceComputerTown is an
 * optional addition whose hooks EndFight removes only if they were installed.
 */
#include "session_peer_fight.h"

#include <cstring>
#include <string>

#include "base/game_constants.h"
#include "base/game_text.h"
#include "entry/computer_player_hooks.h"
#include "entry/game_classes.h"
#include "entry/layer_hooks.h"
#include "game/game.h"
#include "game/player.h"
#include "object/classes/agent_class_table.h"
#include "object/handle_table.h"
#include "object/type_registry.h"
#include "objectdata/data_table_singletons.h"
#include "platform/support/archives.h"
#include "sim/units/core/simulation_step.h"
#include "sim/units/core/unit.h"
#include "sim/units/events/unit_events.h"
#include "sim/units/lifecycle/unit_creation.h"
#include "sim/units/orders/order.h"
#include "world/map/world_map_load.h"

namespace tessera::testing {

namespace {

platform::support::ArchiveHandle gArchive = 0;
// Handles rather than pointers: a footman that has died and left the game resolves to null instead
// of dangling.
ObjectHandle gFighters[2]{};
std::uint32_t gElapsedMs = 0;
// Zero stands for "nobody has died yet".
std::uint32_t gFirstDeathMs = 0;

constexpr std::int32_t kComputerPlayer = 2;
constexpr std::int32_t kNeutralPassive = 15;

// One FNV-1a round for each of the four bytes, lowest byte first. The result depends on the order
// of the calls, so both participants must mix the same values in the same sequence.
void Mix(std::uint32_t& digest, const std::uint32_t value) {
    for (int shift = 0; shift < 32; shift += 8) digest = (digest ^ ((value >> shift) & 0xFF)) * 16777619u;
}

// The orders the computer's units start, folded into one digest.
class ComputerOrders final : public UnitEventObserver {
  public:
    void OnUnitEvent(Unit& unit, const std::uint32_t code, const UnitEventFields& fields) override {
        // Events of other owners are dropped, as are the computer's own events that do not start
        // an order.
        if (unit.ownerIndex != kComputerPlayer ||
            (code != unit_event::kOrder && code != unit_event::kPointOrder &&
             code != unit_event::kTargetOrder))
            return;
        // Null when the handle no longer resolves or names something that is not an order; such an
        // event is neither counted nor mixed.
        const auto* const order = dynamic_cast<const Order*>(ResolveHandle(fields.third));
        if (order == nullptr) return;
        ++count;
        // StepFight advances this clock after the simulation step, so an order carries the time
        // its step began: with slices of 50 ms, an order from the third step mixes 100.
        Mix(digest, gElapsedMs);
        Mix(digest, unit.Handle().index);
        Mix(digest, order->orderId);
        if (const auto* const point = dynamic_cast<const PointOrder*>(order)) {
            Mix(digest, static_cast<std::uint32_t>(point->x.Value()));
            Mix(digest, static_cast<std::uint32_t>(point->y.Value()));
        }
        // Tested apart from the point cast, so an order that matched both classes would add its
        // point and its target.
        if (const auto* const targeted = dynamic_cast<const TargetOrder*>(order))
            Mix(digest, targeted->target.Handle().index);
    }
    std::uint32_t count = 0;
    std::uint32_t digest = 2166136261u;
};

ComputerOrders gComputerOrders;
bool gComputerPlaced = false;

bool Make(const std::int32_t owner, const char* const type, Real x, Real y) {
    Real facing = 0;
    return CreateUnit(owner, CodeFromString(type), x, y, facing,
                      kCreateCountFinished | kCreateUseSupply | kCreateProvideSupply, 0, 0) != nullptr;
}

const Unit* Fighter(const int i) {
    return static_cast<const Unit*>(ResolveHandle(gFighters[i]));
}

bool Alive(const int i) {
    const Unit* const unit = Fighter(i);
    return unit != nullptr && !unit->IsDead();
}

// The exact bits of the life value, since a rounded decimal could hide a small drift between
// participants. A footman that is gone gives -1, printed as bf800000.
std::uint32_t LifeBits(const int i) {
    const Unit* const unit = Fighter(i);
    const float life = unit != nullptr ? unit->GetLife() : -1.0f;
    std::uint32_t bits = 0;
    std::memcpy(&bits, &life, sizeof bits);
    return bits;
}

}  // namespace

// Stops at the first step that fails and leaves the earlier ones in place; undoing them is left to
// EndFight.
bool OpenFightData(const char* dataFolder) {
    if (!platform::support::OpenArchive((std::string(dataFolder) + "/base").c_str(), 0, 0, &gArchive))
        return false;
    if (LoadGameConstants() <= 0) return false;
    LoadStringTable();
    InstallObjectDataTables();
    if (!BindGameClasses()) return false;
    CreateTypeRegistry();
    RegisterAgentClasses();
    InstallGameHooks();
    return true;
}

bool LoadFightMap(const char* dataFolder) {
    const std::string map = std::string(dataFolder) + "/maps/demo.tmap";
    return WorldLoadMap(map.c_str(), 0, 0, 1) == 1;
}

bool PlaceFighters() {
    Real facing = 0;
    // The index is both the owner and the slot in gFighters: player 0 stands at x 0, player 1 at x
    // 60.
    for (int i = 0; i < 2; ++i) {
        Real x = 60.0f * static_cast<Real>(i);
        Real y = 0;
        Unit* const unit = CreateUnit(i, CodeFromString("kfot"), x, y, facing, 0, 0, 0);
        if (unit == nullptr) return false;
        gFighters[i] = unit->Handle();
    }
    return true;
}

void StepFight(const std::uint32_t sliceMs) {
    // The simulation takes seconds: a slice of 50 ms becomes 0.05.
    StepSimulation(static_cast<Real>(sliceMs) / 1000.0f);
    gElapsedMs += sliceMs;
    // Latched once, at the end of the slice in which either footman is found dead or gone; later
    // deaths leave it alone.
    if (gFirstDeathMs == 0 && (!Alive(0) || !Alive(1))) gFirstDeathMs = gElapsedMs;
}

void PrintFight(std::FILE* out) {
    std::fprintf(out, "fight=%08x/%08x died=%u\n", LifeBits(0), LifeBits(1), gFirstDeathMs);
}

bool PlaceComputerTown(const char* const dataFolder) {
    Game* const game = GetGame();
    // The seat is looked up before anything is installed, so a game without this player fails with
    // nothing to undo.
    Player* const seat = game != nullptr ? game->GetPlayer(kComputerPlayer) : nullptr;
    if (seat == nullptr) return false;
    const std::string map = std::string(dataFolder) + "/maps/demo.tmap";
    InstallComputerPlayerHooks(map.c_str());
    // Set before the first unit is made, so EndFight removes the hooks even when a placement below
    // fails.
    gComputerPlaced = true;
    // The south-west corner of the map, away from the footmen's fight in the middle.
    const Real x = -2400.0f, y = -2400.0f;
    // The mine lies 600 south of the hall, and the five laborers stand in a row halfway between
    // them, from x -2650 to -2170.
    if (!Make(kNeutralPassive, "ngol", x, y - 600.0f) || !Make(kComputerPlayer, "khal", x, y)) return false;
    for (int i = 0; i < 5; ++i)
        if (!Make(kComputerPlayer, "kwkr", x - 250.0f + 120.0f * static_cast<Real>(i), y - 300.0f))
            return false;
    for (int i = 0; i < 2; ++i)
        if (!Make(kComputerPlayer, "kfot", x - 60.0f + 120.0f * static_cast<Real>(i), y + 300.0f))
            return false;
    seat->SetController(Controller::kComputer);
    seat->SetPlayingState(PlayingState::kPlaying);
    // Observed before the computer starts, so that orders given during the start are counted too.
    AddUnitEventObserver(&gComputerOrders);
    StartGameComputerPlayers(*game);
    return true;
}

void PrintComputer(std::FILE* out) {
    std::uint32_t places = 2166136261u;
    std::uint32_t units = 0;
    // Positions are mixed in the order the units are collected, so equal digests need the same
    // units in the same sequence.
    for (const Unit* const unit : CollectAgentsOfType<Unit>(kUnitCode, true)) {
        if (unit->ownerIndex != kComputerPlayer) continue;
        ++units;
        const Vector3 at = unit->position.GetPosition();
        Mix(places, static_cast<std::uint32_t>(at.x));
        Mix(places, static_cast<std::uint32_t>(at.y));
    }
    std::fprintf(out, "computer orders=%u digest=%08x units=%u places=%08x\n", gComputerOrders.count,
                 gComputerOrders.digest, units, places);
}

void EndFight() {
    // The computer goes first, while the world and its units are still loaded; the type registry
    // goes only after the map is unloaded.
    if (gComputerPlaced) {
        RemoveUnitEventObserver(&gComputerOrders);
        EndGameComputerPlayers();
        RemoveComputerPlayerHooks();
        gComputerPlaced = false;
    }
    WorldUnloadMap();
    RemoveGameHooks();
    DestroyTypeRegistry();
    ReleaseGameConstants();
    if (gArchive != 0) platform::support::CloseArchive(gArchive);
}

}  // namespace tessera::testing
