// Area damage: a blast of four bands (128, 256, 384 and 512 world units) at a point of a
// 4,096-unit map on which 2,000 units of two players stand scattered, each of a demo type that a
// small interface table of the benchmark's own (over the demo data) makes a ground target;
// every unit the outer band reaches is collected, then hit through the damage rules (attack type
// 6, factor 1 against the units' armor type). Units have life enough never to die. The blast's
// filter counts the units hit. Reported in blasts per second and units hit per blast.

#include <benchmark/benchmark.h>

#include <cstdint>
#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <random>
#include <string>
#include <vector>

#include <unistd.h>

#include "base/object_data_tables.h"
#include "base/table_file.h"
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
#include "sim/units/combat/area_damage.h"
#include "sim/units/core/unit.h"
#include "sim/units/search/unit_search.h"
#include "sim/units/search/widget_search.h"
#include "sim/units/types/unit_type_services.h"

namespace tessera {
namespace {

constexpr Real kMapSize = 4096;
constexpr Real kLife = 1e9f;

class World {
  public:
    explicit World(const int units) {
        if (!platform::support::OpenArchive(TESSERA_DATA_DIR "/base", 0, 2, &archive_)) std::abort();
        WriteTargetTable();
        if (!platform::support::OpenArchive(overlay_.c_str(), 10, 2, &overlayArchive_)) std::abort();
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
            unit->typeRecord = CodeFromString(kType);
            unit->armorType = 1;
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
        platform::support::CloseArchive(overlayArchive_);
        platform::support::CloseArchive(archive_);
        std::error_code ignored;
        std::filesystem::remove_all(overlay_, ignored);
    }
    World(const World&) = delete;
    World& operator=(const World&) = delete;

    const Vector2& Point(const std::size_t i) const { return points_[i % points_.size()]; }

  private:
    // The interface table with the demo type targeted as ground.
    void WriteTargetTable() {
        std::filesystem::create_directories(overlay_ / "units");
        std::ofstream table(overlay_ / "units" / (std::string("unit_ui") + kTableTextExtension),
                            std::ios::trunc);
        table << kTableTextIdLine << "\nC;X1;Y1;KunitId\nC;X2;Y1;KtargetedAs\nC;X1;Y2;K" << kType
              << "\nC;X2;Y2;Kground\nE\n";
    }

    static constexpr const char* kType = "kfot";
    std::filesystem::path overlay_ =
        std::filesystem::temp_directory_path() / ("tessera_bench_area_damage_" + std::to_string(getpid()));
    platform::support::ArchiveHandle overlayArchive_ = 0;
    platform::support::ArchiveHandle archive_ = 0;
    std::vector<Unit*> units_;
    std::vector<Vector2> points_;
};

bool CountHit(Widget& /*widget*/, const std::uintptr_t counter) {
    ++*reinterpret_cast<std::int64_t*>(counter);
    return true;
}

void BM_DamageAreaFourBands(benchmark::State& state) {
    World world(static_cast<int>(state.range(0)));
    const DamageBand bands[] = {{512, 5}, {384, 10}, {256, 20}, {128, 40}};
    std::int64_t hits = 0;
    std::size_t i = 0;
    for (auto _ : state) {
        const Vector2& at = world.Point(i++);
        DamageArea(at.x, at.y, bands, 4, 0, 0, 6, 0, nullptr, -1, &CountHit,
                   reinterpret_cast<std::uintptr_t>(&hits));
    }
    state.counters["blasts_per_s"] =
        benchmark::Counter(static_cast<double>(state.iterations()), benchmark::Counter::kIsRate);
    state.counters["units_hit_per_blast"] =
        static_cast<double>(hits) / static_cast<double>(std::max<std::int64_t>(state.iterations(), 1));
}
BENCHMARK(BM_DamageAreaFourBands)->Arg(2000);

}  // namespace
}  // namespace tessera
