/*
 * Swaps the weapon's missile for a poison missile. TakeOverLaunch filters the shot, lets the
 * automatic use accept it, takes the weapon's shot data and hands it over with the values of
 * PoisonFor. A false result means the launch was not taken.
 */
#include "sim/abilities/classes/attack_modifiers/ability_aepa_poison_arrows.h"

#include "object/classes/class_binding.h"
#include "sim/abilities/base/ability_services.h"
#include "sim/abilities/base/attack_ability.h"
#include "sim/abilities/base/attack_missiles.h"
#include "sim/abilities/classes/poison/missile_mpoi_poison_missile.h"
#include "sim/units/combat/damage_info.h"
#include "sim/units/combat/damage_rules.h"
#include "sim/units/core/unit.h"
#include "sim/units/lifecycle/unit_init_data.h"

namespace tessera {

PoisonValues AbilityAEpa::PoisonFor(const Unit& target) const {
    PoisonValues values;
    values.duration = LevelValue(IsHeroTypeCode(static_cast<TypeCode>(target.typeRecord)) ? 6 : 5);
    // With a level value of 4 and an extraDamage of 2 the poison deals 6 a second.
    values.damagePerSecond = LevelValue(1) + extraDamage.Value();
    return values;
}

bool AbilityAEpa::TakeOverLaunch(const std::int32_t launch, Agent* const target, void* const data) {
    Unit* const unit = AsUnit(target);
    if (launch == kAttackLaunchDirect || unit == nullptr || data == nullptr) return false;
    Unit* const owner = OwnerUnitOfAbility();
    auto* const attack = owner != nullptr ? dynamic_cast<AttackAbility*>(UnitAttackAbility(*owner)) : nullptr;
    // The attack is tested first: the use may pay for the shot, so it is asked only once a shot
    // can be built.
    if (attack == nullptr || TryAutoCastOn(unit, false) == 0) return false;
    AttackShot shot = attack->ShotOf(*owner, attack->currentWeapon == 1 ? 1 : 0);
    shot.target = unit;
    return LaunchPoisonMissile(MissileMpoi::kTypeCode, *owner, shot, *static_cast<const DamageInfo*>(data),
                               PoisonFor(*unit), GetAbilityServices().GetAbilityUIString(*this));
}

TESSERA_BIND_CLASS(AbilityAEpa, "AEpa")

}  // namespace tessera
