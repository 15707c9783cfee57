/*
 * Applies and undoes the two numbers of the speed aura buffs. TwoNumberAura reads the values of
 * the aura's level and passes them to the buff, directly when it is new and through
 * RefreshTwoNumbers afterwards. Move speed and attack rate are changed by differences, so the
 * buff's members must hold what was last given; life regeneration is a pool share that is replaced
 * whole. Removal takes the effects off, clears the members and then runs the base removal.
 */
#include "sim/abilities/classes/auras/speed_aura.h"

#include "object/classes/class_binding.h"
#include "sim/abilities/base/attack_ability.h"
#include "sim/abilities/classes/auras/aura_buff_effects.h"
#include "sim/abilities/classes/auras/pool_rate_share.h"
#include "sim/units/abilities/ability_operations.h"
#include "sim/units/core/unit.h"

namespace tessera {
namespace {

Real LevelOf(const AuraAbility& aura, const RealMemberTriple& values) {
    // Levels count from 0 here, so 0 to 2 pick one of the three values; any other level gives 0,
    // which a refresh never takes as a stronger number over a bonus of 0 or more.
    return aura.level >= 0 && aura.level < 3 ? values[aura.level].Value() : kRealZero;
}

AbilityOperations* UnitMoveOperations(const Unit& unit) {
    // The cast gives null for a missing move ability as well, so callers need only one test.
    auto* const move = dynamic_cast<UnitOwnedAgent*>(UnitMoveAbility(unit));
    return move != nullptr ? move->AsAbility() : nullptr;
}

void AddAuraMoveSpeed(Unit& unit, const Real move) {
    if (AbilitiesLocked(unit)) return;
    if (AbilityOperations* const moving = UnitMoveOperations(unit)) moving->AddMoveSpeedFactor(move);
}

void ReportMoveSpeed(const Agent& buff, const Real move, AbilityBonusRecord& shown,
                     AbilityBonusRecord& extra) {
    const Unit* const unit = OwnerUnit(buff);
    // A unit that cannot move reports no speed bonus. For a locked unit the number goes to the
    // extra record in place of the shown one.
    if (unit == nullptr || UnitMoveAbility(*unit) == nullptr) return;
    (AbilitiesLocked(*unit) ? extra : shown).moveSpeed += move;
}

}  // namespace

void TwoNumberAura::ApplyNew(AuraAbility& aura, BuffBAUR& buff) {
    if (auto* const numbers = dynamic_cast<TwoNumberAuraBuff*>(&buff))
        numbers->ApplyFirstNumbers(LevelOf(aura, aura.dataA), LevelOf(aura, aura.dataB));
}

void TwoNumberAura::Refresh(AuraAbility& aura, BuffBAUR& buff) {
    if (auto* const numbers = dynamic_cast<TwoNumberAuraBuff*>(&buff))
        RefreshTwoNumbers(buff, *numbers, LevelOf(aura, aura.dataA), LevelOf(aura, aura.dataB));
}

// Adds signed differences to what the unit already has, so callers pass the change and not the new
// total.
void BuffBOae::ChangeBy(const Real move, const Real rate) {
    Unit* const unit = OwnerUnit(*this);
    if (unit == nullptr || AbilitiesLocked(*unit)) return;
    AddAuraMoveSpeed(*unit, move);
    if (auto* const attack = dynamic_cast<AttackAbility*>(UnitAttackAbility(*unit)))
        attack->AttackAddRateDelta(rate);
}

void BuffBOae::ApplyFirstNumbers(const Real move, const Real rate) {
    ChangeBy(move, rate);
    speedBonus.SetValue(move);
    rateBonus.SetValue(rate);
}

void BuffBOae::ApplyChangedNumbers(const Real move, const Real rate) {
    // The old numbers must be read before the members are overwritten, or the differences below
    // would be 0. Holding 0.1 and 0.15 and called with 0.2 and 0, the buff keeps its rate of 0.15
    // and passes on a change of 0.1 and 0.
    const Real oldMove = speedBonus.Value();
    const Real oldRate = rateBonus.Value();
    if (TakesChangedNumber(move)) speedBonus.SetValue(move);
    if (TakesChangedNumber(rate)) rateBonus.SetValue(rate);
    ChangeBy(speedBonus.Value() - oldMove, rateBonus.Value() - oldRate);
}

void BuffBOae::RemoveBuff() {
    ChangeBy(-speedBonus.Value(), -rateBonus.Value());
    // Cleared so that a second removal would take nothing more off.
    speedBonus.SetValue(kRealZero);
    rateBonus.SetValue(kRealZero);
    BuffBAUR::RemoveBuff();
}

void BuffBOae::ReportBonuses(AbilityBonusRecord& shown, AbilityBonusRecord& extra) {
    ReportMoveSpeed(*this, speedBonus.Value(), shown, extra);
}

void BuffBUau::ApplyFirstNumbers(const Real move, const Real regen) {
    Unit* const unit = OwnerUnit(*this);
    if (unit != nullptr) {
        AddAuraMoveSpeed(*unit, move);
        // The regeneration goes on the life pool as a share kept by rateRef, unlike the move
        // speed, which is added as a plain difference.
        if (!AbilitiesLocked(*unit)) SetPoolRateShare(unit->life, rateRef, regen);
    }
    speedBonus.SetValue(move);
    regenBonus.SetValue(regen);
}

void BuffBUau::ApplyChangedNumbers(const Real move, const Real regen) {
    Unit* const unit = OwnerUnit(*this);
    if (TakesChangedNumber(move)) {
        // Needs the old speedBonus, so it must run before the member is set: going from 0.1 to
        // 0.25 adds 0.15.
        if (unit != nullptr) AddAuraMoveSpeed(*unit, move - speedBonus.Value());
        speedBonus.SetValue(move);
    }
    if (TakesChangedNumber(regen)) {
        regenBonus.SetValue(regen);
        // Takes the full new number, not the difference, because SetPoolRateShare subtracts the
        // old share itself.
        if (unit != nullptr && !AbilitiesLocked(*unit)) SetPoolRateShare(unit->life, rateRef, regen);
    }
}

void BuffBUau::RemoveBuff() {
    if (Unit* const unit = OwnerUnit(*this)) {
        AddAuraMoveSpeed(*unit, -speedBonus.Value());
        ReleasePoolRateShare(unit->life, rateRef);
    }
    speedBonus.SetValue(kRealZero);
    regenBonus.SetValue(kRealZero);
    BuffBAUR::RemoveBuff();
}

void BuffBUau::ReportBonuses(AbilityBonusRecord& shown, AbilityBonusRecord& extra) {
    ReportMoveSpeed(*this, speedBonus.Value(), shown, extra);
}

TESSERA_BIND_CLASS(BuffBOae, "BOae")
TESSERA_BIND_CLASS(AbilityAOae, "AOae")
TESSERA_BIND_CLASS(BuffBUau, "BUau")
TESSERA_BIND_CLASS(AbilityAUau, "AUau")

}  // namespace tessera
