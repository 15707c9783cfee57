/*
 * Carries out the purge once the cast reaches a unit: an enemy that is summoned or bears the hurt
 * flag takes damage, the matching buffs come off, and a slowing hold goes on. The numbers come
 * from the spell's level values, while the hold runs on its own as a BuffBprg with its own timers.
 * RestartPurgeHold takes plain values and not the spell, so it needs no AbilityAprg to put a hold
 * on.
 */
#include "sim/abilities/classes/cleansing/ability_aprg_purge.h"

#include "object/classes/class_binding.h"
#include "object/object_creation.h"
#include "sim/abilities/base/ability_services.h"
#include "sim/abilities/base/unit_ability_walks.h"
#include "sim/abilities/classes/cleansing/buff_bprg_purge_slow.h"
#include "sim/units/abilities/ability_list.h"
#include "sim/units/combat/damage_info.h"
#include "sim/units/core/unit.h"
#include "sim/units/core/unit_queries.h"
#include "sim/units/core/unit_services.h"
#include "sim/units/lifecycle/unit_init_data.h"
#include "sim/units/placement/unit_ground_placement.h"

namespace tessera {

void AbilityAprg::SpellEffect() {
    if (Unit* const target = AsUnit(CastTarget())) PurgeUnit(*target);
}

void AbilityAprg::PurgeUnit(Unit& target) {
    Unit* const caster = OwnerUnitOfAbility();
    if (caster != nullptr && IsUnitEnemyOf(*caster, target) &&
        ((target.extraFlags & kExtraFlagSummoned) != 0 || (target.unitFlags & kUnitFlagHurt) != 0)) {
        DamageInfo hurt = InitDamageInfo(LevelValue(3), kDamageKind, caster, kDamageFlags, 0);
        GetUnitServices().DamageUnit(target, hurt);
    }
    // Heroes have their own duration and get no bonus: with level values of 7 and 3 and a bonus of
    // 1, a hero is held for 3 s and another unit for 8 s.
    const Real time = IsHeroTypeCode(static_cast<TypeCode>(target.typeRecord))
                          ? LevelValue(6)
                          : LevelValue(5) + durationBonus.Value();
    const Real moveSteps = LevelValue(1);
    const Real attackSteps = LevelValue(2);
    RemoveBuffsMatching(target, kRemovedBuffs);
    // By now such a unit has been hurt and has lost its buffs; it gets an effect at its position
    // in place of the hold.
    if (target.RefusesOrders() != 0) {
        const Vector3 at = GetUnitOffsetPoint(target, false, -1, 0);
        GetAbilityServices().CreateAbilityEffectAt(*this, at.x, at.y, at.z);
        return;
    }
    RestartPurgeHold(target, time, caster, moveSteps, attackSteps);
}

void RestartPurgeHold(Unit& target, const Real time, Unit* const purger, const Real moveSteps,
                      const Real attackSteps) {
    // A second purge starts afresh: the old hold gives back what it still takes first.
    if (UnitOwnedAgent* const old = FindAbility(target, BuffBprg::kTypeCode, false, false, true, true))
        RemoveAbility(target, old);
    // The old hold is already gone here, so if creation fails the unit is left with no hold.
    auto* const buff = dynamic_cast<BuffBprg*>(CreateAgent(BuffBprg::kTypeCode));
    if (buff == nullptr) return;
    buff->PurgeApply(target, time, purger, moveSteps, attackSteps);
    AddAbilityAndNotify(target, *buff);
}

TESSERA_BIND_CLASS(AbilityAprg, "Aprg")

}  // namespace tessera
