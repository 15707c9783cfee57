#include "sim/abilities/classes/poison/ability_apoi_poison_attack.h"

#include "object/classes/class_binding.h"
#include "sim/units/core/unit.h"
#include "sim/units/lifecycle/unit_init_data.h"
#include "sim/units/search/target_classification.h"

namespace tessera {

PoisonValues AbilityApoi::PoisonFor(const Unit& target, const Unit& attacker) const {
    PoisonValues values;
    const bool hero = IsHeroTypeCode(static_cast<TypeCode>(target.typeRecord));
    values.duration = LevelValue(hero ? kHeroDurationSlot : kDurationSlot);
    if ((attacker.unitFlags & kFlagLocked) != 0) return values;
    values.damagePerSecond = LevelValue(kDamageSlot);
    values.moveSlow = LevelValue(kMoveSlowSlot);
    values.attackSlow = LevelValue(kAttackSlowSlot);
    return values;
}

void AbilityApoi::ApplyPoison(Unit& target, Unit& attacker) {
    PoisonUnit(target, &attacker, BuffBpoi::kTypeCode, PoisonFor(target, attacker));
}

bool AbilityApoi::ApplyAttackEffect(Agent* target, DamageInfo& /*info*/) {
    Unit* const owner = OwnerUnitOfAbility();
    Unit* const unit = AsUnit(target);
    if (owner == nullptr || unit == nullptr || !AbilityCostCheck(nullptr)) return false;
    if (CheckTargetAllowed(*unit, targetFlags, owner, -1) != 0) return false;
    ApplyPoison(*unit, *owner);
    return false;
}

TESSERA_BIND_CLASS(AbilityApoi, "Apoi")
TESSERA_BIND_CLASS(AbilityAven, "Aven")

}  // namespace tessera
