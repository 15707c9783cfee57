/*
 * Sorts units by the weapon kinds their attack ability reports and builds aura buffs that are told
 * which kinds they serve. One aura also marks its owner with an animation tag while enabled; the
 * other refuses units without a missile weapon.
 */
#include "sim/abilities/classes/auras/weapon_kind_auras.h"

#include "object/classes/class_binding.h"
#include "object/object_creation.h"
#include "sim/abilities/base/attack_ability.h"
#include "sim/units/abilities/ability_list.h"
#include "sim/units/core/unit.h"
#include "sim/units/visuals/unit_visuals.h"

namespace tessera {
namespace {

const AttackAbility* AttackOf(const Unit& unit) {
    return dynamic_cast<const AttackAbility*>(UnitAttackAbility(unit));
}

}  // namespace

// A unit without an attack ability counts as having no weapon of either kind.
bool UnitHasMeleeWeapon(const Unit& unit) {
    const AttackAbility* const attack = AttackOf(unit);
    return attack != nullptr && attack->AttackWeaponFlags(true, false, false, false) != 0;
}

bool UnitHasMissileWeapon(const Unit& unit) {
    const AttackAbility* const attack = AttackOf(unit);
    return attack != nullptr && attack->AttackWeaponFlags(false, true, false, false) != 0;
}

BuffBAUR* CreateWeaponAuraBuff(AuraAbility& aura, Unit& unit, const bool melee, const bool missile) {
    Unit* const owner = aura.OwnerUnitOfAbility();
    // No agent is created when the aura has no owner, and the created one must be a BuffBOac to be
    // used.
    auto* const buff =
        owner != nullptr ? dynamic_cast<BuffBOac*>(CreateAgent(aura.GetAuraBuffCode())) : nullptr;
    if (buff == nullptr) return nullptr;
    // The buff gets its owner, unit and weapon kinds before it is added, so they are set when the
    // notification goes out.
    buff->WeaponAuraAttach(*owner, unit, melee, missile);
    AddAbilityAndNotify(unit, *buff);
    return buff;
}

void AbilityAakb::OnEnabled() {
    AuraAbility::OnEnabled();
    if (Unit* const owner = OwnerUnitOfAbility()) AddUnitAnimTag(*owner, kStanceTag);
}

void AbilityAakb::OnDisabled() {
    AuraAbility::OnDisabled();
    Unit* const owner = OwnerUnitOfAbility();
    if (owner == nullptr) return;
    // Undoes the tag from OnEnabled, then sets the ending animation on the owner.
    RemoveUnitAnimTag(*owner, kStanceTag);
    SetUnitMainAnimation(*owner, kStanceEndAnimation, 0, true);
}

std::int32_t AbilityAEar::AuraCheckTarget(Unit& unit) {
    if (const std::int32_t status = AuraAbility::AuraCheckTarget(unit); status != 0) return status;
    return UnitHasMissileWeapon(unit) ? 0 : kStatusRefused;
}

TESSERA_BIND_CLASS(BuffBakb, "Bakb")
TESSERA_BIND_CLASS(BuffBEar, "BEar")
TESSERA_BIND_CLASS(AbilityAakb, "Aakb")
TESSERA_BIND_CLASS(AbilityAEar, "AEar")

}  // namespace tessera
