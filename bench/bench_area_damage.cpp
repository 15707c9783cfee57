// Area damage: a blast of four bands (128, 256, 384 and 512 world units) at a point of a
// 4,096-unit map on which 2,000 units of two players stand scattered, each of a demo ground type;
// every unit the outer band reaches is collected, then hit through the damage rules. Units have
// life enough never to die, and each hit takes exactly one point of it (attack type 0 gives
// factor 0, and the floor keeps one), so the life lost counts the hits. Reported in blasts per
// second and units hit per blast.

#include <benchmark/benchmark.h>

#include <cstdint>
#include <cstdlib>
#include <random>
#include <vector>

#include "base/object_data_tables.h"
#include "entry/game_classes.h"
#include "game/game.h"
#include "object/agent_link.h"
#include "object/classes/agent_class_table.h"
#include "object/handle_table.h"
#include "object/map_rect.h"
#include "object/object_creation.h"
#include "object/type_registry.h"
#include "objectdata/data_table_singletons.h"
#include "pathing/path_body.h"
#include "pathing/world_engine.h"
#include "platform/objects/event_dispatch.h"
#include "platform/support/archives.h"
#include "sim/units/area_damage.h"
#include "sim/units/unit.h"
#include "sim/units/unit_search.h"
#include "sim/units/unit_type_services.h"
#include "sim/units/widget_search.h"

namespace tessera {
namespace {

constexpr Real kMapSize = 4096;
constexpr Real kLife = 1e9f;

class World {
  public:
    explicit World(const int units) {
        if (!platform::support::OpenArchive(TESSERA_DATA_DIR "/base", 0, 2, &archive_)) std::abort();
        InstallObjectDataTables();
        ReleaseUnitTypeData();
        BindGameClasses();
        CreateTypeRegistry();
        RegisterAgentClasses();
        if (StartGame() == nullptr) std::abort();
        ReadPathMap({0, 0, kMapSize, kMapSize}, nullptr, 0.49f, 1);
        std::mt19937 random(1717);
        std::uniform_real_distribution<float> where(64, kMapSize - 64);
        for (int i = 0; i < units; ++i) {
            auto* const unit = static_cast<Unit*>(CreateAgent(kUnitCode));
            unit->ownerIndex = i % 2;
            unit->typeRecord = CodeFromString("kfot");
            unit->life.Create(unit, kLife, 0, 0, kLife);
            unit->position.SetFromBody(
                CreatePathBody(*GetTypeRegistry()->Engine(), GetAgentLink(unit), true));
            unit->position.SetRadius(16);
            unit->position.SetPosition({where(random), where(random)});
            units_.push_back(unit);
        }
        for (int i = 0; i < 64; ++i) points_.push_back({where(random), where(random)});
    }
    ~World() {
        for (Unit* const unit : units_) RemoveAgent(unit);
        ReleaseUnitSearchPool();
        ReleaseWidgetSearchPool();
        EndGame();
        DestroyTypeRegistry();
        platform::objects::DestroySubscriptionTable();
        ReleaseUnitTypeData();
        ReleaseObjectDataTables();
        platform::support::CloseArchive(archive_);
    }
    World(const World&) = delete;
    World& operator=(const World&) = delete;

    const Vector2& Point(const std::size_t i) const { return points_[i % points_.size()]; }
    // The life all units have lost so far: one point per hit.
    double LifeLost() const {
        double lost = 0;
        for (const Unit* const unit : units_) lost += static_cast<double>(kLife - unit->GetLife());
        return lost;
    }

  private:
    platform::support::ArchiveHandle archive_ = 0;
    std::vector<Unit*> units_;
    std::vector<Vector2> points_;
};

void BM_DamageAreaFourBands(benchmark::State& state) {
    World world(static_cast<int>(state.range(0)));
    const DamageBand bands[] = {{512, 5}, {384, 10}, {256, 20}, {128, 40}};
    std::size_t i = 0;
    for (auto _ : state) {
        const Vector2& at = world.Point(i++);
        DamageArea(at.x, at.y, bands, 4, 0, 0, 0, 0, nullptr, -1);
    }
    const double lost = world.LifeLost();
    state.counters["blasts_per_s"] =
        benchmark::Counter(static_cast<double>(state.iterations()), benchmark::Counter::kIsRate);
    state.counters["units_hit_per_blast"] =
        lost / static_cast<double>(std::max<std::int64_t>(state.iterations(), 1));
}
BENCHMARK(BM_DamageAreaFourBands)->Arg(2000);

}  // namespace
}  // namespace tessera
