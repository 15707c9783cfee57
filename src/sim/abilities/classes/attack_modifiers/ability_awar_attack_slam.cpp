/*
 * Rolls for a slam as an attack starts and keeps a success in a flag until that attack lands or is
 * cancelled. Landing spends the flag on area damage around the owner; cancelling only clears it.
 * Each failed roll raises the count that multiplies the step, so the next attack has a better
 * chance.
 */
#include "sim/abilities/classes/attack_modifiers/ability_awar_attack_slam.h"

#include "base/vector3.h"
#include "game/game_random.h"
#include "object/classes/class_binding.h"
#include "sim/abilities/classes/attack_modifiers/attack_chance.h"
#include "sim/units/combat/area_damage.h"
#include "sim/units/core/unit.h"
#include "sim/units/visuals/unit_visuals.h"

namespace tessera {

void AbilityAwar::AbilityLoadData(Unit& unit, const AbilityDataRow& row) {
    AbilityAAbt::AbilityLoadData(unit, row);
    chanceStep.SetValue(ChanceToIncrement(dataA[0].Value()));
    attacksSinceSlam = 1;
}

void AbilityAwar::OnAttackStart() {
    Unit* const owner = OwnerUnitOfAbility();
    // A blocked or unavailable ability neither draws nor counts the attack, so the chance stays
    // where it was.
    if (owner == nullptr || blockCount > 0 || !AbilityIsAvailable(nullptr)) return;
    // With a step of 0.0819, the third attack since a slam rolls against 0.2457.
    const Real chance = static_cast<Real>(attacksSinceSlam) * chanceStep.Value();
    const Real r = RandomFloatInRange(kRollStream);
    // A chance of nothing never slams, whatever the draw.
    if (chance > kRealZero && r <= chance) {
        flags |= kFlagSlamPending;
        AddUnitAnimTag(*owner, kPendingAnimTag);
        // The count restarts at the roll, not at the landing, so a cancelled slam still costs the
        // built-up chance.
        attacksSinceSlam = 1;
    } else {
        ++attacksSinceSlam;
    }
}

void AbilityAwar::ClearPending() {
    flags &= ~kFlagSlamPending;
    if (Unit* const owner = OwnerUnitOfAbility()) RemoveUnitAnimTag(*owner, kPendingAnimTag);
}

void AbilityAwar::OnAttackCancel() {
    if (SlamPending()) ClearPending();
}

bool AbilityAwar::ApplyAttackEffect(Agent* /*target*/, DamageInfo& /*info*/) {
    if (!SlamPending()) return false;
    // Cleared before the damage, so one successful roll gives at most one slam.
    ClearPending();
    Unit* const owner = OwnerUnitOfAbility();
    if (owner == nullptr) return false;
    const Real damage = LevelValue(kDamageSlot);
    const DamageBand bands[2] = {{LevelValue(kInnerRadiusSlot), damage},
                                 {LevelValue(kOuterRadiusSlot), damage * Real(0.5)}};
    const Vector3 at = owner->GetPositionRef()->GetPosition();
    DamageArea(at.x, at.y, bands, 2, kSlamDamageKind, 0, kSlamAttackType, targetFlags, owner, -1);
    return true;
}

TESSERA_BIND_CLASS(AbilityAwar, "Awar")

}  // namespace tessera
