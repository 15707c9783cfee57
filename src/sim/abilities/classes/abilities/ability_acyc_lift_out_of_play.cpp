/*
 * Decides whether a unit can be lifted and, on the cast, replaces its removable buffs with a timed
 * "Bcyc". CheckUnitTarget answers 0 when it finds no objection, else a status code. SpellEffect
 * shows the effect, strips buffs and then adds the new one.
 */
#include "sim/abilities/classes/abilities/ability_acyc_lift_out_of_play.h"

#include "object/classes/class_binding.h"
#include "object/object_creation.h"
#include "sim/abilities/base/ability_services.h"
#include "sim/abilities/classes/buffs/buff_bcyc_out_of_play.h"
#include "sim/units/abilities/ability_list.h"
#include "sim/units/core/unit.h"
#include "sim/units/core/unit_services.h"
#include "sim/units/lifecycle/unit_init_data.h"
#include "sim/units/placement/unit_level_placement.h"
#include "sim/units/types/unit_type_cache.h"

namespace tessera {

std::int32_t AbilityAcyc::CheckUnitTarget(Agent& target) {
    const Unit* const unit = AsUnit(&target);
    if (unit == nullptr) return 0;
    if (FindAbility(*unit, BuffBcyc::kTypeCode, false, false, true, true) != nullptr)
        return kStatusCannotLift;
    if (!UnitCanMove(*unit, false, false)) return kStatusCannotLift;
    // A type that both stands on and is blocked by the flying flag has no ground to be lifted
    // from.
    const UnitTypeRecord* const type = FindUnitTypeRecord(static_cast<TypeCode>(unit->typeRecord));
    // Both flag sets must hold 4: block flags 6 with place flags 2 pass, while 6 with 4 is
    // refused. A type without a record passes too.
    if (type != nullptr && (type->moveBlockFlags & kFlyingPathFlag) != 0 &&
        (type->movePlaceFlags & kFlyingPathFlag) != 0)
        return kStatusFlying;
    return 0;
}

void AbilityAcyc::SpellEffect() {
    Unit* const caster = OwnerUnitOfAbility();
    Unit* const target = AsUnit(CastTarget());
    if (caster == nullptr || target == nullptr) return;
    GetAbilityServices().AttachAbilityEffectToUnit(*this, *target);
    // Heroes use slot 6 alone; the bonus lengthens slot 5 only.
    const Real time = IsHeroTypeCode(static_cast<TypeCode>(target->typeRecord))
                          ? LevelValue(6)
                          : LevelValue(5) + durationBonus.Value();
    // Stripping comes before "Bcyc" is added, so the new buff is not among those taken off.
    GetUnitServices().RemoveAbilitiesMatching(*target, 1, 0, 0, 1, 1);
    // Asked after the stripping, so a unit that refuses orders has lost its buffs but is not
    // lifted.
    if (target->RefusesOrders() != 0) return;
    auto* const buff = dynamic_cast<BuffBcyc*>(CreateAgent(BuffBcyc::kTypeCode));
    if (buff == nullptr) return;
    buff->BcycApply(*target, caster, time);
    AddAbilityAndNotify(*target, *buff);
}

TESSERA_BIND_CLASS(AbilityAcyc, "Acyc")

}  // namespace tessera
