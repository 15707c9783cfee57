/*
 * Puts the "Binf" buff on a cast's target and decides which units the autocast may choose. A cast
 * runs from SpellEffect to AinfCast, which renews a buff the unit already carries or creates and
 * attaches a new one. The autocast test refuses units that already carry the buff, so renewal
 * comes from casts that did not pass that test.
 */
#include "sim/abilities/classes/attack_modifiers/ability_ainf_fighting_bonus_spell.h"

#include "object/classes/class_binding.h"
#include "object/moving_point_ref.h"
#include "object/object_creation.h"
#include "sim/abilities/base/attack_ability.h"
#include "sim/abilities/classes/buffs/buff_binf_damage_bonus.h"
#include "sim/units/abilities/ability_list.h"
#include "sim/units/combat/area_damage.h"
#include "sim/units/core/unit.h"

namespace tessera {

void AbilityAinf::SpellEffect() {
    if (Unit* const target = AsUnit(CastTarget())) AinfCast(*target);
}

void AbilityAinf::AinfCast(Unit& target) {
    // Both paths below use this sum: a level value of 40 with a bonus of 10 gives 50 to a renewed
    // buff and to a new one alike.
    const Real lifetime = LevelValue(5) + durationBonus.Value();
    if (auto* const carried =
            dynamic_cast<BuffBinf*>(FindAbility(target, BuffBinf::kTypeCode, false, false, true, true))) {
        carried->BinfRenew(lifetime);
        return;
    }
    auto* const buff = dynamic_cast<BuffBinf*>(CreateAgent(BuffBinf::kTypeCode));
    if (buff == nullptr) return;
    buff->BinfAttach(target, lifetime, LevelValue(1), LevelValue(2));
    AddAbilityAndNotify(target, *buff);
}

bool AbilityAinf::IsAutocastTargetAcceptable(Unit& unit) {
    if (!IsFreeAutocastTarget(unit)) return false;
    const auto* const attack = dynamic_cast<const AttackAbility*>(UnitAttackAbility(unit));
    if (attack == nullptr || attack->AttackWeaponFlags(true, true, false, false) == 0) return false;
    Unit* const fighting = attack->CurrentTarget();
    if (fighting == nullptr) return false;
    if (FindAbility(unit, BuffBinf::kTypeCode, false, false, true, true) != nullptr) return false;
    const Real maximum = unit.life.GetMaximum();
    // A maximum of zero gives a share of 0, which the next test refuses, so nothing is divided by
    // zero.
    const Real share = maximum > kRealZero ? unit.GetLife() / maximum : kRealZero;
    if (!(share > kLeastLife)) return false;
    const Unit* const caster = OwnerUnitOfAbility();
    // At 60 of 300 life the share is 0.2, so the unit passes only with a caster at full mana.
    if (share < kLowLife && (caster == nullptr || caster->mana.GetValue() < caster->mana.GetMaximum()))
        return false;
    // The unit's foe must be within its attack's reach, or the unit inside the foe's shape.
    if (UnitInsideWidgetShape(unit, *fighting)) return true;
    const Real reach = attack->AttackRangeOfTarget(*fighting);
    return unit.GetPositionRef()->IsWithinRange(*fighting->GetPositionRef(), reach);
}

TESSERA_BIND_CLASS(AbilityAinf, "Ainf")

}  // namespace tessera
