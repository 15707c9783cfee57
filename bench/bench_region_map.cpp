// The path region map of a computer player's attack: a 256 x 256 cell map with 30 % of its cells
// closed in random walls (seeded), one pathing unit a cell. Build: the whole map from the cells
// (thinning, junctions, nodes and their links), as every approach question builds it anew.
// Query, on the largest piece of linked lines of a built map: the enemy area round eight
// structures in one corner, the node nearest a captain in the far corner and the entries it
// reaches (the map's state is set back between queries, untimed). Counters: nodes, links,
// enemy-area nodes and entries found.

#include <benchmark/benchmark.h>

#include <algorithm>
#include <cstdint>
#include <utility>
#include <vector>

#include "ai/ai_region_map.h"
#include "pathing/path_grid.h"
#include "pathing/wall_maps.h"
#include "shared_fixture.h"

namespace tessera {
namespace {

constexpr std::int32_t kSide = 256;
constexpr std::uint32_t kNoWalk = 0x02u << 24;

// The nodes of the largest set that the links join.
std::vector<std::int32_t> LargestLinkedPiece(const RegionMap& map) {
    const std::vector<RegionMap::Node>& nodes = map.Nodes();
    std::vector<bool> seen(nodes.size(), false);
    std::vector<std::int32_t> largest;
    for (std::size_t first = 0; first < nodes.size(); ++first) {
        if (seen[first]) continue;
        seen[first] = true;
        std::vector<std::int32_t> piece;
        std::vector<std::int32_t> work{static_cast<std::int32_t>(first)};
        while (!work.empty()) {
            const std::int32_t at = work.back();
            work.pop_back();
            piece.push_back(at);
            for (const std::int32_t link : nodes[static_cast<std::size_t>(at)].links) {
                if (link < 0 || seen[static_cast<std::size_t>(link)]) continue;
                seen[static_cast<std::size_t>(link)] = true;
                work.push_back(link);
            }
        }
        if (piece.size() > largest.size()) largest = std::move(piece);
    }
    return largest;
}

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
        // The random walls split the lines into many unlinked pieces: the question is asked on the
        // largest, so that the captain can reach the enemy area. The structures stand at its nodes
        // nearest the low corner, the captain at its one nearest the high corner.
        const std::vector<std::int32_t> piece = LargestLinkedPiece(map);
        std::vector<std::pair<std::int32_t, std::int32_t>> byCorner;
        for (const std::int32_t i : piece) {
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
