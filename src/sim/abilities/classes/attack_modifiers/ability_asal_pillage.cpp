/*
 * Turns damage dealt by the owner into gold and lumber in two steps: CheckAttack marks an
 * acceptable hit, and CountDamage takes the mark and adds to the running amounts. PayOut then
 * moves whole payouts to the player and leaves the remainder in the amounts, so small hits add up
 * over many attacks.
 */
#include "sim/abilities/classes/attack_modifiers/ability_asal_pillage.h"

#include <utility>

#include "base/real_math.h"
#include "game/player.h"
#include "object/classes/class_binding.h"
#include "sim/units/abilities/ability_list.h"
#include "sim/units/core/unit.h"
#include "sim/units/search/target_classification.h"
#include "sim/units/types/unit_type_cache.h"

namespace tessera {

namespace {

bool Reached(const Real amount, const Real size) {
    return amount > size || RealNearlyEqual(amount, size, AbilityAsal::kPayoutTolerance);
}

}  // namespace

Real PillageShare(const Real damage, const Real share, const Real maxLife, const std::int32_t cost) {
    // A target without life has nothing to share (and no ratio to take).
    if (maxLife <= kRealZero) return kRealZero;
    // With 30 damage, a share of 1, a maximum life of 600 and a cost of 200, the ratio is 0.05 and
    // the hit adds 10.
    const Real ratio = damage * share / maxLife;
    return static_cast<Real>(cost) * ratio;
}

std::int32_t TakePayouts(Real& amount, const std::int32_t size) {
    // A payout of nothing would never use the amount up.
    if (size <= 0) return 0;
    const Real n = static_cast<Real>(size);
    // No player holds more than the cap, so no more payouts than it takes to fill it are made: a
    // vast amount (a hit on a target of almost no life) would otherwise keep the step busy.
    const std::int32_t most = kMaxGoldOrLumber / 10 / size + 1;
    std::int32_t paid = 0;
    // An amount of 57 with a size of 25 pays twice and keeps 7 for later hits.
    while (paid < most && Reached(amount, n)) {
        // A payout reached only through the tolerance leaves the amount slightly below zero, and
        // the next hits make up the difference.
        amount = amount - n;
        ++paid;
    }
    // True only when the limit on payouts ended the loop; the rest is dropped so that it does not
    // pay out again on the next hit.
    if (Reached(amount, n)) amount = kRealZero;
    return paid;
}

bool AbilityAsal::ApplyAttackEffect(Agent* target, DamageInfo& /*info*/) {
    CheckAttack(target);
    return false;
}

void AbilityAsal::OnAttackDealt(Agent* target, DamageInfo& /*info*/, const Real dealt) {
    CountDamage(target, dealt);
}

void AbilityAsal::CheckAttack(Agent* target) {
    const Unit* const owner = OwnerUnitOfAbility();
    const auto* const widget = dynamic_cast<Widget*>(target);
    if (owner == nullptr || widget == nullptr) return;
    if ((owner->unitFlags & kOwnerFlagLocked) != 0 || disableCount > 0 || !AbilityCostCheck(nullptr)) return;
    if (CheckTargetAllowed(*widget, targetFlags, owner, -1) == 0) flags |= kFlagCountHit;
}

void AbilityAsal::CountDamage(Agent* target, const Real damage) {
    if ((flags & kFlagCountHit) == 0) return;
    // Cleared before the tests below, so one mark counts at most one dealing of damage.
    flags &= ~kFlagCountHit;
    Unit* const owner = OwnerUnitOfAbility();
    const Unit* const unit = AsUnit(target);
    // The check marks any acceptable widget, but only a unit has a type cost to share, so other
    // targets end here.
    if (owner == nullptr || unit == nullptr) return;
    if (CheckTargetAllowed(*unit, targetFlags | kDealtTargetFlags, owner, -1) != 0) return;
    if ((unit->unitFlags & kTargetFlagYieldsNothing) != 0) return;
    const Real maxLife = unit->GetLifeMaximum();
    const Real share = LevelValue(kShareSlot);
    const TypeCode type = static_cast<TypeCode>(unit->typeRecord);
    goldAmount.SetValue(goldAmount.Value() + PillageShare(damage, share, maxLife, GetUnitTypeGoldCost(type)));
    lumberAmount.SetValue(lumberAmount.Value() +
                          PillageShare(damage, share, maxLife, GetUnitTypeLumberCost(type)));
    PayOut(*owner, RealToInt32(LevelValue(kPayoutSlot)));
}

void AbilityAsal::PayOut(Unit& owner, const std::int32_t size) {
    const Real n = static_cast<Real>(size);
    // Returning here, or for want of a player, leaves both amounts as they are, and they go on
    // growing.
    if (size <= 0 || (!Reached(goldAmount.Value(), n) && !Reached(lumberAmount.Value(), n))) return;
    Player* const player = GetOwnerPlayer(owner);
    if (player == nullptr) return;
    for (const auto& [stat, member] :
         {std::pair{kStatGold, &goldAmount}, std::pair{kStatLumber, &lumberAmount}}) {
        // TakePayouts changes a plain Real, so the member is read into a copy and the remainder
        // written back.
        Real amount = member->Value();
        const std::int32_t payouts = TakePayouts(amount, size);
        member->SetValue(amount);
        // The payouts reach the player as one sum: two of size 25 are a single gain of 50.
        if (payouts > 0) player->AddResource(stat, payouts * size);
    }
}

TESSERA_BIND_CLASS(AbilityAsal, "Asal")

}  // namespace tessera
