/*
 * Turns the owner's accepted attacks into poison on the unit struck. The plain form poisons in the
 * attack check itself. The missile form only marks the attack there, and the launch that follows
 * takes the mark and either poisons at once or sends a missile with the hit and the poison. Both
 * share the acceptance test and the values worked out from target and attacker.
 */
#include "sim/abilities/classes/poison/ability_apoi_poison_attack.h"

#include "object/classes/class_binding.h"
#include "sim/abilities/base/attack_ability.h"
#include "sim/abilities/base/attack_missiles.h"
#include "sim/abilities/classes/poison/missile_mpoi_poison_missile.h"
#include "sim/units/combat/damage_info.h"
#include "sim/units/combat/damage_rules.h"
#include "sim/units/core/unit.h"
#include "sim/units/lifecycle/unit_init_data.h"
#include "sim/units/search/target_classification.h"

namespace tessera {

PoisonValues AbilityApoi::PoisonFor(const Unit& target, const Unit& attacker) const {
    PoisonValues values;
    const bool hero = IsHeroTypeCode(static_cast<TypeCode>(target.typeRecord));
    values.duration = LevelValue(hero ? kHeroDurationSlot : kDurationSlot);
    // The duration is already set here, so a locked attacker returns it with damage and slows
    // still at their default of 0.
    if ((attacker.unitFlags & kFlagLocked) != 0) return values;
    values.damagePerSecond = LevelValue(kDamageSlot);
    values.moveSlow = LevelValue(kMoveSlowSlot);
    values.attackSlow = LevelValue(kAttackSlowSlot);
    return values;
}

void AbilityApoi::ApplyPoison(Unit& target, Unit& attacker) {
    PoisonUnit(target, &attacker, BuffBpoi::kTypeCode, PoisonFor(target, attacker));
}

bool AbilityApoi::Accepts(Agent* const target) {
    Unit* const owner = OwnerUnitOfAbility();
    Unit* const unit = AsUnit(target);
    if (owner == nullptr || unit == nullptr || !AbilityCostCheck(nullptr)) return false;
    return CheckTargetAllowed(*unit, targetFlags, owner, -1) == 0;
}

bool AbilityApoi::ApplyAttackEffect(Agent* target, DamageInfo& /*info*/) {
    if (Accepts(target)) ApplyPoison(*AsUnit(target), *OwnerUnitOfAbility());
    return false;
}

bool AbilityAspo::ApplyAttackEffect(Agent* target, DamageInfo& /*info*/) {
    // The old mark is cleared before the test, so an attack that is not accepted cannot launch on
    // the mark of an earlier one.
    flags &= ~kFlagMarked;
    if (Accepts(target)) flags |= kFlagMarked;
    return false;
}

bool AbilityAspo::TakeOverLaunch(const std::int32_t launch, Agent* const target, void* const data) {
    if ((flags & kFlagMarked) == 0) return false;
    // The mark is used up before the other checks, so it serves one launch even when that launch
    // is then not taken over.
    flags &= ~kFlagMarked;
    Unit* const owner = OwnerUnitOfAbility();
    Unit* const unit = AsUnit(target);
    if (owner == nullptr || unit == nullptr || data == nullptr) return false;
    if (launch == kAttackLaunchDirect) {
        PoisonUnit(*unit, owner, BuffBspo::kTypeCode, PoisonFor(*unit, *owner));
        // False leaves the blow to be dealt in the usual way; the poison is only added to it.
        return false;
    }
    auto* const attack = dynamic_cast<AttackAbility*>(UnitAttackAbility(*owner));
    if (attack == nullptr) return false;
    // Weapon 1 gives shot 1 and any other value falls back to shot 0.
    AttackShot shot = attack->ShotOf(*owner, attack->currentWeapon == 1 ? 1 : 0);
    shot.target = unit;
    return LaunchPoisonMissile(MissileMspo::kTypeCode, *owner, shot, *static_cast<const DamageInfo*>(data),
                               PoisonFor(*unit, *owner), nullptr);
}

TESSERA_BIND_CLASS(AbilityApoi, "Apoi")
TESSERA_BIND_CLASS(AbilityAven, "Aven")
TESSERA_BIND_CLASS(AbilityAspo, "Aspo")

}  // namespace tessera
