// Path search: 1,000 long path requests (start and goal at least 128 cells apart, in one connected
// area) across a 256 x 256 cell map with 30 % of its cells closed in random walls (seeded). Each
// iteration answers all 1,000; items per second are paths per second. Counters:
//   expansions_per_path  cells taken off the open list per path
//   length_ratio         length of the answered (smoothed) path / length of the optimal grid path
//                        found by the search that visits every cell (at most 1 + 2 %)
//   cost_ratio           grid cost of the answer before smoothing / the optimal one (1: optimal)
// The plain search runs the same requests without jumps, as the reference. Long requests in any
// area: the same, but start and goal anywhere (most goals lie in another area: the paths end at
// the reachable cell nearest them).
//
// The crowd: 3,000 bodies on the left quarter of a 256 x 256 map with 20 % of its cells closed,
// ordered to the right quarter in move groups of 12 (each group to its own point). Orders: the
// time to give every body its walk (one search each). Steps: 25 ms steps of the engine's first
// clock while they walk (items are steps), with the bodies still walking at the end, for crowds
// of 1,000 to 12,000 bodies: seconds a step, and a step's seconds per body; the position hash
// tells whether the bodies end where they did. A crowd of one map's left quarter would stand
// denser on its way the larger it is (more groups share the same passages: the cells a body is
// listed in hold 5 bodies at the end of the 1,000's walk and 20 at the end of the 12,000's), so
// the steps' crowds are made of tiles, each a copy of the 1,000 bodies on their map, one above
// the next and parted by a closed row: every size walks as densely, and a step's cost per body
// shows whether the step grows with the crowd alone (bodies_per_listed_cell: how densely they stand
// at the end, the same at every size).

#include <benchmark/benchmark.h>

#include <algorithm>
#include <cstdint>
#include <cstdlib>
#include <cstring>
#include <memory>
#include <vector>

#include "pathing/handle_slots.h"
#include "pathing/move_group.h"
#include "pathing/path_body.h"
#include "pathing/path_grid.h"
#include "pathing/path_search.h"
#include "pathing/wall_maps.h"
#include "pathing/world_engine.h"
#include "shared_fixture.h"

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
    explicit Fixture(bool sameArea) {
        MakeWallMap(grid, kSide, kSide, 1, 30);
        WallMapRandom random(2);
        const SearchMap& map = search.Map(grid, 0x02, 0);
        while (static_cast<int>(requests.size()) < kRequests) {
            const CellPoint a{random.Below(kSide), random.Below(kSide)};
            const CellPoint b{random.Below(kSide), random.Below(kSide)};
            if (map.Area(a.col, a.row) == 0) continue;
            if (sameArea && map.Area(a.col, a.row) != map.Area(b.col, b.row)) continue;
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

// Requests whose start and goal share an area, and requests anywhere.
struct SameAreaFixture : Fixture {
    SameAreaFixture() : Fixture(true) {}
};
struct AnyAreaFixture : Fixture {
    AnyAreaFixture() : Fixture(false) {}
};

Fixture& TheFixture(bool sameArea) {
    if (sameArea) return bench::SharedFixture<SameAreaFixture>();
    return bench::SharedFixture<AnyAreaFixture>();
}

void RunRequests(benchmark::State& state, bool jump, bool sameArea = true) {
    Fixture& f = TheFixture(sameArea);
    std::uint64_t expansions = 0;
    double lengthRatio = 0;
    double costRatio = 0;
    std::uint64_t answered = 0;
    std::uint64_t measured = 0;
    PathResult result;
    for (auto _ : state) {
        for (std::size_t i = 0; i < f.requests.size(); ++i) {
            f.search.Find(f.grid, Fixture::Query(f.requests[i], jump, true), result);
            expansions += result.expansions;
            ++answered;
            // A path that ends where it starts has nothing to compare.
            if (f.optimalCost[i] == 0) continue;
            lengthRatio += PathLength(result.points) / f.optimalLength[i];
            costRatio += static_cast<double>(result.cost) / f.optimalCost[i];
            ++measured;
        }
        benchmark::DoNotOptimize(result.points.data());
    }
    state.SetItemsProcessed(static_cast<std::int64_t>(answered));
    if (answered == 0 || measured == 0) return;
    state.counters["expansions_per_path"] = static_cast<double>(expansions) / static_cast<double>(answered);
    state.counters["length_ratio"] = lengthRatio / static_cast<double>(measured);
    state.counters["cost_ratio"] = costRatio / static_cast<double>(measured);
}

void BM_LongPathsWithJumps(benchmark::State& state) {
    RunRequests(state, true);
}
BENCHMARK(BM_LongPathsWithJumps)->Unit(benchmark::kMillisecond);

void BM_LongPathsVisitingEveryCell(benchmark::State& state) {
    RunRequests(state, false);
}
BENCHMARK(BM_LongPathsVisitingEveryCell)->Unit(benchmark::kMillisecond);

void BM_LongRequestsInAnyArea(benchmark::State& state) {
    RunRequests(state, true, false);
}
BENCHMARK(BM_LongRequestsInAnyArea)->Unit(benchmark::kMillisecond);

constexpr int kCrowd = 3000;
// The bodies of a tile of the steps' crowds.
constexpr std::size_t kTileCrowd = 1000;

class Crowd {
  public:
    // `size` bodies in tiles of `perTile` (the last tile may hold fewer): a crowd of one tile
    // stands on one map's left quarter.
    explicit Crowd(const std::size_t size = kCrowd, const std::size_t perTile = kCrowd) {
        engine_.SetHandleSlots(&slots_);
        const auto tiles = static_cast<std::int32_t>((size + perTile - 1) / perTile);
        MakeTiledWallMap(engine_.Grid(), kSide, kSide, tiles, 3, 20);
        const SearchMap& map = engine_.Search().Map(engine_.Grid(), 0x02, 0);
        for (std::int32_t tile = 0; tile < tiles; ++tile) {
            const std::size_t end = std::min(size, bodies_.size() + perTile);
            tileStarts_.push_back(bodies_.size());
            for (std::int32_t col = 0; col < kSide / 4 && bodies_.size() < end; ++col) {
                for (std::int32_t row = 0; row < kSide && bodies_.size() < end; ++row) {
                    const std::int32_t at = tile * (kSide + 1) + row;
                    if (!map.Free(col, at)) continue;
                    PathBody* const body = CreatePathBody(engine_, nullptr, true);
                    body->PlaceAt({col + 0.5f, at + 0.5f});
                    body->SetRadius(0.25f);
                    body->SetSpeed(3);
                    bodies_.push_back(body);
                }
            }
        }
    }
    ~Crowd() { engine_.Reset(); }

    // Every tile's bodies are given the same orders in their own tile.
    void Order() {
        for (std::size_t tile = 0; tile < tileStarts_.size(); ++tile) {
            const std::size_t begin = tileStarts_[tile];
            const std::size_t end = tile + 1 < tileStarts_.size() ? tileStarts_[tile + 1] : bodies_.size();
            const auto top = static_cast<std::int32_t>(tile) * (kSide + 1);
            WallMapRandom random(4);
            MoveGroup* group = nullptr;
            for (std::size_t i = begin; i < end; ++i) {
                if ((i - begin) % MoveGroup::kMaxMembers == 0) {
                    group = CreateMoveGroup(engine_);
                    group->SetTarget({static_cast<Real>(kSide * 3 / 4 + random.Below(kSide / 4)) + 0.5f,
                                      static_cast<Real>(top + random.Below(kSide)) + 0.5f},
                                     0);
                }
                group->Join(*bodies_[i]);
            }
        }
    }
    void Step() { engine_.AdvanceClock(1, 0.025f); }
    std::size_t Size() const { return bodies_.size(); }
    // Every body's position to the bit, folded to 32 bits (a counter holds it exactly): the same
    // value before and after a change to the step shows that the crowd walks the same.
    std::uint32_t PositionHash() const {
        std::uint64_t hash = 14695981039346656037ull;
        for (const PathBody* body : bodies_) {
            const Vector2 p = body->CurrentPosition();
            std::uint32_t bits[2];
            std::memcpy(bits, &p, sizeof bits);
            for (const std::uint32_t word : bits) hash = (hash ^ word) * 1099511628211ull;
        }
        return static_cast<std::uint32_t>(hash ^ (hash >> 32));
    }
    std::size_t Walking() { return engine_.Walkers().size(); }
    // How densely the crowd stands: the bodies listed in the cells a body is listed in, on
    // average over the bodies' cells (the body itself among them).
    double CellCrowding() const {
        const PathGrid& grid = engine_.Grid();
        std::uint64_t listed = 0;
        std::uint64_t cells = 0;
        for (const PathBody* body : bodies_) {
            const GridBody& record = body->GridRecord();
            for (std::int32_t row = record.boxY0; row <= record.boxY1; ++row) {
                for (std::int32_t col = record.boxX0; col <= record.boxX1; ++col) {
                    ++cells;
                    for (std::uint32_t e = grid.ChainHead(col, row); e != PathGrid::kNoEntry;
                         e = grid.EntryAt(e).next)
                        ++listed;
                }
            }
        }
        return cells != 0 ? static_cast<double>(listed) / static_cast<double>(cells) : 0;
    }

  private:
    HandleSlots slots_;
    WorldEngine engine_;
    std::vector<PathBody*> bodies_;
    // The first body of each tile.
    std::vector<std::size_t> tileStarts_;
};

void BM_CrowdOrders(benchmark::State& state) {
    std::int64_t orders = 0;
    for (auto _ : state) {
        state.PauseTiming();
        auto crowd = std::make_unique<Crowd>();
        state.ResumeTiming();
        crowd->Order();
        orders += kCrowd;
        state.PauseTiming();
        crowd.reset();
        state.ResumeTiming();
    }
    state.SetItemsProcessed(orders);
}
BENCHMARK(BM_CrowdOrders)->Unit(benchmark::kMillisecond);

void BM_CrowdSteps(benchmark::State& state) {
    constexpr int kSteps = 400;
    std::int64_t steps = 0;
    std::size_t walking = 0;
    std::size_t size = 0;
    std::uint32_t positions = 0;
    double crowding = 0;
    for (auto _ : state) {
        state.PauseTiming();
        auto crowd = std::make_unique<Crowd>(static_cast<std::size_t>(state.range(0)), kTileCrowd);
        size = crowd->Size();
        crowd->Order();
        state.ResumeTiming();
        for (int i = 0; i < kSteps; ++i) crowd->Step();
        steps += kSteps;
        state.PauseTiming();
        walking = crowd->Walking();
        positions = crowd->PositionHash();
        crowding = crowd->CellCrowding();
        crowd.reset();
        state.ResumeTiming();
    }
    state.SetItemsProcessed(steps);
    state.SetComplexityN(static_cast<std::int64_t>(size));
    state.counters["walking_at_end"] = static_cast<double>(walking);
    state.counters["position_hash"] = static_cast<double>(positions);
    state.counters["bodies_per_listed_cell"] = crowding;
    state.counters["seconds_per_step"] = benchmark::Counter(
        static_cast<double>(steps), benchmark::Counter::kIsRate | benchmark::Counter::kInvert);
    state.counters["seconds_per_body_step"] =
        benchmark::Counter(static_cast<double>(steps) * static_cast<double>(size),
                           benchmark::Counter::kIsRate | benchmark::Counter::kInvert);
}
// The fit to a line through the origin, with its error, shows whether a step's cost grows with
// the crowd alone.
BENCHMARK(BM_CrowdSteps)
    ->Arg(1000)
    ->Arg(kCrowd)
    ->Arg(6000)
    ->Arg(12000)
    ->Unit(benchmark::kMillisecond)
    ->Complexity(benchmark::oN);

}  // namespace
}  // namespace tessera
