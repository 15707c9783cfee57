/*
 * Decides what the spell does to its target, while BuffBply carries out the change of type.
 * CheckUnitTarget answers a refusal status, or 0 to accept. SpellEffect then takes one of three
 * ways: it sets the target's life to zero, renews a buff already carried, or creates a new one
 * with the form FormFor picks.
 */
#include "sim/abilities/classes/transformation/ability_aply_transformation_spell.h"

#include "object/classes/class_binding.h"
#include "object/object_creation.h"
#include "sim/abilities/base/ability_services.h"
#include "sim/abilities/classes/transformation/buff_bply_transformation.h"
#include "sim/units/abilities/ability_list.h"
#include "sim/units/core/unit.h"
#include "sim/units/types/unit_type_cache.h"

namespace tessera {

std::int32_t AbilityAply::CheckUnitTarget(Agent& target) {
    const Unit* const unit = AsUnit(&target);
    if (unit == nullptr) return 0;
    const auto type = static_cast<TypeCode>(unit->typeRecord);
    if (GetUnitTypeRace(type) != kLevelLimitedRace) return 0;
    // The limit is cut to an integer: a value of 5.9 lets level 5 through and refuses level 6.
    return GetUnitTypeLevel(type) > static_cast<std::int32_t>(LevelValue(kHighestLevelSlot))
               ? kStatusLevelTooHigh
               : 0;
}

TypeCode AbilityAply::FormFor(const TypeCode type) {
    const bool flying = (GetUnitTypeMoveBlockFlags(type) & kTypeFlagFlying) != 0 &&
                        (GetUnitTypeMovePlaceFlags(type) & kTypeFlagFlying) != 0;
    return flying ? kFlyingForm : kGroundForm;
}

void AbilityAply::SpellEffect() {
    Unit* const target = AsUnit(CastTarget());
    Unit* const owner = OwnerUnitOfAbility();
    if (target == nullptr || target->IsDead()) return;
    if ((target->interfaceBits & kSummonedClass) != 0 || (target->unitFlags & kUnitFlagSecondRecord) != 0) {
        target->SetLife(kRealZero);
        return;
    }
    if (target->RefusesOrders()) return;
    // An armed worker is a worker again before it changes: the hex's end gives back the worker.
    if (UnitOwnedAgent* const armed = FindAbility(*target, CodeFromString("Bmil"), false, false, true, true))
        RemoveAbility(*target, armed);
    GetAbilityServices().AttachAbilityEffectToUnit(*this, *target);
    const Real time = LevelValue(kDurationSlot) + durationBonus.Value();
    // Renewal returns before StartTransformation, which would otherwise record the sheep as the
    // type to go back to and raise the disable count a second time.
    if (auto* const carried =
            dynamic_cast<BuffBply*>(FindAbility(*target, BuffBply::kTypeCode, false, false, true, true))) {
        carried->BuffSetExpiry(time, false);
        carried->duration.SetValue(time);
        return;
    }
    auto* const buff = dynamic_cast<BuffBply*>(CreateAgent(BuffBply::kTypeCode));
    if (buff == nullptr) return;
    // The form is worked out from typeRecord before the call starts, so it follows the old type.
    buff->StartTransformation(*target, owner, time, FormFor(static_cast<TypeCode>(target->typeRecord)));
    AddAbilityAndNotify(*target, *buff);
}

TESSERA_BIND_CLASS(AbilityAply, "Aply")

}  // namespace tessera
