// Path search: 1,000 long path requests (start and goal at least 128 cells apart, in one connected
// area) across a 256 x 256 cell map with 30 % of its cells closed in random walls (seeded). Each
// iteration answers all 1,000; items per second are paths per second. Counters:
//   expansions_per_path  cells taken off the open list per path
//   length_ratio         length of the answered (smoothed) path / length of the optimal grid path
//                        found by the search that visits every cell (at most 1 + 2 %)
//   cost_ratio           grid cost of the answer before smoothing / the optimal one (1: optimal)
// The plain search runs the same requests without jumps, as the reference.

#include <benchmark/benchmark.h>

#include <cstdint>
#include <cstdlib>
#include <vector>

#include "pathing/path_grid.h"
#include "pathing/path_search.h"
#include "pathing/wall_maps.h"

namespace tessera {
namespace {

constexpr std::int32_t kSide = 256;
constexpr int kRequests = 1000;
constexpr std::int32_t kLongest = 128;

struct Request {
    Vector2 from;
    Vector2 to;
};

struct Fixture {
    Fixture() {
        MakeWallMap(grid, kSide, kSide, 1, 30);
        WallMapRandom random(2);
        const SearchMap& map = search.Map(grid, 0x02, 0);
        while (static_cast<int>(requests.size()) < kRequests) {
            const CellPoint a{random.Below(kSide), random.Below(kSide)};
            const CellPoint b{random.Below(kSide), random.Below(kSide)};
            if (map.Area(a.col, a.row) == 0 || map.Area(a.col, a.row) != map.Area(b.col, b.row)) continue;
            if (std::abs(a.col - b.col) < kLongest && std::abs(a.row - b.row) < kLongest) continue;
            requests.push_back({{a.col + 0.5f, a.row + 0.5f}, {b.col + 0.5f, b.row + 0.5f}});
        }
        for (const Request& r : requests) {
            PathResult result;
            search.Find(grid, Query(r, false, false), result);
            optimalCost.push_back(result.cost);
            optimalLength.push_back(PathLength(result.points));
        }
    }

    static PathQuery Query(const Request& r, bool jump, bool smooth) {
        PathQuery query;
        query.from = r.from;
        query.to = r.to;
        query.flags = 0x02;
        query.jump = jump;
        query.smooth = smooth;
        return query;
    }

    PathGrid grid;
    PathSearch search;
    std::vector<Request> requests;
    std::vector<std::uint32_t> optimalCost;
    std::vector<double> optimalLength;
};

Fixture& TheFixture() {
    static Fixture fixture;
    return fixture;
}

void RunRequests(benchmark::State& state, bool jump) {
    Fixture& f = TheFixture();
    std::uint64_t expansions = 0;
    double lengthRatio = 0;
    double costRatio = 0;
    std::uint64_t answered = 0;
    PathResult result;
    for (auto _ : state) {
        for (std::size_t i = 0; i < f.requests.size(); ++i) {
            f.search.Find(f.grid, Fixture::Query(f.requests[i], jump, true), result);
            expansions += result.expansions;
            lengthRatio += PathLength(result.points) / f.optimalLength[i];
            costRatio += static_cast<double>(result.cost) / f.optimalCost[i];
            ++answered;
        }
        benchmark::DoNotOptimize(result.points.data());
    }
    state.SetItemsProcessed(static_cast<std::int64_t>(answered));
    const auto n = static_cast<double>(answered);
    state.counters["expansions_per_path"] = static_cast<double>(expansions) / n;
    state.counters["length_ratio"] = lengthRatio / n;
    state.counters["cost_ratio"] = costRatio / n;
}

void BM_LongPathsWithJumps(benchmark::State& state) {
    RunRequests(state, true);
}
BENCHMARK(BM_LongPathsWithJumps)->Unit(benchmark::kMillisecond);

void BM_LongPathsVisitingEveryCell(benchmark::State& state) {
    RunRequests(state, false);
}
BENCHMARK(BM_LongPathsVisitingEveryCell)->Unit(benchmark::kMillisecond);

}  // namespace
}  // namespace tessera
