// The footprint under a structure being placed, as the placement mode updates it on each move of
// the pointer: a 3 x 5 cell footprint moved along a row of points of a 128 x 128 cell map, its
// texture invalidated and its cells coloured by the ground under each (the open-ground path that
// tests every cell), and the refused spot that fills every cell at once. Reports updates per second.

#include <benchmark/benchmark.h>

#include <cstdint>
#include <vector>

#include "object/classes/agent_class_table.h"
#include "object/map_rect.h"
#include "object/type_registry.h"
#include "objectdata/type_ui_records.h"
#include "platform/objects/event_dispatch.h"
#include "sim/units/core/unit_classes.h"
#include "sim/units/core/unit_footprint.h"
#include "ui/game/placement/placement_footprint.h"

namespace tessera {
namespace {

constexpr Real kMapSize = 4096;
constexpr TypeCode kBuilding = CodeFromString("kbar");

class World {
  public:
    World() {
        const ClassBindingList lists[] = {UnitClassBindings()};
        BindAgentClasses(lists);
        CreateTypeRegistry();
        RegisterAgentClasses();
        ReadPathMap({0, 0, kMapSize, kMapSize}, nullptr, 0.49f, 1);
        TypeUIRecord* const record = GetTypeUIRecord(kBuilding);
        record->pathingFootprint = platform::objects::RefPtr<UnitFootprint>(
            new UnitFootprint(3, 5, std::vector<std::uint8_t>(15, 0x2 | 0x8)));
        record->forbiddenPathMask = 0x8;
    }
    ~World() {
        DestroyTypeRegistry();
        DestroyTypeUIRecords();
        platform::objects::DestroySubscriptionTable();
    }
};

void RunUpdates(benchmark::State& state, const bool valid) {
    World world;
    PlacementFootprint footprint({kMapSize / 2, kMapSize / 2, 0}, kBuilding, {}, 0);
    footprint.SetValid(valid);
    float x = 256;
    for (auto _ : state) {
        x = x < kMapSize - 256 ? x + 7.5f : 256;
        footprint.SetPosition({x, kMapSize / 2, 0});
        footprint.InvalidateTexture();
        footprint.UpdateCells();
        benchmark::DoNotOptimize(footprint.pixels().data());
    }
    state.SetItemsProcessed(state.iterations());
}

void BM_PlacementFootprintUpdateCells(benchmark::State& state) {
    RunUpdates(state, true);
}
BENCHMARK(BM_PlacementFootprintUpdateCells);

void BM_PlacementFootprintRefusedSpot(benchmark::State& state) {
    RunUpdates(state, false);
}
BENCHMARK(BM_PlacementFootprintRefusedSpot);

}  // namespace
}  // namespace tessera
