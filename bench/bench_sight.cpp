// The sight pass of one simulation step on the demo map with 3,000 units of twelve players, each
// walking 300 units a second (7.5 a step) in a direction of its own and turning at the map's edge:
// every unit's sight word is brought up to date and its circle stamped again where it entered
// another cell, then every unit's seen mask follows. The same pass over units that stand still
// shows the cost of the walk over the units alone; the whole simulation step (first clock, sight
// stamps, ghost pass, seen masks) over the walking units shows what a step costs a running game.
// Reported per step and per unit.

#include <benchmark/benchmark.h>

#include <string>
#include <vector>

#include "base/game_constants.h"
#include "base/game_context.h"
#include "base/game_text.h"
#include "entry/game_classes.h"
#include "game/game.h"
#include "object/agent_link.h"
#include "object/classes/agent_class_table.h"
#include "object/handle_table.h"
#include "object/object_creation.h"
#include "object/type_registry.h"
#include "objectdata/data_table_singletons.h"
#include "pathing/path_body.h"
#include "platform/support/archives.h"
#include "platform/support/debug_log.h"
#include "sim/units/unit.h"
#include "sim/units/simulation_step.h"
#include "sim/units/unit_sight.h"
#include "world/map_caches.h"
#include "world/world_map_load.h"

namespace tessera {
namespace {

namespace support = platform::support;
constexpr int kUnits = 3000;
constexpr Real kStep = 7.5f;

class SightBench {
  public:
    SightBench() {
        support::SetDebugLogLevel(support::LogLevel::kError);
        if (!support::OpenArchive((std::string(TESSERA_DATA_DIR) + "/base").c_str(), 0, 0, &archive_)) return;
        CreateGameContext();
        LoadGameConstants();
        LoadStringTable();
        InstallObjectDataTables();
        if (!BindGameClasses()) return;
        CreateTypeRegistry();
        RegisterAgentClasses();
        const std::string map = std::string(TESSERA_DATA_DIR) + "/maps/demo.tmap";
        if (WorldLoadMap(map.c_str(), 0, 0, 1) != 1 || StartGame() == nullptr) return;
        const TypeRegistry& registry = *GetTypeRegistry();
        minX_ = registry.mapMinX;
        minY_ = registry.mapMinY;
        maxX_ = registry.mapMaxX;
        maxY_ = registry.mapMaxY;
        for (int i = 0; i < kUnits; ++i) {
            auto* const unit = dynamic_cast<Unit*>(CreateAgent(kUnitCode));
            if (unit == nullptr) return;
            unit->ownerIndex = i % 12;
            unit->position.SetFromBody(CreatePathBody(*registry.Engine(), GetAgentLink(unit), true));
            const Real fx = static_cast<Real>((i * 7919) % 1000) / 1000.0f;
            const Real fy = static_cast<Real>((i * 104729) % 1000) / 1000.0f;
            unit->position.SetPosition({minX_ + (maxX_ - minX_) * fx, minY_ + (maxY_ - minY_) * fy});
            unit->sightValue.Create(unit, static_cast<Real>(800 + 100 * (i % 7)), 0, -1e30f, 1e30f);
            const int direction = i % 8;
            walkers_.push_back({unit, kStep * static_cast<Real>(direction % 3 - 1),
                                kStep * static_cast<Real>((direction / 3) % 3 - 1)});
            if (walkers_.back().dx == 0 && walkers_.back().dy == 0) walkers_.back().dx = kStep;
        }
        RunSightPass();
        ok_ = true;
    }
    bool ok() const { return ok_; }

    // Every unit takes one step, turning back at the map's edge.
    void Walk() {
        for (Walker& w : walkers_) {
            Vector3 p = w.unit->position.GetPosition();
            if (p.x + w.dx < minX_ || p.x + w.dx > maxX_) w.dx = -w.dx;
            if (p.y + w.dy < minY_ || p.y + w.dy > maxY_) w.dy = -w.dy;
            w.unit->position.SetPosition({p.x + w.dx, p.y + w.dy});
        }
    }

  private:
    struct Walker {
        Unit* unit;
        Real dx;
        Real dy;
    };
    bool ok_ = false;
    support::ArchiveHandle archive_ = 0;
    Real minX_ = 0, minY_ = 0, maxX_ = 0, maxY_ = 0;
    std::vector<Walker> walkers_;
};

SightBench& Bench() {
    static SightBench bench;
    return bench;
}

void BM_SightPassMovingUnits(benchmark::State& state) {
    if (!Bench().ok()) {
        state.SkipWithError("the demo map did not load from " TESSERA_DATA_DIR);
        return;
    }
    for (auto _ : state) {
        Bench().Walk();
        RunSightPass();
    }
    state.SetItemsProcessed(state.iterations() * kUnits);
}
BENCHMARK(BM_SightPassMovingUnits)->Unit(benchmark::kMicrosecond);

void BM_SightPassStandingUnits(benchmark::State& state) {
    if (!Bench().ok()) {
        state.SkipWithError("the demo map did not load from " TESSERA_DATA_DIR);
        return;
    }
    for (auto _ : state) RunSightPass();
    state.SetItemsProcessed(state.iterations() * kUnits);
}
BENCHMARK(BM_SightPassStandingUnits)->Unit(benchmark::kMicrosecond);

void BM_SimulationStepMovingUnits(benchmark::State& state) {
    if (!Bench().ok()) {
        state.SkipWithError("the demo map did not load from " TESSERA_DATA_DIR);
        return;
    }
    for (auto _ : state) {
        Bench().Walk();
        StepSimulation(0.005f);
    }
    state.SetItemsProcessed(state.iterations() * kUnits);
}
BENCHMARK(BM_SimulationStepMovingUnits)->Unit(benchmark::kMicrosecond);

}  // namespace
}  // namespace tessera
