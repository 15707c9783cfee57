/*
 * Fires the weapon's shot as a slowing missile. TakeOverLaunch turns down direct blows and targets
 * that are no unit, asks the automatic use, then fills the missile with the duration from
 * BuffTimeFor and the lock flag. Two level values and the art go in through the launch record.
 */
#include "sim/abilities/classes/attack_modifiers/ability_ahca_frost_shots.h"

#include "object/classes/class_binding.h"
#include "object/typed_ref.h"
#include "sim/abilities/base/ability_services.h"
#include "sim/abilities/base/attack_ability.h"
#include "sim/abilities/base/attack_missiles.h"
#include "sim/abilities/classes/missiles/missile_mfro_frost_slow.h"
#include "sim/units/combat/damage_info.h"
#include "sim/units/combat/damage_rules.h"
#include "sim/units/core/unit.h"
#include "sim/units/lifecycle/unit_init_data.h"

namespace tessera {

Real AbilityAHca::BuffTimeFor(const Unit& target) const {
    // durationBonus counts only for units that are no heroes: a level value of 5 with a bonus of 2
    // gives 7, while a hero's 3 stays 3.
    return IsHeroTypeCode(static_cast<TypeCode>(target.typeRecord)) ? LevelValue(6)
                                                                    : LevelValue(5) + durationBonus.Value();
}

bool AbilityAHca::TakeOverLaunch(const std::int32_t launch, Agent* const target, void* const data) {
    Unit* const unit = AsUnit(target);
    if (launch == kAttackLaunchDirect || unit == nullptr || data == nullptr) return false;
    Unit* const owner = OwnerUnitOfAbility();
    auto* const attack = owner != nullptr ? dynamic_cast<AttackAbility*>(UnitAttackAbility(*owner)) : nullptr;
    // TryAutoCastOn comes last, since an accepted shot pays mana; an owner without an attack
    // ability is turned down before that.
    if (attack == nullptr || TryAutoCastOn(unit, false) == 0) return false;
    auto* const missile = dynamic_cast<MissileMfro*>(CreateAgentOfClass(MissileMfro::kTypeCode));
    if (missile == nullptr) return false;
    AttackShot shot = attack->ShotOf(*owner, attack->currentWeapon == 1 ? 1 : 0);
    shot.target = unit;
    // Set before the flight: a flight that cannot be timed lands at once.
    missile->buffDuration.SetValue(BuffTimeFor(*unit));
    if ((owner->unitFlags & kOwnerFlagLocked) != 0) missile->buffFlags |= MissileMfro::kFlagLockedSource;
    // The first value changes sign: a level value of 0.3 goes into the record as -0.3, while the
    // second goes in unchanged.
    const Real first = -LevelValue(1);
    const Real second = LevelValue(2);
    // The shots fly the ability's own art; without any, the weapon's.
    const char* const art = GetAbilityServices().GetAbilityUIString(*this);
    LaunchAttackMissileAs(*missile, *owner, shot, *static_cast<const DamageInfo*>(data),
                          [first, second, art](MissileLaunchRecord& record) {
                              // Null or empty art leaves record.model as the launch had set it.
                              record.firstLaunchValue = first;
                              record.secondLaunchValue = second;
                              if (art != nullptr && art[0] != '\0') record.model = art;
                          });
    return true;
}

TESSERA_BIND_CLASS(AbilityAHca, "AHca")

}  // namespace tessera
