/*
 * Casts a heal over time by renewing the buff the target already carries or, failing that, by
 * making a new one. CheckUnitTarget answers 0 for a target it accepts and a refusal status
 * otherwise; SpellEffect does not repeat that check.
 */
#include "sim/abilities/classes/healing/ability_arej_heal_over_time.h"

#include "object/classes/class_binding.h"
#include "object/object_creation.h"
#include "sim/abilities/classes/healing/buff_brej_heal_over_time.h"
#include "sim/abilities/classes/healing/heal_target.h"
#include "sim/units/abilities/ability_list.h"
#include "sim/units/core/unit.h"

namespace tessera {

std::int32_t AbilityArej::CheckUnitTarget(Agent& target) {
    const Unit* const unit = AsUnit(&target);
    if (unit == nullptr) return 0;
    if ((unit->unitFlags & kUnitFlagRefusesHeals) != 0) return kStatusHealRefused;
    // Any missing life is enough: 999.5 of 1000 passes.
    if (!(unit->GetLife() < unit->GetLifeMaximum())) return kStatusNothingToHeal;
    return 0;
}

void AbilityArej::SpellEffect() {
    if (Unit* const target = AsUnit(CastTarget())) RejuvenateUnit(*target);
}

void AbilityArej::RejuvenateUnit(Unit& target) {
    const Real time = LevelValue(5) + durationBonus.Value();
    // A renewal keeps the first cast's rate.
    if (auto* const carried =
            dynamic_cast<BuffBrej*>(FindAbility(target, BuffBrej::kTypeCode, false, false, true, true))) {
        carried->BuffSetExpiry(time, false);
        return;
    }
    auto* const buff = dynamic_cast<BuffBrej*>(CreateAgent(BuffBrej::kTypeCode));
    if (buff == nullptr) return;
    // The rate is fixed here from the present level's amount, so a later change to that amount
    // leaves a running buff as it is.
    buff->HealOverTimeApply(target, time, LevelValue(1));
    AddAbilityAndNotify(target, *buff);
}

TESSERA_BIND_CLASS(AbilityArej, "Arej")

}  // namespace tessera
