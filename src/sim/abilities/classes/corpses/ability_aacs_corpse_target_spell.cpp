/*
 * Turns an order given at a point into a cast on one chosen corpse, and runs the channel in which
 * a caster feeds on it. The search offers each unit near the point to the ability's own
 * CheckUnitTarget. The order check keeps only the status of that search, and DeliverOrder searches
 * again before it casts. A feast begins in StartOnCorpse, and a set lifeShare is what marks it as
 * running. Full life, the end of the cast and the ability's removal all lead to EndConsuming,
 * which returns at once when no feast runs.
 */
#include "sim/abilities/classes/corpses/ability_aacs_corpse_target_spell.h"

#include <array>

#include "base/shared_constants.h"
#include "object/classes/class_binding.h"
#include "object/handle_table.h"
#include "sim/abilities/base/ability_services.h"
#include "sim/abilities/base/attack_ability.h"
#include "sim/abilities/base/target_registration.h"
#include "sim/abilities/classes/auras/pool_rate_share.h"
#include "sim/units/abilities/ability_list.h"
#include "sim/units/combat/unit_death.h"
#include "sim/units/core/unit.h"
#include "sim/units/core/unit_services.h"
#include "sim/units/orders/order.h"
#include "sim/units/orders/order_creation.h"
#include "sim/units/orders/order_queue.h"
#include "sim/units/orders/task_creation.h"
#include "sim/units/orders/task_stack.h"
#include "sim/units/search/search_options.h"
#include "sim/units/types/unit_type_cache.h"
#include "sim/units/visuals/unit_visuals.h"

namespace tessera {

namespace {

// The ability that holds a corpse in its place of an "Agyd" ring; StartOnCorpse takes it off the
// corpse.
constexpr TypeCode kCorpseMarkerCode = CodeFromString("Agyc");
// How near the maximum a life counts as full: a rising rate stops at the maximum itself.
constexpr Real kFullMargin = 0.001f;
// The caster's animation while it feeds is played with these flags.
constexpr std::int32_t kFeedAnimationFlags = 0x400;
// How soon a cast whose feast has ended ends.
constexpr Real kFinishDelay = 0.01f;

// A unit with a maximum of 500 counts as full from 499.999 on. The watch set in StartOnCorpse
// starts at the same bound, so a life that sets it off also passes this test in DeliverEvent.
bool LifeIsFull(const Unit& unit) {
    return unit.GetLife() >= unit.GetLifeMaximum() - kFullMargin;
}

// Carries the question into WeighCorpse and the answer back out through the search's context
// pointer. bestDistance and bestInUse mean something only once best is set.
struct CorpseSearch {
    AbilityAAcs* spell = nullptr;
    std::int32_t player = -1;
    Real x = kRealZero;
    Real y = kRealZero;
    Unit* best = nullptr;
    Real bestDistance = kRealZero;
    bool bestInUse = false;
    std::int32_t refusal = 0;
};

// Both ways out return 1, so a refusal is told only through the context, not by the result.
std::int32_t WeighCorpse(Unit& unit, void* context) {
    auto& search = *static_cast<CorpseSearch*>(context);
    if (const std::int32_t status = search.spell->CheckUnitTarget(unit); status != 0) {
        // 0 stands for no refusal yet, so the first one is always taken and later ones only when
        // smaller: 85 followed by 26 leaves 26.
        if (search.refusal == 0 || status < search.refusal) search.refusal = status;
        return 1;
    }
    const Vector3 at = unit.GetPositionRef()->GetPosition();
    const Real dx = at.x - search.x;
    const Real dy = at.y - search.y;
    // The distance stays squared, as it is only compared with others of its kind: 3 across and 4
    // up gives 25.
    const Real distance = dx * dx + dy * dy;
    const bool inUse = HasCasterEffect(unit, search.spell->code, search.player);
    // Being free counts before being near. With the best in use at 100, a free corpse at 400
    // replaces it; with a free best at 900, one in use at 4 does not. When all are in use the
    // first found stays, even if a later one is nearer.
    const bool better =
        search.best == nullptr || (distance < search.bestDistance && !inUse) || (search.bestInUse && !inUse);
    if (better) {
        search.best = &unit;
        search.bestDistance = distance;
        search.bestInUse = inUse;
    }
    return 1;
}

}  // namespace

std::int32_t AbilityAAcs::FindBestCorpse(const Real x, const Real y, Unit*& best) {
    best = nullptr;
    Unit* const owner = OwnerUnitOfAbility();
    if (owner == nullptr) return kStatusRefused;
    CorpseSearch search;
    search.spell = this;
    search.player = owner->OwnerPlayerIndex();
    search.x = x;
    search.y = y;
    // Each option word is followed by its own values, and the end word closes the list. A new
    // option goes before the end word, and the array's count of 10 must grow with it.
    const std::array<SearchWord, 10> options = {
        kSearchTouchingPoint,   SearchReal(LevelValue(kSearchRadiusSlot)),
        SearchReal(x),          SearchReal(y),
        kSearchTargetAllowed,   targetFlags,
        SearchPointer(owner),   SearchInt(-1),
        kSearchIncludeRefusing, kSearchEndOfOptions};
    GetUnitServices().FindUnitsWithOptions(&WeighCorpse, &search, options);
    best = search.best;
    if (best != nullptr) return 0;
    // When no unit was weighed, refusal is still 0, which the callers would read as success, so
    // kStatusRefused is given instead.
    return search.refusal != 0 ? search.refusal : kStatusRefused;
}

Real AbilityAAcs::OwnerTypeReach() const {
    const Unit* const owner = OwnerUnitOfAbility();
    return owner != nullptr ? GetUnitTypeAcquisitionRange(static_cast<TypeCode>(owner->typeRecord))
                            : kRealZero;
}

// The corpse found here is dropped, since the caller wants only the status; DeliverOrder picks its
// own when the order arrives.
std::int32_t AbilityAAcs::CheckPointOrderForm(const std::uint32_t orderId, const Real x, const Real y) {
    if (const std::int32_t status = AbilityCheckOrder(orderId, kKindsPoint); status != 0) return status;
    Unit* best = nullptr;
    return FindBestCorpse(x, y, best);
}

void AbilityAAcs::DeliverOrder(const OrderId orderId, Order& order) {
    // A point order, or a targeted one that names no unit (the aiming cursor's click on the
    // ground), becomes a cast on the best corpse near its point.
    Real x = kRealZero;
    Real y = kRealZero;
    bool atPoint = false;
    if (auto* const point = dynamic_cast<PointOrder*>(&order)) {
        x = point->x.Value();
        y = point->y.Value();
        atPoint = true;
    } else if (auto* const targeted = dynamic_cast<TargetOrder*>(&order);
               targeted != nullptr && ResolveHandle(targeted->target.Handle()) == nullptr &&
               targeted->targetRecord.id == 0) {
        x = targeted->x.Value();
        y = targeted->y.Value();
        atPoint = true;
    }
    // Only the current cast order is rewritten. A targeted order whose unit no longer resolves but
    // whose record id is not 0 did name a unit, so it goes to the base as it came and is not taken
    // for a click on the ground.
    if (!atPoint || orderId != CurrentCastOrderId()) {
        AbilityAAsm::DeliverOrder(orderId, order);
        return;
    }
    Unit* best = nullptr;
    // The check refused the order already when no corpse lay there; one may have gone since.
    if (FindBestCorpse(x, y, best) != 0 || best == nullptr) return;
    // The cast is aimed at the corpse's own place, which may lie up to the search radius away from
    // the point of the order.
    const Vector3 at = best->GetPositionRef()->GetPosition();
    AbilityStartTargetedCast(best, at.x, at.y);
}

bool AbilityAAcs::CastOnNearestCorpse() {
    const Unit* const owner = OwnerUnitOfAbility();
    if (owner == nullptr) return false;
    const Vector3 at = owner->GetPositionRef()->GetPosition();
    Unit* best = nullptr;
    if (FindBestCorpse(at.x, at.y, best) != 0 || best == nullptr) return false;
    AbilityStartTargetedCast(best, kRealZero, kRealZero);
    return true;
}

void AbilityAcan::AbilityLoadData(Unit& unit, const AbilityDataRow& row) {
    AbilityAAcs::AbilityLoadData(unit, row);
    SetChannelTime();
}

void AbilityAcan::AbilityLevelUp() {
    AbilityAAcs::AbilityLevelUp();
    SetChannelTime();
}

// Runs after the base's load and level-up, so that this value stands over whatever they left in
// castBackswing. A duration of 15 with a bonus of 5 gives 20.
void AbilityAcan::SetChannelTime() {
    castBackswing.SetValue(LevelValue(kDurationSlot) + durationBonus.Value());
}

// The order check comes first, so its refusal wins over the one for full life, and a full caster
// is turned away before any search is made.
std::int32_t AbilityAcan::CheckPointOrderForm(const std::uint32_t orderId, const Real x, const Real y) {
    if (const std::int32_t status = AbilityCheckOrder(orderId, kKindsPoint); status != 0) return status;
    if (const Unit* const owner = OwnerUnitOfAbility(); owner != nullptr && LifeIsFull(*owner))
        return kStatusLifeFull;
    return AbilityAAcs::CheckPointOrderForm(orderId, x, y);
}

// The search calls this for each candidate, so a caster at full life makes them all refuse and
// FindBestCorpse finds none. The consumed flag is tested first and therefore decides the status
// when both apply.
std::int32_t AbilityAcan::CheckUnitTarget(Agent& target) {
    const Unit* const unit = AsUnit(target);
    if (unit != nullptr && (unit->unitFlags & kUnitFlagConsumed) != 0) return kStatusRefused;
    if (const Unit* const owner = OwnerUnitOfAbility(); owner != nullptr && LifeIsFull(*owner))
        return kStatusLifeFull;
    return 0;
}

// Null when no corpse is recorded or the recorded one no longer resolves, so callers must test it.
Unit* AbilityAcan::Corpse() const {
    return AsUnit(ResolveHandle(corpse.Handle()));
}

void AbilityAcan::SpellEffect() {
    if (Unit* const target = AsUnit(CastTarget())) StartOnCorpse(*target);
}

void AbilityAcan::StartOnCorpse(Unit& target) {
    Unit* const owner = OwnerUnitOfAbility();
    if (owner == nullptr) return;
    if (UnitOwnedAgent* const marker = FindAbility(target, kCorpseMarkerCode)) RemoveAbility(target, marker);
    // From here on CheckUnitTarget refuses this corpse, which keeps a second caster from choosing
    // it while it is being eaten.
    target.unitFlags |= kUnitFlagConsumed;
    PlayUnitAnimTaskNow(target);
    GetAbilityServices().AttachAbilityEffectToUnit(*this, target);
    // The caster bends to feed: its stand with the spell's tag, played with the tag only for
    // the call.
    const bool tagged = AddUnitAnimTag(*owner, kCasterAnimTag);
    owner->AnimationKindSecond(static_cast<std::int32_t>(kCasterAnimation), kFeedAnimationFlags, 1);
    if (tagged) RemoveUnitAnimTag(*owner, kCasterAnimTag);
    // A second start replaces the first one's rate and watch.
    if (lifeShare) ReleasePoolRateShare(owner->life, lifeShare);
    SetPoolRateShare(owner->life, lifeShare, LevelValue(kLifeRateSlot));
    ReleaseAndDrop(fullWatch);
    // The watch covers everything from just under the maximum upwards: with a maximum of 800 it
    // starts at 799.999. Its event comes back to DeliverEvent as kEventLifeFull.
    owner->life.CreateListenerRef(fullWatch, owner->GetLifeMaximum() - kFullMargin, kLargestFloat,
                                  static_cast<std::int32_t>(kEventLifeFull), this, 0);
    // The corpse and the block are set only when a share exists, because EndConsuming, which
    // undoes them, returns at once without one.
    if (!IsConsuming()) return;
    SetToLiveAgent(corpse, &target);
    AbilityAddBlock();
}

void AbilityAcan::EndConsuming() {
    if (!IsConsuming()) return;
    AbilityRemoveBlock();
    if (Unit* const owner = OwnerUnitOfAbility()) {
        owner->AnimationKindSecond(static_cast<std::int32_t>(kCasterAnimation), 0, 1);
        ReleasePoolRateShare(owner->life, lifeShare);
    } else {
        // Without an owner there is no life pool to give the share back to, so only the reference
        // is dropped.
        ReleaseAndDrop(lifeShare);
    }
    ReleaseAndDrop(fullWatch);
    // The corpse must be resolved before the field is cleared, or nothing would be left to lead to
    // it for the removal below.
    Unit* const eaten = Corpse();
    corpse.Clear();
    // Sent out of the game by the last step of its decay, its wait cut short.
    if (eaten != nullptr) {
        PlayUnitAnimTaskNow(*eaten);
        QueueUnitRemoval(*eaten);
    }
    // A feast that ends while the caster still channels ends the cast in a moment, as the
    // channel's own end would: nothing is left to gain.
    if ((flags & kFlagCasting) != 0) {
        // The channel's own timer is stopped so that the cast does not end a second time later;
        // the finish timer sends its end event after 0.01 seconds instead.
        castTimer.Cancel();
        finishTimer.Start(kFinishDelay, kEventBackswingEnd, this, false, false);
    }
}

void AbilityAcan::OnCastInterrupted() {
    // A finish still waiting from this cast must not run on and end a later one.
    finishTimer.Cancel();
    AbilityAAcs::OnCastInterrupted();
    EndConsuming();
}

void AbilityAcan::OnRemoval() {
    // This comes before the timer is cancelled because EndConsuming may itself start finishTimer
    // while the caster is casting. The other order would leave that timer running on a removed
    // ability.
    EndConsuming();
    finishTimer.Cancel();
    AbilityAAcs::OnRemoval();
}

void AbilityAcan::Activate() {
    AbilityAAcs::Activate();
    checkTimer.Start(kCheckInterval, kEventChannelNotice, this, true, false);
}

void AbilityAcan::Deactivate() {
    checkTimer.Cancel();
    AbilityAAcs::Deactivate();
}

// With a maximum of 1000, a caster at 600 is not hungry. At 400 it feasts unless busyCheck is set
// and it has an attack target, and at 200 it feasts even in a fight.
bool AbilityAcan::CorpseEatCheck(const bool busyCheck) {
    Unit* const owner = OwnerUnitOfAbility();
    if (owner == nullptr || (flags & kAbilityFlagActive) == 0 || AbilityCanCastNow() != 0) return false;
    // The ability's own cast order is excluded so that the repeating check does not order a new
    // feast over one already under way.
    if (const Order* const order = ResolveOrder(owner->currentOrder);
        order != nullptr && (order->orderId == kOrderMove || order->orderId == GetCastOrderId()))
        return false;
    const Real maximum = owner->GetLifeMaximum();
    // A maximum of 0 gives a share of 0 and avoids the division; such a unit counts as hungry.
    const Real share = maximum > kRealZero ? owner->GetLife() / maximum : kRealZero;
    if (share > kHungryLife) return false;
    if (busyCheck && share > kBusyLife) {
        const auto* const attack = dynamic_cast<const AttackAbility*>(UnitAttackAbility(*owner));
        if (attack != nullptr && attack->CurrentTarget() != nullptr) return false;
    }
    const Vector3 at = owner->GetPositionRef()->GetPosition();
    Unit* best = nullptr;
    if (FindBestCorpse(at.x, at.y, best) != 0 || best == nullptr) return false;
    // The order names the corpse as its target, so DeliverOrder passes it to the base without a
    // new search while the corpse is still there.
    OrderTargetArgs args;
    args.target = best;
    const Vector3 there = best->GetPositionRef()->GetPosition();
    args.x = there.x;
    args.y = there.y;
    TargetOrder* const order = CreateTargetOrder(GetCastOrderId(), owner->OwnerPlayerIndex(), args);
    if (order == nullptr) return false;
    QueueUnitOrder(*owner, order, true, true);
    return true;
}

void AbilityAcan::DeliverEvent(platform::objects::Event& event) {
    if (event.code == kEventChannelNotice) {
        CorpseEatCheck(true);
        return;
    }
    if (event.code != kEventLifeFull) {
        AbilityAAcs::DeliverEvent(event);
        return;
    }
    Unit* const owner = OwnerUnitOfAbility();
    // The same code tells of a change of the maximum; only a full life ends the feast.
    if (owner == nullptr || !IsConsuming() || !LifeIsFull(*owner)) return;
    // Ending the feast releases the watch whose event is being handled and sends a unit out of the
    // game. The reference keeps this ability alive until EndConsuming has returned.
    const platform::objects::RefPtr<Agent> keep(this);
    EndConsuming();
}

TESSERA_BIND_CLASS(AbilityAAcs, "AAcs")
TESSERA_BIND_CLASS(AbilityAcan, "Acan")

}  // namespace tessera
