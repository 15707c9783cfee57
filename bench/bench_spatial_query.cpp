// Spatial queries: rectangle and circle searches among 5,000 bodies scattered over a 256 x 256
// cell map (8,192 world units a side), as area effects and target acquisition ask them. Reports
// queries per second and the agents found per query.

#include <benchmark/benchmark.h>

#include <cstdint>
#include <memory>
#include <random>
#include <vector>

#include "object/agent.h"
#include "object/agent_link.h"
#include "object/handle_table.h"
#include "object/map_rect.h"
#include "object/object_creation.h"
#include "object/spatial_query.h"
#include "object/type_registry.h"
#include "pathing/path_grid.h"
#include "platform/objects/event_dispatch.h"

namespace tessera {
namespace {

constexpr int kBodies = 5000;
constexpr Real kMapSize = 8192;

struct Body {
    GridBody body;
    GridOccupant occupant;
};

// A world with the bodies standing on it, made once for every benchmark.
class World {
  public:
    World() {
        CreateTypeRegistry();
        ReadPathMap({0, 0, kMapSize, kMapSize}, nullptr, 0.49f, 1);
        std::mt19937 random(12345);
        std::uniform_real_distribution<float> where(0, kMapSize);
        std::uniform_real_distribution<float> size(8, 48);
        PathGrid& grid = *GetPathGrid();
        bodies_.reserve(kBodies);
        for (int i = 0; i < kBodies; ++i) {
            auto body = std::make_unique<Body>();
            Agent* const agent = CreateAgent(kAgentCode);
            body->body.x = WorldToGridX(where(random));
            body->body.y = WorldToGridY(where(random));
            body->body.radius = WorldToGrid(size(random));
            body->body.link = GetAgentLink(agent);
            body->occupant.body = &body->body;
            const GridBody& b = body->body;
            grid.ListRect(body->occupant, {GridToCell(b.y - b.radius), GridToCell(b.x - b.radius),
                                           GridToCell(b.y + b.radius) + 1, GridToCell(b.x + b.radius) + 1});
            bodies_.push_back(std::move(body));
        }
    }
    ~World() {
        for (auto& body : bodies_) GetPathGrid()->UnlistAll(body->occupant);
        DestroyTypeRegistry();
        platform::objects::DestroySubscriptionTable();
    }

  private:
    std::vector<std::unique_ptr<Body>> bodies_;
};

World& TheWorld() {
    static World world;
    return world;
}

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
    TheWorld();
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

void BM_CircleQuery(benchmark::State& state) {
    TheWorld();
    const Real radius = static_cast<Real>(state.range(0));
    const std::vector<Vector2> centres = Centres();
    std::int64_t found = 0;
    std::size_t i = 0;
    for (auto _ : state) {
        const Vector2 c = centres[i++ % centres.size()];
        ForEachAgentInCircle(c.x, c.y, radius, &Count, &found, 1, 0, static_cast<TypeCode>(-1), 0);
    }
    state.SetItemsProcessed(state.iterations());
    state.counters["found_per_query"] = static_cast<double>(found) / static_cast<double>(state.iterations());
}
BENCHMARK(BM_CircleQuery)->Arg(128)->Arg(512)->Arg(2048);

}  // namespace
}  // namespace tessera
