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
// time to give every body its walk (one search each); steps: 25 ms steps of the engine's first
// clock while they walk (items are steps), with the bodies still walking at the end, for crowds
// of 1,000 to 12,000 bodies standing as densely (one a free cell), so that a step's cost shows
// whether it grows with the crowd alone: seconds a step, and a step's seconds per body; the
// position hash tells whether the bodies end where they did.

#include <benchmark/benchmark.h>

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

class Crowd {
  public:
    explicit Crowd(const std::size_t size = kCrowd) {
        engine_.SetHandleSlots(&slots_);
        MakeWallMap(engine_.Grid(), kSide, kSide, 3, 20);
        const SearchMap& map = engine_.Search().Map(engine_.Grid(), 0x02, 0);
        for (std::int32_t col = 0; col < kSide / 4 && bodies_.size() < size; ++col) {
            for (std::int32_t row = 0; row < kSide && bodies_.size() < size; ++row) {
                if (!map.Free(col, row)) continue;
                PathBody* const body = CreatePathBody(engine_, nullptr, true);
                body->PlaceAt({col + 0.5f, row + 0.5f});
                body->SetRadius(0.25f);
                body->SetSpeed(3);
                bodies_.push_back(body);
            }
        }
    }
    ~Crowd() { engine_.Reset(); }

    void Order() {
        WallMapRandom random(4);
        MoveGroup* group = nullptr;
        for (std::size_t i = 0; i < bodies_.size(); ++i) {
            if (i % MoveGroup::kMaxMembers == 0) {
                group = CreateMoveGroup(engine_);
                group->SetTarget({static_cast<Real>(kSide * 3 / 4 + random.Below(kSide / 4)) + 0.5f,
                                  static_cast<Real>(random.Below(kSide)) + 0.5f},
                                 0);
            }
            group->Join(*bodies_[i]);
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

  private:
    HandleSlots slots_;
    WorldEngine engine_;
    std::vector<PathBody*> bodies_;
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
    for (auto _ : state) {
        state.PauseTiming();
        auto crowd = std::make_unique<Crowd>(static_cast<std::size_t>(state.range(0)));
        size = crowd->Size();
        crowd->Order();
        state.ResumeTiming();
        for (int i = 0; i < kSteps; ++i) crowd->Step();
        steps += kSteps;
        state.PauseTiming();
        walking = crowd->Walking();
        positions = crowd->PositionHash();
        crowd.reset();
        state.ResumeTiming();
    }
    state.SetItemsProcessed(steps);
    state.counters["walking_at_end"] = static_cast<double>(walking);
    state.counters["position_hash"] = static_cast<double>(positions);
    state.counters["seconds_per_step"] = benchmark::Counter(
        static_cast<double>(steps), benchmark::Counter::kIsRate | benchmark::Counter::kInvert);
    state.counters["seconds_per_body_step"] =
        benchmark::Counter(static_cast<double>(steps) * static_cast<double>(size),
                           benchmark::Counter::kIsRate | benchmark::Counter::kInvert);
}
BENCHMARK(BM_CrowdSteps)->Arg(1000)->Arg(kCrowd)->Arg(6000)->Arg(12000)->Unit(benchmark::kMillisecond);

}  // namespace
}  // namespace tessera
