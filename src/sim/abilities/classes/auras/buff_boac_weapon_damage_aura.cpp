/*
 * Raises weapon damage by whole-number bonuses, remembered per weapon in weaponBonus so that the
 * same figures can be taken off later. ApplyChangedAmount removes the old bonuses through
 * ChangeWeaponDamage, works out new ones from each weapon's average damage and adds them. The
 * flags set by WeaponAuraAttach decide which weapons take part, so they must be in place before an
 * amount is applied.
 */
#include "sim/abilities/classes/auras/buff_boac_weapon_damage_aura.h"

#include "base/real_math.h"
#include "object/classes/class_binding.h"
#include "sim/abilities/base/attack_ability.h"
#include "sim/abilities/classes/auras/aura_buff_effects.h"
#include "sim/units/abilities/ability_list.h"
#include "sim/units/core/unit.h"
#include "sim/units/events/unit_notifications.h"

namespace tessera {
namespace {

AttackAbility* AttackOf(const Unit& unit) {
    return dynamic_cast<AttackAbility*>(UnitAttackAbility(unit));
}

}  // namespace

void BuffBOac::WeaponAuraAttach(Unit& source, Unit& target, const bool melee, const bool missile) {
    AuraBuffAttach(source, target);
    if (melee) flags |= kFlagMelee;
    if (missile) flags |= kFlagMissile;
    ListenForUnitTypeChange(target, this, true);
}

bool BuffBOac::RaisesWeapon(const AttackAbility& attack, const std::int32_t w) const {
    // The special mask rules a weapon out whatever the flags say, and a weapon that is neither
    // melee nor ranged gets nothing either.
    if (attack.AttackWeaponHasSpecialMask(w)) return false;
    if (attack.AttackWeaponIsMelee(w)) return (flags & kFlagMelee) != 0;
    if (attack.AttackWeaponIsRanged(w)) return (flags & kFlagMissile) != 0;
    return false;
}

void BuffBOac::ChangeWeaponDamage(const std::int32_t sign) {
    Unit* const unit = OwnerUnit(*this);
    AttackAbility* const attack = unit != nullptr ? AttackOf(*unit) : nullptr;
    if (attack == nullptr || AbilitiesLocked(*unit)) return;
    for (std::int32_t w = 0; w < kWeapons; ++w) {
        // The shifted bit picks the weapon: w = 1 gives mask 2, and a stored bonus of 3 with sign
        // -1 passes -3.
        if (weaponBonus[w] != 0) attack->AttackAddDamageBonusDelta(sign * weaponBonus[w], 1u << w);
    }
}

void BuffBOac::ApplyChangedAmount(const Real amount) {
    auraAmount.SetValue(amount);
    Unit* const unit = OwnerUnit(*this);
    AttackAbility* const attack = unit != nullptr ? AttackOf(*unit) : nullptr;
    if (attack == nullptr) return;
    // Must run before the loop, which overwrites the stored figures that are subtracted here.
    ChangeWeaponDamage(-1);
    for (std::int32_t w = 0; w < kWeapons; ++w) {
        if (!RaisesWeapon(*attack, w)) {
            weaponBonus[w] = 0;
            continue;
        }
        // A bonus that rounds to nothing still adds one.
        const std::int32_t bonus = RealToInt32(amount * attack->AttackAverageDamage(w) + 0.5f);
        // An average of 10 with an amount of 0.25 gives 2.5 + 0.5 = 3. Even an amount of 0 leaves
        // a raised weapon with a bonus of 1.
        weaponBonus[w] = bonus != 0 ? bonus : 1;
    }
    ChangeWeaponDamage(1);
}

void BuffBOac::RemoveBuff() {
    ChangeWeaponDamage(-1);
    // Cleared once taken off, so a further call of ChangeWeaponDamage would change nothing.
    for (std::int32_t w = 0; w < kWeapons; ++w) weaponBonus[w] = 0;
    if (Unit* const unit = OwnerUnit(*this)) ListenForUnitTypeChange(*unit, this, false);
    BuffBAUR::RemoveBuff();
}

void BuffBOac::DeliverEvent(platform::objects::Event& event) {
    if (event.code == kEventUnitTypeChange) {
        // The event ends here: the buff is leaving its unit, so the base class does not get to
        // handle it.
        if (Unit* const unit = OwnerUnit(*this)) RemoveAbility(*unit, this);
        return;
    }
    BuffBAUR::DeliverEvent(event);
}

void BuffBOac::ReportBonuses(AbilityBonusRecord& shown, AbilityBonusRecord& extra) {
    const Unit* const unit = OwnerUnit(*this);
    AbilityBonusRecord& record = unit != nullptr && AbilitiesLocked(*unit) ? extra : shown;
    for (std::int32_t w = 0; w < kWeapons; ++w) record.weapons[w].amount += weaponBonus[w];
}

TESSERA_BIND_CLASS(BuffBOac, "BOac")

}  // namespace tessera
