/*
 * Keeps a rate share on one of the carrier's pools and a single crossing listener that tells when
 * the pool becomes full or stops being so. StartRegenerationWatch sets both up and
 * StopRegenerationWatch takes both down; attaching, removal, leaving play, returning to play and a
 * change of the owner's type all go through this pair. DeliverEvent turns events into these calls
 * or into a fresh look at the pool. Subclasses pick the pool, its maximum-change event and the
 * rate through virtual methods.
 */
#include "sim/abilities/classes/bonuses/regeneration_bonus.h"

#include "base/shared_constants.h"
#include "object/classes/class_binding.h"
#include "platform/objects/event_dispatch.h"
#include "sim/abilities/classes/auras/pool_rate_share.h"
#include "sim/abilities/classes/heroes/ability_aher_hero.h"
#include "sim/abilities/classes/heroes/hero_constants.h"
#include "sim/units/abilities/ability_list.h"
#include "sim/units/core/unit.h"
#include "sim/units/lifecycle/unit_init_data.h"
#include "sim/units/types/unit_type_cache.h"

namespace tessera {

void AbilityAREB::AttachRegeneration(Unit& unit, const Real amount, const bool fractionOfMaximum) {
    AbonAttach(unit, true);
    bonusAmount.SetValue(amount);
    if (fractionOfMaximum) flags |= kFlagFractionOfMaximum;
    // This comes last because the watch does nothing without an owner, and RateFor reads both the
    // amount and the fraction flag as the rate is set.
    StartRegenerationWatch();
}

void AbilityAREB::RemoveBonus(Unit& owner) {
    StopRegenerationWatch();
    // The holder can be removed while its unit is out of play and it waits for the return;
    // StopRegenerationWatch does not end that wait.
    ListenForUnitReturnsToPlay(owner, this, false);
}

Real AbilityAREB::RegisteredRate() const {
    return PoolRateShare(rateRef);
}

bool AbilityAREB::IsPoolFull() const {
    Unit* const owner = OwnerUnitOfAbility();
    LinearValueRef* const pool = owner != nullptr ? Pool(*owner) : nullptr;
    if (pool == nullptr) return false;
    return pool->GetValue() > pool->GetMaximum() - kFullMargin;
}

// Replaces the previous listener, so one level is watched at a time. With a maximum of 400, a full
// pool is watched for 399.8 and one below full for 400 itself, not for the 399.9 that IsPoolFull
// compares with; a pool climbing to 399.95 therefore still counts as below full.
void AbilityAREB::WatchCrossing(LinearValueRef& pool, const bool rising) {
    ReleaseAndDrop(crossingRef);
    const Real maximum = pool.GetMaximum();
    const Real level = rising ? maximum : maximum - kFullMargin * 2;
    pool.CreateListenerRef(crossingRef, level, rising ? kLargestFloat : kMinusLargestFloat,
                           static_cast<std::int32_t>(kEventCrossing), this, 0);
}

void AbilityAREB::EnterFull() {
    Unit* const owner = OwnerUnitOfAbility();
    if (LinearValueRef* const pool = owner != nullptr ? Pool(*owner) : nullptr) WatchCrossing(*pool, false);
    flags |= kFlagFull;
}

void AbilityAREB::EnterBelowFull() {
    Unit* const owner = OwnerUnitOfAbility();
    if (LinearValueRef* const pool = owner != nullptr ? Pool(*owner) : nullptr) WatchCrossing(*pool, true);
    flags &= ~kFlagFull;
}

// Measures the pool instead of inverting the flag, so a repeated call keeps the state and only
// renews the listener, at a level taken from the current maximum.
void AbilityAREB::Toggle() {
    if (IsPoolFull()) {
        EnterFull();
    } else {
        EnterBelowFull();
    }
}

void AbilityAREB::StartRegenerationWatch() {
    Unit* const owner = OwnerUnitOfAbility();
    if (owner == nullptr) return;
    ListenForUnitLeavesPlay(*owner, this, true);
    Toggle();
    LinearValueRef* const pool = Pool(*owner);
    if (pool == nullptr) return;
    // A locked owner skips only the rate; the full state was set just above and the maximum is
    // still listened to below.
    if ((owner->unitFlags & kUnitFlagSecondRecord) == 0) {
        ReleasePoolRateShare(*pool, rateRef);
        SetPoolRateShare(*pool, rateRef, RateFor(*owner, *pool));
    }
    ListenForUnitNotification(*owner, MaximumChangeEvent(), this, true);
}

// With the fraction flag, 0.05 of a maximum of 400 gives 20 per second; without it the amount is
// the rate.
Real AbilityAREB::RateFor(Unit& /*owner*/, const LinearValueRef& pool) const {
    const Real amount = bonusAmount.Value();
    return (flags & kFlagFractionOfMaximum) != 0 ? pool.GetMaximum() * amount : amount;
}

void AbilityAREB::StopRegenerationWatch() {
    Unit* const owner = OwnerUnitOfAbility();
    LinearValueRef* const pool = owner != nullptr ? Pool(*owner) : nullptr;
    if (pool != nullptr) {
        ListenForUnitNotification(*owner, MaximumChangeEvent(), this, false);
        ReleasePoolRateShare(*pool, rateRef);
    }
    // Dropped even when the owner or its pool is gone. kFlagFull keeps its last value until the
    // next Toggle.
    ReleaseAndDrop(rateRef);
    ReleaseAndDrop(crossingRef);
    if (owner != nullptr) ListenForUnitLeavesPlay(*owner, this, false);
}

void AbilityAREB::DeliverEvent(platform::objects::Event& event) {
    const std::uint32_t code = event.code;
    Unit* const owner = OwnerUnitOfAbility();
    // "AREB" itself has 0 as its maximum-change event, so the test for 0 keeps an event with code
    // 0 from counting as one. After a maximum raised from 400 to 500, a pool at 400 turns below
    // full here and is watched for 500.
    if (code == kEventCrossing || (code == MaximumChangeEvent() && code != 0)) {
        Toggle();
        if (code != kEventCrossing) OnMaximumChanged();
        return;
    }
    if (owner == nullptr) {
        AbilityABon::DeliverEvent(event);
        return;
    }
    switch (code) {
        case kEventUnitLeavesPlay:
            StopRegenerationWatch();
            AbonReleaseEffects();
            // The waits for leaving and for returning take turns: the stop above ended the first,
            // and StartRegenerationWatch takes it up again on the return.
            ListenForUnitReturnsToPlay(*owner, this, true);
            return;
        case kEventUnitReturnsToPlay:
            ListenForUnitReturnsToPlay(*owner, this, false);
            AbonCreateEffects(effectContext, true);
            StartRegenerationWatch();
            return;
        case kOwnerTypeChangedEvent:
            // The effects move to the new model; the rate follows the new maximum.
            AbilityABon::DeliverEvent(event);
            StopRegenerationWatch();
            StartRegenerationWatch();
            return;
        default:
            AbilityABon::DeliverEvent(event);
    }
}

// An amount of 0.5, a type rate of 1 and 0.05 per point at 20 intelligence give 0.5 * (1 + 1) = 1.
// A hero type without its hero ability counts 0 intelligence but keeps the type's part. The
// fraction flag has no effect here.
Real AbilityAIrm::RateFor(Unit& owner, const LinearValueRef& /*pool*/) const {
    if (!IsHeroTypeCode(static_cast<TypeCode>(owner.typeRecord)) ||
        (owner.unitFlags & kUnitFlagSecondRecord) != 0)
        return kRealZero;
    const auto* const hero = dynamic_cast<const AbilityAHer*>(
        FindAbility(owner, AbilityAHer::kTypeCode, false, false, true, true));
    const Real perPoint = hero_constants::Get(hero_constants::kManaRegenPerPointKey);
    const Real intelligence = hero != nullptr ? static_cast<Real>(hero->ManaTotal()) : kRealZero;
    return bonusAmount.Value() *
           (GetUnitTypeManaRegen(static_cast<TypeCode>(owner.typeRecord)) + perPoint * intelligence);
}

void AbilityAIrm::OnMaximumChanged() {
    Unit* const owner = OwnerUnitOfAbility();
    // rateRef is null once the watch has been stopped, so a change of maximum cannot put a rate
    // back on the pool then.
    if (owner == nullptr || rateRef == nullptr || (owner->unitFlags & kUnitFlagSecondRecord) != 0) return;
    ReleasePoolRateShare(owner->mana, rateRef);
    SetPoolRateShare(owner->mana, rateRef, RateFor(*owner, owner->mana));
}

TESSERA_BIND_CLASS(AbilityAREB, "AREB")
TESSERA_BIND_CLASS(AbilityArel, "Arel")
TESSERA_BIND_CLASS(AbilityArem, "Arem")
TESSERA_BIND_CLASS(AbilityAIrm, "AIrm")

}  // namespace tessera
