// The sight pass of one simulation step on the demo map with 3,000 units of twelve players, each
// walking 300 units a second (7.5 a step) in a direction of its own and turning at the map's edge:
// every unit's sight word is brought up to date and its circle stamped again where it entered
// another cell, then every unit's seen mask follows. The same pass over units that stand still
// shows the cost of the walk over the units alone; the whole simulation step (first clock, sight
// stamps, ghost pass, seen masks) over the walking units shows what a step costs a running game.
// Reported per step and per unit.
//
// The step's cost follows how many ghosts stand in the world, so the whole-step cases start each
// run from a world made anew (map, game and units) and take a fixed number of steps; the outcome
// counter is a checksum of the saved object world and the game's state hash, the same in every
// run and every process, which must not change when the step is made faster.
//
// The range watches: 100 of the walking units each watch 800 world units around them, and each
// step of the first clock (where the engine evaluates them) reports who came within range; the
// outcome counter sums up the bodies each watch holds in range at the end. The same course with
// no watch shows what the walk and the first clock cost alone.

#include <benchmark/benchmark.h>

#include <cstdint>
#include <string>
#include <vector>

#include "base/crc32.h"
#include "demo_game.h"
#include "entry/game_classes.h"
#include "game/game.h"
#include "object/agent_link.h"
#include "object/classes/agent_class_table.h"
#include "object/handle_table.h"
#include "object/object_creation.h"
#include "object/object_save.h"
#include "object/type_registry.h"
#include "object/watcher_ref.h"
#include "pathing/path_body.h"
#include "pathing/watcher_objects.h"
#include "platform/objects/event_dispatch.h"
#include "platform/objects/memory_stream.h"
#include "platform/objects/ref_object.h"
#include "shared_fixture.h"
#include "sim/units/core/simulation_step.h"
#include "sim/units/core/unit.h"
#include "sim/units/sight/unit_sight.h"
#include "sim/units/widgets/widget_ghost.h"
#include "world/map/world_map_load.h"

namespace tessera {
namespace {

constexpr int kUnits = 3000;
constexpr Real kStep = 7.5f;
// Steps of one run of a whole-step case: ten seconds of game time.
constexpr int kCourseSteps = 400;
constexpr int kRangeWatches = 100;
constexpr Real kWatchRange = 800.0f;

class SightBench {
  public:
    SightBench() {
        if (!data_.ok() || !BindGameClasses()) return;
        ok_ = MakeWorld();
    }
    ~SightBench() { TakeDownWorld(); }
    SightBench(const SightBench&) = delete;
    SightBench& operator=(const SightBench&) = delete;
    bool ok() const { return ok_; }

    // A world made anew: the map loaded again, a new game, every unit at its first place and
    // heading, no ghost. Only a new world is the same input again: handles, the game clock and the
    // random streams of the last run cannot be put back.
    void Restart() {
        TakeDownWorld();
        ok_ = MakeWorld();
    }

    // The checksum of the saved object world (every unit's masks, every ghost and its handle)
    // together with the game's state hash.
    static double Outcome() {
        platform::objects::MemoryStream objects;
        SaveObjectModel(objects);
        std::uint32_t crc = GetGame()->StateHash();
        TableCrc32(objects.Data(), objects.Length(), crc);
        return static_cast<double>(crc);
    }
    // Range watches around the first units, reporting to an agent of their own; Unwatch ends them.
    bool WatchRanges(const int count) {
        listener_ = CreateAgent(kAgentCode);
        if (listener_ == nullptr) return false;
        for (int i = 0; i < count; ++i) {
            platform::objects::RefPtr<ListenerRef> watch;
            if (walkers_[static_cast<std::size_t>(i)].unit->position.CreatePositionListenerRef(
                    watch, 0, nullptr, listener_, kWatchRange, 0) == nullptr)
                return false;
            watches_.push_back(watch);
        }
        return true;
    }
    void Unwatch() {
        for (const platform::objects::RefPtr<ListenerRef>& watch : watches_) watch->UnregisterAll();
        watches_.clear();
        if (listener_ != nullptr) RemoveAgent(listener_);
        listener_ = nullptr;
    }
    // A checksum of the bodies in range of each watch.
    double InRange() const {
        std::uint32_t sum = 2166136261u;
        for (const platform::objects::RefPtr<ListenerRef>& watch : watches_) {
            const ListenerObject* const object = watch->Object();
            if (object == nullptr) continue;
            for (const ObjectHandle handle : object->inRange)
                sum = (sum ^ static_cast<std::uint32_t>(handle.index)) * 16777619u;
        }
        return static_cast<double>(sum);
    }

    static double GhostCount() {
        int count = 0;
        ForEachAgentOfType(
            kWidgetGhostCode,
            [](Agent*, void* n) {
                ++*static_cast<int*>(n);
                return 1;
            },
            &count, true);
        return count;
    }

    // Every unit takes one step, turning back at the map's edge.
    void Walk() {
        for (Walker& w : walkers_) {
            Vector3 p = w.unit->position.GetPosition();
            if (p.x + w.dx < minX_ || p.x + w.dx > maxX_) w.dx = -w.dx;
            if (p.y + w.dy < minY_ || p.y + w.dy > maxY_) w.dy = -w.dy;
            w.unit->position.SetPosition({p.x + w.dx, p.y + w.dy});
        }
    }

  private:
    bool MakeWorld() {
        CreateTypeRegistry();
        RegisterAgentClasses();
        if (WorldLoadMap(bench::DemoMapPath().c_str(), 0, 0, 1) != 1 || StartGame() == nullptr) return false;
        const TypeRegistry& registry = *GetTypeRegistry();
        minX_ = registry.mapMinX;
        minY_ = registry.mapMinY;
        maxX_ = registry.mapMaxX;
        maxY_ = registry.mapMaxY;
        walkers_.clear();
        for (int i = 0; i < kUnits; ++i) {
            auto* const unit = dynamic_cast<Unit*>(CreateAgent(kUnitCode));
            if (unit == nullptr) return false;
            unit->ownerIndex = i % 12;
            unit->position.SetFromBody(CreatePathBody(*registry.Engine(), GetAgentLink(unit), true));
            const Real fx = static_cast<Real>((i * 7919) % 1000) / 1000.0f;
            const Real fy = static_cast<Real>((i * 104729) % 1000) / 1000.0f;
            const Vector2 start{minX_ + (maxX_ - minX_) * fx, minY_ + (maxY_ - minY_) * fy};
            unit->position.SetPosition(start);
            unit->sightValue.Create(unit, static_cast<Real>(800 + 100 * (i % 7)), 0, -1e30f, 1e30f);
            const int direction = i % 8;
            Walker walker{unit, kStep * static_cast<Real>(direction % 3 - 1),
                          kStep * static_cast<Real>((direction / 3) % 3 - 1)};
            if (walker.dx == 0 && walker.dy == 0) walker.dx = kStep;
            walkers_.push_back(walker);
        }
        RunSightPass();
        return true;
    }
    void TakeDownWorld() {
        Unwatch();
        walkers_.clear();
        EndGame();
        DestroyTypeRegistry();
        platform::objects::DestroySubscriptionTable();
        WorldUnloadMap();
    }

    struct Walker {
        Unit* unit;
        Real dx;
        Real dy;
    };
    bench::DemoData data_;
    bool ok_ = false;
    Real minX_ = 0, minY_ = 0, maxX_ = 0, maxY_ = 0;
    std::vector<Walker> walkers_;
    Agent* listener_ = nullptr;
    std::vector<platform::objects::RefPtr<ListenerRef>> watches_;
};

SightBench& Bench() {
    return bench::SharedFixture<SightBench>();
}

void BM_SightPassMovingUnits(benchmark::State& state) {
    if (!Bench().ok()) {
        state.SkipWithError("the demo map did not load from " TESSERA_DATA_DIR);
        return;
    }
    for (auto _ : state) {
        Bench().Walk();
        RunSightPass();
    }
    state.SetItemsProcessed(state.iterations() * kUnits);
}
BENCHMARK(BM_SightPassMovingUnits)->Unit(benchmark::kMicrosecond);

void BM_SightPassStandingUnits(benchmark::State& state) {
    if (!Bench().ok()) {
        state.SkipWithError("the demo map did not load from " TESSERA_DATA_DIR);
        return;
    }
    for (auto _ : state) RunSightPass();
    state.SetItemsProcessed(state.iterations() * kUnits);
}
BENCHMARK(BM_SightPassStandingUnits)->Unit(benchmark::kMicrosecond);

void BM_SimulationStepMovingUnits(benchmark::State& state) {
    if (!Bench().ok()) {
        state.SkipWithError("the demo map did not load from " TESSERA_DATA_DIR);
        return;
    }
    Bench().Restart();
    if (!Bench().ok()) {
        state.SkipWithError("the demo map did not load again");
        return;
    }
    for (auto _ : state) {
        Bench().Walk();
        StepSimulation(0.005f);
    }
    state.SetItemsProcessed(state.iterations() * kUnits);
    state.counters["ghosts"] = SightBench::GhostCount();
    state.counters["outcome"] = SightBench::Outcome();
}
BENCHMARK(BM_SimulationStepMovingUnits)->Unit(benchmark::kMicrosecond)->Iterations(kCourseSteps);

void BM_RangeWatchesMovingUnits(benchmark::State& state) {
    if (!Bench().ok()) {
        state.SkipWithError("the demo map did not load from " TESSERA_DATA_DIR);
        return;
    }
    const auto watches = static_cast<int>(state.range(0));
    Bench().Restart();
    if (!Bench().ok()) {
        state.SkipWithError("the demo map did not load again");
        return;
    }
    if (!Bench().WatchRanges(watches)) {
        Bench().Unwatch();
        state.SkipWithError("no range watch could be made");
        return;
    }
    for (auto _ : state) {
        Bench().Walk();
        AdvanceFirstClock(0.025f);
    }
    state.SetItemsProcessed(state.iterations() * watches);
    state.counters["outcome"] = Bench().InRange();
    Bench().Unwatch();
}
// Without watches: what the walk and the first clock cost alone.
BENCHMARK(BM_RangeWatchesMovingUnits)
    ->Unit(benchmark::kMicrosecond)
    ->Iterations(kCourseSteps)
    ->Arg(0)
    ->Arg(kRangeWatches);

}  // namespace
}  // namespace tessera
