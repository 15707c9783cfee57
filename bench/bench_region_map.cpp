// The path region map of a computer player's attack: a 256 x 256 cell map with 30 % of its cells
// closed in random walls (seeded), one pathing unit a cell. Build: the whole map from the cells
// (thinning, junctions, nodes and their links), as every approach question builds it anew.
// Query: on a built map, the enemy area round eight structures in one corner, the node nearest a
// captain in the far corner and the entries it reaches (the map's state is set back between
// queries, untimed). Counters: nodes, links, enemy-area nodes and entries found.

#include <benchmark/benchmark.h>

#include <algorithm>
#include <cstdint>
#include <vector>

#include "ai/ai_region_map.h"
#include "pathing/path_grid.h"
#include "pathing/wall_maps.h"
#include "shared_fixture.h"

namespace tessera {
namespace {

constexpr std::int32_t kSide = 256;
constexpr std::uint32_t kNoWalk = 0x02u << 24;

struct Fixture {
    Fixture() {
        PathGrid grid;
        MakeWallMap(grid, kSide, kSide, 7, 30);
        source.width = kSide;
        source.height = kSide;
        source.cellSize = 1;
        for (std::int32_t row = 0; row < kSide; ++row)
            for (std::int32_t column = 0; column < kSide; ++column)
                source.classes.push_back((grid.CellWordAt(column, row) & kNoWalk) != 0
                                             ? RegionGridSource::kBlocked
                                             : RegionGridSource::kOpen);
        const RegionMap map(source);
        // The structures stand at the nodes nearest the low corner, the captain at the one
        // nearest the high corner.
        std::vector<std::pair<std::int32_t, std::int32_t>> byCorner;
        for (std::int32_t i = 0; i < static_cast<std::int32_t>(map.Nodes().size()); ++i) {
            const RegionMap::Node& node = map.Nodes()[static_cast<std::size_t>(i)];
            byCorner.emplace_back(node.column + node.row, i);
        }
        std::sort(byCorner.begin(), byCorner.end());
        for (std::size_t i = 0; i < 8 && i < byCorner.size(); ++i)
            structures.push_back(map.NodePoint(byCorner[i].second));
        if (!byCorner.empty()) captain = map.NodePoint(byCorner.back().second);
    }
    RegionGridSource source;
    std::vector<Vector2> structures;
    Vector2 captain;
};

Fixture& TheFixture() {
    return bench::SharedFixture<Fixture>();
}

void BM_RegionMapBuild(benchmark::State& state) {
    const Fixture& f = TheFixture();
    std::size_t nodes = 0;
    std::size_t links = 0;
    for (auto _ : state) {
        const RegionMap map(f.source);
        nodes = map.Nodes().size();
        benchmark::DoNotOptimize(map.Nodes().data());
        links = 0;
        for (const RegionMap::Node& node : map.Nodes())
            for (const std::int32_t link : node.links) links += link >= 0 ? 1 : 0;
    }
    state.SetItemsProcessed(state.iterations());
    state.counters["nodes"] = static_cast<double>(nodes);
    state.counters["links"] = static_cast<double>(links);
}
BENCHMARK(BM_RegionMapBuild)->Unit(benchmark::kMillisecond);

void BM_RegionMapQuery(benchmark::State& state) {
    const Fixture& f = TheFixture();
    const RegionMap built(f.source);
    std::size_t area = 0;
    std::size_t entries = 0;
    for (auto _ : state) {
        state.PauseTiming();
        RegionMap map = built;
        state.ResumeTiming();
        map.MarkEnemyArea(f.structures);
        map.FindEntries(map.NearestNode(f.captain), f.structures.front());
        Vector2 point;
        benchmark::DoNotOptimize(map.ChooseEntry(point));
        entries = map.Entries().size();
        area = 0;
        for (const RegionMap::Node& node : map.Nodes()) area += node.enemyArea ? 1 : 0;
    }
    state.SetItemsProcessed(state.iterations());
    state.counters["enemy_area_nodes"] = static_cast<double>(area);
    state.counters["entries"] = static_cast<double>(entries);
}
BENCHMARK(BM_RegionMapQuery)->Unit(benchmark::kMicrosecond);

}  // namespace
}  // namespace tessera
