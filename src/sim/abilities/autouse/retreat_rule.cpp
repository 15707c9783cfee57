/*
 * Decides whether a computer-controlled unit steps back from an attacker. ShouldRetreatFrom first
 * turns away units that may not retreat, then gathers life, speed, weapons and ranges into a
 * RetreatCase; RetreatsFrom judges that case from its fields alone. The answer is only returned,
 * and no order is given here.
 */
#include "sim/abilities/autouse/retreat_rule.h"

#include "object/type_registry.h"
#include "sim/abilities/autouse/computer_unit_facts.h"
#include "sim/abilities/classes/abilities/ability_amov_move.h"
#include "sim/abilities/classes/abilities/move_partners.h"
#include "sim/abilities/classes/abilities/move_plans.h"
#include "sim/units/abilities/ability_list.h"
#include "sim/units/core/unit.h"
#include "sim/units/core/unit_queries.h"
#include "sim/units/orders/order.h"
#include "sim/units/orders/order_queue.h"
#include "sim/units/placement/unit_level_placement.h"

namespace tessera {
namespace {

// A weapon that reaches this far counts as ranged.
constexpr Real kRangedReach = 200;
// Slower units never step back: they would not get away.
constexpr Real kSlowestRetreat = 100;
// A unit that is no hero steps back below this life whatever its band.
constexpr Real kLastStandLife = 150;
// The classification bit of units that hold their ground.
constexpr std::uint32_t kClassHoldsGround = 0x4;
constexpr TypeCode kEnsnareBuff = CodeFromString("Bens");

// Both ends count, so 610 is in the first upper band and 611 is not. A hit that takes life from
// 620 to 590 passes over that band without triggering it.
struct Band {
    Real low;
    Real high;
};
constexpr Band kUpperBands[] = {{600, 610}, {500, 510}, {400, 410}, {300, 310}};
constexpr Band kLowerBands[] = {{200, 210}, {100, 110}};
constexpr Band kHeroBands[] = {{400, 410}, {300, 310}};

template <std::size_t N>
bool InAnyBand(const Real life, const Band (&bands)[N]) {
    for (const Band& band : bands)
        if (band.low <= life && life <= band.high) return true;
    return false;
}

}  // namespace

bool RetreatsFrom(const RetreatCase& c) {
    if (!c.armed) return true;
    if (c.moveSpeed < kSlowestRetreat) return false;
    if (!c.attackerArmed) return false;
    if (!c.attackerMoves) {
        if (c.ownRange > c.attackerRange) return true;
        if (!c.attackerIsTarget && c.attackerEnsnared) return true;
    }
    // A melee unit hit from afar keeps closing in until it is in real trouble.
    const bool outranged = c.attackerRange >= kRangedReach && c.ownRange <= kRangedReach;
    // A unit of range 100 hit from 600 by an attacker that can move stays at 505 life but steps
    // back at 205. A hero in the same spot still goes at 305, through the hero bands further down.
    if (!outranged && InAnyBand(c.life, kUpperBands)) return true;
    if (InAnyBand(c.life, kLowerBands)) return true;
    if (!c.hero) return c.life < kLastStandLife;
    if (InAnyBand(c.life, kHeroBands)) return true;
    if (c.attackerHero && c.attackerRange < kRangedReach && c.ownRange > kRangedReach) return true;
    // A maximum of zero gives a ratio of zero instead of a division by zero.
    const Real ratio = c.maxLife == kRealZero ? kRealZero : c.life / c.maxLife;
    return c.life < kLowLife || ratio < kLowLifeRatio;
}

bool ShouldRetreatFrom(Unit& unit, Unit& attacker, const StepBackPermission permission) {
    if (!IsComputerControlled(unit) || (unit.unitFlags & kUnitFlagNoHero) != 0 ||
        (unit.interfaceBits & kClassHoldsGround) != 0 || !IsUnitEnemyOf(unit, attacker))
        return false;
    const Order* const order = ResolveOrder(unit.currentOrder);
    // A unit already on a move order is left to it rather than being told to step back again.
    if (order != nullptr && order->orderId == move_plan::kMove) return false;
    const bool hero = IsUnitHero(unit);
    if (hero ? !permission.heroes : !permission.others) return false;

    MovePartners& partners = GetMovePartners();
    RetreatCase c;
    c.life = unit.GetLife();
    c.maxLife = unit.GetLifeMaximum();
    c.hero = hero;
    c.armed = move_plan::IsLiveAgent(UnitAttackAbility(unit));
    const auto* const move = dynamic_cast<const AbilityAmov*>(UnitMoveAbility(unit));
    c.moveSpeed = move != nullptr ? move->GetMoveSpeed() : kRealZero;
    c.attackerArmed = move_plan::IsLiveAgent(UnitAttackAbility(attacker));
    c.attackerHero = IsUnitHero(attacker);
    c.attackerMoves = UnitCanMove(attacker, true, false);
    // The attack target is asked for only when the unit is armed, so armed must be set before this
    // line.
    c.attackerIsTarget = c.armed && partners.AttackTarget(unit, false) == &attacker;
    c.attackerEnsnared = FindAbility(attacker, kEnsnareBuff, true, false, true, true) != nullptr;
    // Ranges are measured only when both sides are armed. RetreatsFrom returns on either missing
    // weapon before it reads a range, so those two checks must stay ahead of its range
    // comparisons.
    if (c.armed && c.attackerArmed) {
        c.ownRange = partners.AttackRangeOfTarget(unit, attacker);
        c.attackerRange = partners.AttackRangeOfTarget(attacker, unit);
    }
    return RetreatsFrom(c);
}

}  // namespace tessera
