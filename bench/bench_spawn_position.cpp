// The building placement test as the building cursor, the computer players and the build
// abilities ask it: a 4 x 4 cell building tested at points of a 128 x 128 cell map (4,096 world
// units a side) among 2,000 units of two players, an item and a destructable for every ten units,
// and 200 remembered buildings (ghosts). The world's test (blockers collected) and the local
// preview (fog and ghosts read). Reports tests per second.

#include <benchmark/benchmark.h>

#include "bench_footprint_world.h"

#include <cstdint>
#include <random>
#include <vector>

#include "object/agent_link.h"
#include "object/classes/agent_class_table.h"
#include "object/handle_table.h"
#include "object/map_rect.h"
#include "object/moving_point_ref.h"
#include "object/object_creation.h"
#include "object/type_registry.h"
#include "objectdata/type_ui_records.h"
#include "pathing/path_body.h"
#include "pathing/world_engine.h"
#include "platform/objects/event_dispatch.h"
#include "sim/units/core/unit.h"
#include "sim/units/placement/spawn_position.h"
#include "sim/units/placement/unit_footprint.h"
#include "sim/units/search/unit_search.h"
#include "sim/units/search/widget_search.h"
#include "sim/units/types/unit_classes.h"
#include "sim/units/widgets/widget_ghost.h"

namespace tessera {
namespace {

constexpr Real kMapSize = bench::kFootprintWorldSize;
constexpr TypeCode kBuilding = CodeFromString("hbar");

// The base class takes the building's code and its 4 x 4 size and is constructed first, so this
// class only has to populate the world and choose the points to test.
class World : public bench::FootprintWorld {
  public:
    World() : FootprintWorld(kBuilding, 4, 4, 0x2) {
        // With a fixed seed, both benchmarks build the same crowd and test the same points, so
        // their results can be compared.
        std::mt19937 random(4242);
        // Coordinates stay 64 units inside the map's edges, between 64 and 4,032 on a 4,096 map.
        std::uniform_real_distribution<float> where(64, kMapSize - 64);
        for (int i = 0; i < 2000; ++i) {
            auto* const unit = static_cast<Unit*>(CreateAgent(kUnitCode));
            unit->ownerIndex = i % 2;
            Stand(*unit, unit->position, where(random), where(random));
            // Rounds 0, 10, 20 up to 1990 go on, which gives 200 items, 200 destructables and 200
            // ghosts. These rounds are even, so every ghost is made from a unit with ownerIndex 0.
            if (i % 10 != 0) continue;
            for (const TypeCode code : {kItemCode, kDestructableCode}) {
                auto* const widget = static_cast<Widget*>(CreateAgent(code));
                Stand(*widget, *widget->PositionPoint(), where(random), where(random));
            }
            auto* const ghost = static_cast<WidgetGhost*>(CreateAgent(kWidgetGhostCode));
            InitWidgetGhost(*ghost, *unit, {where(random), where(random), 0}, 0x1);
            // Set after InitWidgetGhost, which was handed a plain unit, so that the ghost stands
            // for a building of the tested type.
            ghost->typeCode = kBuilding;
            ghost->kindValue = WidgetGhost::kStructureKind;
        }
        // Drawn last from the same generator: a change to the number of things placed above also
        // moves the tested points.
        for (int i = 0; i < 64; ++i) points_.push_back({where(random), where(random)});
    }
    // Runs before the base class's destructor, so the search pools are released ahead of whatever
    // that one takes down.
    ~World() {
        ReleaseUnitSearchPool();
        ReleaseWidgetSearchPool();
    }
    World(const World&) = delete;
    World& operator=(const World&) = delete;

    // Wraps around, so a caller may count up without limit: index 70 gives point 6 of the 64.
    const Vector2& Point(const std::size_t i) const { return points_[i % points_.size()]; }

  private:
    static void Stand(Agent& agent, MovingPointRef& position, const Real x, const Real y) {
        position.SetFromBody(CreatePathBody(*GetTypeRegistry()->Engine(), GetAgentLink(&agent), true));
        position.SetRadius(16);
        position.SetPosition({x, y});
    }

    std::vector<Vector2> points_;
};

void RunTests(benchmark::State& state, const SpawnPositionTest& test) {
    World world;
    std::size_t i = 0;
    std::int64_t accepted = 0;
    for (auto _ : state) {
        // A copy for each test, so the stored points stay the same whatever the call does with its
        // coordinates.
        Vector2 at = world.Point(i++);
        const OrderCheckStatus answer = FindSpawnPosition(kBuilding, at.x, at.y, test);
        accepted += answer == placement_status::kAccepted ? 1 : 0;
        benchmark::DoNotOptimize(answer);
    }
    state.SetItemsProcessed(state.iterations());
    // Averaged over the iterations, this is the share of tests accepted: 16 of 64 points would
    // show as 0.25.
    state.counters["accepted"] =
        benchmark::Counter(static_cast<double>(accepted), benchmark::Counter::kAvgIterations);
}

void BM_SpawnPositionWorldTest(benchmark::State& state) {
    SpawnPositionTest test;
    test.player = 0;
    test.collectBlockers = true;
    RunTests(state, test);
}
BENCHMARK(BM_SpawnPositionWorldTest);

void BM_SpawnPositionLocalPreview(benchmark::State& state) {
    SpawnPositionTest test;
    test.authoritative = false;
    test.fogAware = true;
    test.player = 0;
    test.hideUnseen = true;
    test.collectBlockers = true;
    RunTests(state, test);
}
BENCHMARK(BM_SpawnPositionLocalPreview);

}  // namespace
}  // namespace tessera
