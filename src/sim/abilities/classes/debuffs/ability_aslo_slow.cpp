/*
 * Puts the slow on a cast's target and decides which units the spell may pick by itself.
 * SpellEffect hands the target to SlowUnit, which reads the level values and leaves attaching or
 * renewing to the buff's base class. IsAutocastTargetAcceptable is a separate check that changes
 * nothing; it turns down units that already carry the buff.
 */
#include "sim/abilities/classes/debuffs/ability_aslo_slow.h"

#include "object/classes/class_binding.h"
#include "sim/abilities/base/attack_ability.h"
#include "sim/units/abilities/ability_list.h"
#include "sim/units/core/unit.h"
#include "sim/units/core/unit_queries.h"
#include "sim/units/lifecycle/unit_init_data.h"
#include "sim/units/placement/unit_level_placement.h"

namespace tessera {

namespace {

// The level values the slow reads.
constexpr std::int32_t kMoveValue = 1;
constexpr std::int32_t kRateValue = 2;
constexpr std::int32_t kDurationValue = 5;
constexpr std::int32_t kHeroDurationValue = 6;

}  // namespace

void AbilityAslo::SpellEffect() {
    if (Unit* const target = AsUnit(CastTarget())) SlowUnit(*target);
}

void AbilityAslo::SlowUnit(Unit& target) {
    // The bonus time is for non-heroes only. With value 5 at 20, value 6 at 8 and a bonus of 4, a
    // hero is slowed for 8 and another unit for 24.
    const Real time = IsHeroTypeCode(static_cast<TypeCode>(target.typeRecord))
                          ? LevelValue(kHeroDurationValue)
                          : LevelValue(kDurationValue) + durationBonus.Value();
    // The buff takes signed changes, so a level value of 0.6 goes in as -0.6.
    const Real move = -LevelValue(kMoveValue);
    const Real rate = -LevelValue(kRateValue);
    BuffBSPD::AttachOrRenew(target, BuffBslo::kTypeCode, time, move, rate);
}

bool AbilityAslo::IsAutocastTargetAcceptable(Unit& unit) {
    if (!IsFreeAutocastTarget(unit)) return false;
    if ((flags & kFlagAnyMover) == 0 && !UnitCanMove(unit, false, false)) return false;
    const auto* const attack = dynamic_cast<const AttackAbility*>(UnitAttackAbility(unit));
    if (attack == nullptr || attack->disableCount > 0 ||
        attack->AttackWeaponFlags(true, true, false, true) == 0)
        return false;
    if (FindAbility(unit, BuffBslo::kTypeCode, false, false, true, true) != nullptr) return false;
    // The relation is asked of the player who owns the attacked unit, so a unit attacking nothing
    // is refused.
    const Unit* const fighting = attack->CurrentTarget();
    const Unit* const caster = OwnerUnitOfAbility();
    return fighting != nullptr && caster != nullptr &&
           UnitOwnerHasRelationC(*caster, fighting->OwnerPlayerIndex());
}

TESSERA_BIND_CLASS(AbilityAslo, "Aslo")
TESSERA_BIND_CLASS(BuffBslo, "Bslo")

}  // namespace tessera
