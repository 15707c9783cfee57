// The footprint under a structure being placed, as the placement mode updates it on each move of
// the pointer: a 3 x 5 cell footprint moved along a row of points of a 128 x 128 cell map, its
// texture invalidated and its cells coloured by the ground under each (the open-ground path that
// tests every cell), and the refused spot that fills every cell at once. Reports updates per second.

#include <benchmark/benchmark.h>

#include "bench_footprint_world.h"
#include "ui/game/placement/placement_footprint.h"

namespace tessera {
namespace {

constexpr Real kMapSize = bench::kFootprintWorldSize;
constexpr TypeCode kBuilding = CodeFromString("kbar");

class World : public bench::FootprintWorld {
  public:
    World() : FootprintWorld(kBuilding, 3, 5, 0x2 | 0x8) {}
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
