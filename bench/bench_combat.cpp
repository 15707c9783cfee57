// Combat: one armored hit through the unit's damage operation (handler passes over an empty
// ability list, armor, the type factor, the floor, the damaged event and the life change), on a
// unit that is healed between hits.

#include <benchmark/benchmark.h>

#include "game/game.h"
#include "object/classes/agent_class_table.h"
#include "object/object_creation.h"
#include "object/type_registry.h"
#include "platform/objects/event_dispatch.h"
#include "sim/units/combat/damage_info.h"
#include "sim/units/combat/damage_rules.h"
#include "sim/units/core/unit.h"
#include "sim/units/types/unit_classes.h"

namespace tessera {
namespace {

struct World {
    World() {
        const ClassBindingList lists[] = {UnitClassBindings()};
        BindAgentClasses(lists);
        CreateTypeRegistry();
        RegisterAgentClasses();
        StartGame();
    }
    ~World() {
        EndGame();
        DestroyTypeRegistry();
        platform::objects::DestroySubscriptionTable();
    }
};

void BM_ApplyDamageToUnit(benchmark::State& state) {
    World world;
    auto* const unit = static_cast<Unit*>(CreateAgent(kUnitCode));
    auto* const source = static_cast<Unit*>(CreateAgent(kUnitCode));
    unit->ownerIndex = 1;
    unit->armorType = 1;
    unit->armor.SetValue(Real(-3));
    unit->life.Create(unit, Real(1000), Real(0), Real(0), Real(1000));
    for (auto _ : state) {
        DamageInfo info = InitDamageInfo(Real(12.5f), kDamageKindArmored, source, kDamageFlagNoAlert, 0);
        benchmark::DoNotOptimize(ApplyDamageToUnit(*unit, info));
        unit->SetLife(Real(1000));
    }
    state.SetItemsProcessed(state.iterations());
    RemoveAgent(unit);
    RemoveAgent(source);
}
BENCHMARK(BM_ApplyDamageToUnit);

}  // namespace
}  // namespace tessera
