// Spatial queries: rectangle and circle searches among 5,000 things scattered over a 256 x 256
// cell map (8,192 world units a side), as area effects and target acquisition ask them. Two
// worlds: bare grid occupants (the search alone), and real bodies of the world engine, 500 of
// them walking, with the first clock stepped by 25 ms every 64 queries (the search as the game
// meets it). Reports queries per second and the agents found per query.

#include <benchmark/benchmark.h>

#include <cstdint>
#include <memory>
#include <random>
#include <vector>

#include "object/agent.h"
#include "object/agent_link.h"
#include "object/handle_table.h"
#include "object/map_rect.h"
#include "object/moving_point_ref.h"
#include "object/object_creation.h"
#include "object/spatial_query.h"
#include "object/type_registry.h"
#include "pathing/path_body.h"
#include "pathing/path_grid.h"
#include "pathing/world_engine.h"
#include "platform/objects/event_dispatch.h"

namespace tessera {
namespace {

constexpr int kThings = 5000;
constexpr int kWalkers = 500;
constexpr Real kMapSize = 8192;
constexpr int kQueriesPerStep = 64;

struct Occupant {
    GridBody body;
    GridOccupant occupant;
};

// One world at a time lives in the registry. Each benchmark makes its own and takes it down
// before it returns, so nothing of a world is left for the teardown at exit.
class World {
  public:
    enum class Kind { kBare, kBodies };

    explicit World(const Kind kind) {
        CreateTypeRegistry();
        ReadPathMap({0, 0, kMapSize, kMapSize}, nullptr, 49.0f, 1);
        std::mt19937 random(12345);
        std::uniform_real_distribution<float> where(0, kMapSize);
        std::uniform_real_distribution<float> size(8, 48);
        if (kind == Kind::kBare) {
            MakeBare(random, where, size);
        } else {
            MakeBodies(random, where, size);
        }
    }
    ~World() {
        for (auto& o : bare_) GetPathGrid()->UnlistAll(o->occupant);
        DestroyTypeRegistry();
        platform::objects::DestroySubscriptionTable();
    }

    World(const World&) = delete;
    World& operator=(const World&) = delete;

  private:
    template <typename Where, typename Size>
    void MakeBare(std::mt19937& random, Where& where, Size& size) {
        PathGrid& grid = *GetPathGrid();
        bare_.reserve(kThings);
        for (int i = 0; i < kThings; ++i) {
            auto o = std::make_unique<Occupant>();
            Agent* const agent = CreateAgent(kAgentCode);
            o->body.x = WorldToGridX(where(random));
            o->body.y = WorldToGridY(where(random));
            o->body.radius = WorldToGrid(size(random));
            o->body.SetLink(GetAgentLink(agent));
            o->occupant.body = &o->body;
            const GridBody& b = o->body;
            grid.ListRect(o->occupant, {GridToCell(b.y - b.radius), GridToCell(b.x - b.radius),
                                        GridToCell(b.y + b.radius) + 1, GridToCell(b.x + b.radius) + 1});
            bare_.push_back(std::move(o));
        }
    }

    // Bodies placed and committed on the grid; the first 500 walk to far points at 64 world units
    // per time unit (their walks last longer than any benchmark runs).
    template <typename Where, typename Size>
    void MakeBodies(std::mt19937& random, Where& where, Size& size) {
        WorldEngine& engine = *GetTypeRegistry()->Engine();
        for (int i = 0; i < kThings; ++i) {
            Agent* const agent = CreateAgent(kAgentCode);
            MovingPointRef ref;
            ref.SetFromBody(CreatePathBody(engine, GetAgentLink(agent), true));
            ref.PlaceAt({where(random), where(random)}, 1);
            ref.SetRadius(size(random));
            if (i < kWalkers) {
                ref.SetSpeedBoth(64);
                PathBody* const body = ref.ResolveBody();
                body->StartStraightMove(WorldToGridPoint({where(random), where(random)}));
            }
        }
    }

    std::vector<std::unique_ptr<Occupant>> bare_;
};

int Count(Agent* /*agent*/, void* data) {
    ++*static_cast<std::int64_t*>(data);
    return 1;
}

std::vector<Vector2> Centres() {
    std::mt19937 random(777);
    std::uniform_real_distribution<float> where(0, kMapSize);
    std::vector<Vector2> centres(1024);
    for (Vector2& c : centres) c = {where(random), where(random)};
    return centres;
}

void BM_RectQuery(benchmark::State& state) {
    const World world(World::Kind::kBare);
    const Real half = static_cast<Real>(state.range(0)) / 2;
    const std::vector<Vector2> centres = Centres();
    std::int64_t found = 0;
    std::size_t i = 0;
    for (auto _ : state) {
        const Vector2 c = centres[i++ % centres.size()];
        ForEachAgentInRect({c.y - half, c.x - half, c.y + half, c.x + half}, &Count, &found, 1, 0,
                           static_cast<TypeCode>(-1), 0);
    }
    state.SetItemsProcessed(state.iterations());
    state.counters["found_per_query"] = static_cast<double>(found) / static_cast<double>(state.iterations());
}
BENCHMARK(BM_RectQuery)->Arg(256)->Arg(1024)->Arg(4096);

// Circle queries around spread centres; with stepEvery the first clock steps by 25 ms before
// every stepEvery-th query, as the simulation's steps do.
void RunCircleQueries(benchmark::State& state, const World::Kind kind, const std::size_t stepEvery) {
    const World world(kind);
    const Real radius = static_cast<Real>(state.range(0));
    const std::vector<Vector2> centres = Centres();
    std::int64_t found = 0;
    std::size_t i = 0;
    for (auto _ : state) {
        if (stepEvery != 0 && i % stepEvery == 0) AdvanceFirstClock(0.025f);
        const Vector2 c = centres[i++ % centres.size()];
        ForEachAgentInCircle(c.x, c.y, radius, &Count, &found, 1, 0, static_cast<TypeCode>(-1), 0);
    }
    state.SetItemsProcessed(state.iterations());
    state.counters["found_per_query"] = static_cast<double>(found) / static_cast<double>(state.iterations());
}

void BM_CircleQuery(benchmark::State& state) {
    RunCircleQueries(state, World::Kind::kBare, 0);
}
BENCHMARK(BM_CircleQuery)->Arg(128)->Arg(512)->Arg(2048);

// Real bodies, walkers among them, the clock stepping between batches of queries.
void BM_CircleQueryAmongBodies(benchmark::State& state) {
    RunCircleQueries(state, World::Kind::kBodies, kQueriesPerStep);
}
BENCHMARK(BM_CircleQueryAmongBodies)->Arg(128)->Arg(512);

}  // namespace
}  // namespace tessera
