/*
 * Adjusts the amount and bonus of a damage record together, and decides whether an attack misses.
 * The bonus is counted inside the amount, so adding, absorbing and scaling have to touch both. The
 * miss test asks the abilities first, draws a random number only when the caller wants a roll, and
 * compares the ground last.
 */
#include "sim/abilities/base/damage_info_helpers.h"

#include "base/game_constants.h"
#include "game/game.h"
#include "game/game_random.h"
#include "game/simulation_events_raise.h"
#include "game/simulation_events_texts.h"
#include "sim/abilities/base/ability_names.h"
#include "sim/units/combat/damage_rules.h"
#include "sim/units/core/unit.h"
#include "sim/units/placement/terrain_levels.h"
#include "sim/units/widgets/widget.h"

namespace tessera {

bool DamageInfoAddBonus(DamageInfo& info, const Real value, const std::uint32_t bonusSource) {
    if (info.extraAmount > kRealZero) return false;
    // An amount of 10 without a bonus and a value of 5 give 10 - 0 + 5 = 15, of which 5 are the
    // bonus.
    info.amount = info.amount - info.extraAmount + value;
    info.extraAmount = value;
    info.extraWord = bonusSource;
    return true;
}

void DamageInfoAbsorb(DamageInfo& info, const Real taken, const Real rest) {
    if (taken >= info.amount) {
        info.amount = rest;
        if (info.extraAmount != kRealZero) info.extraAmount = rest;
        return;
    }
    info.amount = info.amount - taken;
    // An amount of 10 with a bonus of 4 that loses 8 keeps 2, so the bonus is cut to 2; losing 3
    // it keeps 7, and the bonus stays 4.
    if (info.extraAmount > info.amount) info.extraAmount = info.amount;
}

void DamageInfoScale(DamageInfo& info, const Real factor) {
    info.amount = info.amount * factor;
    info.extraAmount = info.extraAmount * factor;
}

namespace {

// The cell level under a widget; none for agents without a position.
bool CellLevelOf(const Agent& agent, std::int32_t& level) {
    auto* const widget = dynamic_cast<Widget*>(const_cast<Agent*>(&agent));
    MovingPointRef* const point = widget != nullptr ? widget->PositionPoint() : nullptr;
    if (point == nullptr) return false;
    const Vector3 at = point->ComputePosition();
    level = GetTerrainLevelAtPoint(at.x, at.y);
    return true;
}

// A flier whose flying is not held down shoots from above whatever the ground.
bool FliesAboveTheGround(const Agent& attacker) {
    const auto* const unit = dynamic_cast<const Unit*>(&attacker);
    // All three conditions are needed: with a heightLockCount above 0 even a flier is judged by
    // the ground below it.
    return unit != nullptr && (unit->unitFlags & kAttackerFlagSureHit) != 0 &&
           (unit->movementType & kFlyingMoveType) != 0 && unit->heightLockCount <= 0;
}

}  // namespace

bool IsHighGroundMiss(const Agent& attacker, const Agent& target, const bool roll) {
    if (const auto* const unit = dynamic_cast<const Unit*>(&target)) {
        if (AnyAbilityCheckA(*unit, kMissTestOfTarget, 0) || AnyAbilityCheckB(*unit, kMissTestOfTarget, 0))
            return true;
    }
    if (const auto* const unit = dynamic_cast<const Unit*>(&attacker)) {
        if (AnyAbilityCheckB(*unit, kMissTestOfAttacker, 0)) return true;
    }
    if (!roll) return false;
    GameRandom* const random = GetGameRandom();
    if (random == nullptr) return false;
    const Real chance = GetGameConstReal(ability_names::kCombatSection, ability_names::kHighGroundMissKey);
    // The draw comes before the tests of flight and ground, so the stream advances by the same
    // amount whatever they answer; drawing later would shift the numbers that other users of the
    // stream get. The comparison is strict: with a chance of 0.25, a draw of 0.25 still hits.
    if (!(random->RandomFloatInRange(kHighGroundMissStream) < chance)) return false;
    if (FliesAboveTheGround(attacker)) return false;
    std::int32_t attackerLevel = 0;
    std::int32_t targetLevel = 0;
    // When either side has no position there are no levels to compare, and the attack does not
    // miss.
    if (!CellLevelOf(attacker, attackerLevel) || !CellLevelOf(target, targetLevel)) return false;
    return attackerLevel < targetLevel;
}

void ShowMissText(const Agent& unit) {
    if (dynamic_cast<const Unit*>(&unit) == nullptr) return;
    AppendGameEvent(MissTextShown{unit.Handle()});
}

}  // namespace tessera
