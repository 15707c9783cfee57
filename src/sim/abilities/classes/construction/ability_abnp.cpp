#include "sim/abilities/classes/construction/ability_abnp.h"

#include "object/classes/class_binding.h"
#include "sim/units/core/unit.h"
#include "sim/units/core/unit_event_dispatch.h"

namespace tessera {

void AbilityABnP::BeginConstruction(Unit& unit, const Real buildTime) {
    const Real maximum = unit.GetLifeMaximum();
    unit.life.SetValue(maximum * kStartingLifeShare);
    keptRegeneration.SetValue(unit.lifeRegenRate.Value());
    AbilityAInP::BeginConstruction(unit, buildTime);
    // The rest of the life comes as regeneration at the rate that fills it when the countdown ends
    // (the life's maximum stops it there).
    const Real remaining = RemainingBuildTime();
    const Real growth = remaining > kRealZero ? maximum * (1.0f - kStartingLifeShare) / remaining : kRealZero;
    unit.lifeRegenRate.SetValue(growth);
    unit.SetLifeRate(growth);
}

void AbilityABnP::CompleteConstruction() {
    if (Unit* const owner = OwnerUnitOfAbility()) {
        owner->lifeRegenRate.SetValue(keptRegeneration.Value());
        UpdateLifeRegeneration(*owner);
    }
    AbilityAInP::CompleteConstruction();
}

TESSERA_BIND_CLASS(AbilityABnP, "ABnP")

}  // namespace tessera
