#include "sim/abilities/classes/auras/damaging_aura.h"

#include "object/classes/class_binding.h"
#include "object/object_creation.h"
#include "sim/abilities/classes/auras/aura_buff_effects.h"
#include "sim/abilities/classes/buffs/buff_busl_sleep.h"
#include "sim/units/core/ability_list.h"
#include "sim/units/core/unit.h"

namespace tessera {

Unit* AbilityAapl::CreditedUnit() const {
    if (Unit* const credited = AsUnit(ResolveHandle(damageSource.Handle()))) return credited;
    return OwnerUnitOfAbility();
}

Real AbilityAapl::DamagePerSecond() const {
    return level >= 0 && level < 3 ? dataB[level].Value() : kRealZero;
}

std::int32_t AbilityAapl::AuraCheckTarget(Unit& unit) {
    if (const std::int32_t status = AuraAbility::AuraCheckTarget(unit); status != 0) return status;
    const Unit* const owner = OwnerUnitOfAbility();
    if ((flags & kFlagLive) == 0 || owner == nullptr) return kStatusRefused;
    if ((unit.extraFlags & kRefusesDamagingAura) != 0) return kStatusRefused;
    if (FindAbility(unit, BuffBUsl::kTypeCode, false, false, true, true) != nullptr) return kStatusRefused;
    return (owner->unitFlags & kOwnerGivesNothing) != 0 ? kStatusRefused : 0;
}

void AbilityAapl::AuraRefreshFound(UnitOwnedAgent& found) {
    // A locked source's buffs start harmless; the refresh gives them the level's damage.
    if (auto* const buff = dynamic_cast<BuffBapl*>(&found))
        buff->DotBuffRestack(CreditedUnit(), buffAmount.Value(), DamagePerSecond(), false);
}

void AbilityAapl::AuraGiveBuff(Unit& unit) {
    Unit* const source = CreditedUnit();
    auto* const buff =
        source != nullptr ? dynamic_cast<BuffBapl*>(CreateAgent(BuffBapl::kTypeCode)) : nullptr;
    if (buff == nullptr) return;
    const Real rate = AbilitiesLocked(*source) ? kRealZero : DamagePerSecond();
    buff->DotBuffAttach(unit, source, buffAmount.Value(), rate);
    AddAbilityAndNotify(unit, *buff);
}

TESSERA_BIND_CLASS(BuffBapl, "Bapl")
TESSERA_BIND_CLASS(AbilityAapl, "Aapl")

}  // namespace tessera
