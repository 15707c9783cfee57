/*
 * Follows an attack from its start to its launch or cancel. The start puts the animation tag on
 * the owner when the target passes the flag check; the launch takes it off and fires a second
 * missile built from the weapon's shot; a cancel only takes it off. Each stage looks up the owner
 * and asks Active() anew, and the tag is all that the stages share.
 */
#include "sim/abilities/classes/attack_modifiers/ability_acor_second_missile.h"

#include <string>

#include "object/classes/class_binding.h"
#include "object/typed_ref.h"
#include "sim/abilities/base/attack_ability.h"
#include "sim/abilities/base/attack_missiles.h"
#include "sim/abilities/base/missile_operations.h"
#include "sim/units/combat/damage_info.h"
#include "sim/units/combat/damage_rules.h"
#include "sim/units/core/unit.h"
#include "sim/units/core/unit_services.h"
#include "sim/units/search/target_classification.h"
#include "sim/units/types/unit_type_cache.h"
#include "sim/units/visuals/unit_visuals.h"

namespace tessera {

bool AbilityAcor::Active() {
    return disableCount <= 0 && AbilityCostCheck(nullptr);
}

std::int32_t AbilityAcor::OnAttackStart(Agent* target) {
    if (target == nullptr || !Active()) return 0;
    Unit* const owner = OwnerUnitOfAbility();
    auto* const widget = dynamic_cast<Widget*>(target);
    if (owner == nullptr || widget == nullptr) return 0;
    const OrderCheckStatus refused = CheckTargetAllowed(*widget, targetFlags, owner, -1);
    if (refused != 0) return static_cast<std::int32_t>(refused);
    // 1 means AddUnitAnimTag reported success, 0 that it did not; a refused target has already
    // returned its own status above.
    return AddUnitAnimTag(*owner, kAttackAnimTag) ? 1 : 0;
}

void AbilityAcor::OnAttackCancel() {
    if (!Active()) return;
    if (Unit* const owner = OwnerUnitOfAbility()) RemoveUnitAnimTag(*owner, kAttackAnimTag);
}

bool AbilityAcor::TakeOverLaunch(const std::int32_t launch, Agent* target, void* data) {
    // A melee blow has no missile to follow, and a shot at the ground no target.
    if (launch == kAttackLaunchDirect || target == nullptr || data == nullptr) return false;
    OnAttackLaunch(target, *static_cast<const DamageInfo*>(data));
    return false;
}

void AbilityAcor::OnAttackLaunch(Agent* target, const DamageInfo& hit) {
    if (!Active()) return;
    Unit* const owner = OwnerUnitOfAbility();
    auto* const widget = dynamic_cast<Widget*>(target);
    // The flags are checked again, so a launch never relies on what the start of the attack found.
    if (owner == nullptr || widget == nullptr || CheckTargetAllowed(*widget, targetFlags, owner, -1) != 0)
        return;
    if (Unit* const unit = AsUnit(target);
        unit != nullptr && GetUnitServices().DispatchToAbilities(*unit, kOfferedOrderId, this) != 0)
        return;
    // Off before the missile is created, so the tag is gone even when creation fails.
    RemoveUnitAnimTag(*owner, kAttackAnimTag);
    auto* const missile = dynamic_cast<TargetMissile*>(CreateAgentOfClass(MissileMcor::kTypeCode));
    if (missile == nullptr) return;
    // The weapon's own shot: its missile's speed and art, and the hit it carries.
    const auto* const attack = dynamic_cast<const AttackAbility*>(UnitAttackAbility(*owner));
    // Only a currentWeapon of exactly 1 selects index 1; another value, or no attack ability,
    // falls back to 0.
    const std::int32_t weapon = attack != nullptr && attack->currentWeapon == 1 ? 1 : 0;
    const Real speed = GetUnitTypeMissileSpeed(static_cast<TypeCode>(owner->typeRecord), weapon);
    const std::string art = WeaponMissileArt(*owner, weapon);
    MissileLaunchRecord record = AttackLaunchRecord(*owner, widget, hit, speed);
    // The record holds a bare pointer into art, so the string must live until MissileLaunch
    // returns.
    record.model = art.c_str();
    MissileInit(*missile, record);
    MissileLaunch(*missile, record);
}

TESSERA_BIND_CLASS(AbilityAcor, "Acor")
TESSERA_BIND_CLASS(MissileMcor, "Mcor")
TESSERA_BIND_CLASS(BuffBcor, "Bcor")

}  // namespace tessera
