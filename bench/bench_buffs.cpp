// What one hit of a busy fight costs the buff bases: 300 units each carry a damage-over-time buff
// that ticks once a second, and 50 more units are given a timed marker buff that expires within
// that second. One pass is one second of the first clock: 300 ticks, 50 buffs made, attached,
// expired and removed. Reported in hits per second.

#include <benchmark/benchmark.h>

#include <cstdlib>
#include <vector>

#include "entry/game_classes.h"
#include "game/game.h"
#include "object/classes/agent_class_table.h"
#include "object/object_creation.h"
#include "object/type_registry.h"
#include "platform/objects/event_dispatch.h"
#include "sim/abilities/base/buff_bases.h"
#include "sim/units/abilities/ability_list.h"
#include "sim/units/core/unit.h"

namespace tessera {
namespace {

namespace po = platform::objects;

constexpr int kTickingUnits = 300;
constexpr int kMarkedUnits = 50;
constexpr Real kMarkerLife = 0.5f;

struct World {
    World() {
        BindGameClasses();
        CreateTypeRegistry();
        RegisterAgentClasses();
        if (StartGame() == nullptr) std::abort();
    }
    ~World() {
        for (Unit* const unit : units) RemoveAllAbilities(*unit);
        EndGame();
        DestroyTypeRegistry();
        po::DestroySubscriptionTable();
    }
    Unit* NewUnit() {
        auto* const unit = dynamic_cast<Unit*>(CreateAgent(kUnitCode));
        if (unit == nullptr || !unit->life.Create(unit, Real(1e9f), Real(0), Real(0), Real(1e9f)))
            std::abort();
        units.push_back(unit);
        return unit;
    }
    std::vector<Unit*> units;
};

void BM_DamageOverTimeTicksAndMarkerBuffsPerHit(benchmark::State& state) {
    World world;
    for (int i = 0; i < kTickingUnits; ++i) {
        Unit* const unit = world.NewUnit();
        auto* const dot = dynamic_cast<BuffBlDT*>(CreateAgent(BuffBlDT::kTypeCode));
        if (dot == nullptr) std::abort();
        dot->DotBuffAttach(*unit, nullptr, Real(1e6f), Real(1));
        AddAbility(*unit, *dot);
    }
    std::vector<Unit*> marked;
    for (int i = 0; i < kMarkedUnits; ++i) marked.push_back(world.NewUnit());
    for (auto _ : state) {
        for (Unit* const unit : marked) {
            auto* const marker = dynamic_cast<BuffBBAR*>(CreateAgent(BuffBBAR::kTypeCode));
            if (marker == nullptr) std::abort();
            marker->BuffAttach(*unit, kMarkerLife, true);
            AddAbility(*unit, *marker);
        }
        AdvanceFirstClock(Real(1));
    }
    state.counters["hits/s"] =
        benchmark::Counter(static_cast<double>(state.iterations()), benchmark::Counter::kIsRate);
}
BENCHMARK(BM_DamageOverTimeTicksAndMarkerBuffsPerHit)->Unit(benchmark::kMillisecond);

}  // namespace
}  // namespace tessera
