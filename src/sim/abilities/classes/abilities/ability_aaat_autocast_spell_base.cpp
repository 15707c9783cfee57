/*
 * Runs a one-shot timer loop that casts a spell on its owner's behalf. Readiness notices and the
 * resume and suspend events start or cancel the timer, and a scan that is not suspended starts it
 * again when done. A scan folds the units around the owner into one best target, then queues the
 * cast order ahead of the owner's current work. Reports of attacks reach the same queueing step
 * without waiting for the timer. The mark set there is read again when a cast ends or would
 * repeat, so that an automatic cast leaves no follow-up.
 */
#include "sim/abilities/classes/abilities/ability_aaat_autocast_spell_base.h"

#include <array>

#include "object/classes/class_binding.h"
#include "object/map_rect.h"
#include "object/moving_point_ref.h"
#include "platform/objects/event_dispatch.h"
#include "sim/abilities/base/target_registration.h"
#include "sim/units/core/unit.h"
#include "sim/units/core/unit_queries.h"
#include "sim/units/core/unit_services.h"
#include "sim/units/orders/order_creation.h"
#include "sim/units/orders/order_id.h"
#include "sim/units/orders/order_queue.h"
#include "sim/units/placement/unit_level_placement.h"
#include "sim/units/search/search_options.h"
#include "sim/units/search/target_classification.h"
#include "sim/units/sight/unit_visibility.h"
#include "sim/units/types/unit_type_cache.h"

namespace tessera {
namespace {

// What the scan's callback carries: the spell, the centre, the best so far and the preference
// distance.
struct AutocastSearch {
    AbilityAAat* spell = nullptr;
    Unit* best = nullptr;
    // Its bestDistance belongs to best and means nothing while best is null.
    AutocastSearchFrame frame;
};

// Each result is handed back in as the best for the next unit, so no candidate list is kept. The
// call is virtual, so a subclass can replace the scoring.
std::int32_t OfferCandidate(Unit& unit, void* context) {
    auto& search = *static_cast<AutocastSearch*>(context);
    search.best = search.spell->EvaluateAutocastCandidate(unit, search.best, search.frame);
    return 1;
}

// The preference distance: the preferred range and the owner's radius, in grid units, squared.
Real PreferenceDistance(const Unit& owner, const Real preferred) {
    const Real grid = WorldToGrid(preferred + owner.GetPositionRef()->GetRadius());
    // Candidate distances are squared, so this one must be too: 3 grid units give 9. A negative
    // sum reads as zero, since squaring it would yield a positive distance.
    return grid > kRealZero ? grid * grid : kRealZero;
}

}  // namespace

// --- Suspension and the timer. ---

void AbilityAAat::AutocastResume() {
    flags &= ~kFlagScanSuspended;
    // If the spell is not ready, only the flag is cleared and OnBecameReady starts the timer
    // later.
    if (ReadyReported()) autocastTimer.Start(GetAutocastScanInterval(), kEventScan, this, false, false);
}

void AbilityAAat::AutocastSuspend() {
    // Cancelling alone would not be enough: the flag also keeps OnBecameReady from starting the
    // timer again during the suspension.
    flags |= kFlagScanSuspended;
    autocastTimer.Cancel();
}

void AbilityAAat::OnBecameReady() {
    // The first scan comes one interval after the notice, not inside it.
    if (!ScanSuspended()) autocastTimer.Start(GetAutocastScanInterval(), kEventScan, this, false, false);
}

void AbilityAAat::OnBecameUnready() {
    autocastTimer.Cancel();
}

std::int32_t AbilityAAat::CheckOrderForm(const std::uint32_t orderId) {
    const std::uint32_t cast = GetCastOrderId();
    // The cast order is ruled out first, so an id that serves as both cast and switching order
    // counts as a cast. DeliverOrder makes the same distinction, and the two must stay in step.
    const bool switching = orderId != cast && (orderId == GetOrderId() || orderId == GetSecondOrderId());
    if (switching) return AbtCheckOrder(orderId);
    // Asked without a target, the cast order of a spell aimed at a unit or a point wants one: once
    // it may be cast, the answer says so, and the command card aims it.
    const bool aimedCast = orderId == cast && cast != kNoOrderId && GetRunningInstance() == 0 &&
                           (GetCastTargetKinds() & kKindsAimed) != 0;
    if (!aimedCast) return AbilityAAms::CheckOrderForm(orderId);
    const std::int32_t status = AbilityCanCastNow();
    // A refusal is passed on unchanged; only a status of 0 becomes the request for a target.
    return status != 0 ? status : order_status::kTargetFlagged;
}

void AbilityAAat::DeliverOrder(const OrderId orderId, Order& order) {
    if (orderId != GetCastOrderId() && orderId == GetOrderId()) {
        AbtAutocastOn();
    } else if (orderId != GetCastOrderId() && orderId == GetSecondOrderId()) {
        AbtAutocastOff();
    } else {
        AbilityAAms::DeliverOrder(orderId, order);
    }
}

void AbilityAAat::OnOrder(platform::objects::Event& /*event*/) {
    AbtAutocastOn();
}

void AbilityAAat::OnSecondOrder(platform::objects::Event& /*event*/) {
    AbtAutocastOff();
}

void AbilityAAat::OnEnabled() {
    // Listening begins before the base step, whose readiness update can already start the timer.
    if (Unit* const owner = OwnerUnitOfAbility()) {
        owner->AddListener(kEventResumeScan, kTypeCode, this);
        owner->AddListener(kEventSuspendScan, kTypeCode, this);
    }
    AbilityAAms::OnEnabled();
}

void AbilityAAat::OnDisabled() {
    if (Unit* const owner = OwnerUnitOfAbility()) {
        owner->RemoveListener(kEventResumeScan, this);
        owner->RemoveListener(kEventSuspendScan, this);
    }
    AbilityAAms::OnDisabled();
}

void AbilityAAat::AbilityEndTargetedCast() {
    // The mark must be tested before it is cleared below. A cast without the mark keeps its repeat
    // bit.
    if ((flags & kFlagAutocastOrder) != 0) flags &= ~kFlagCastAgain;
    flags &= ~kFlagAutocastOrder;
    AbilityAAms::AbilityEndTargetedCast();
}

bool AbilityAAat::AbilityCastAgain() {
    // Here the base is not asked at all. While the spell is still ready the mark stays and the
    // base decides.
    if ((flags & kFlagAutocastOrder) != 0 && !ReadyReported()) {
        flags &= ~kFlagAutocastOrder;
        return false;
    }
    return AbilityAAms::AbilityCastAgain();
}

void AbilityAAat::DeliverEvent(platform::objects::Event& event) {
    if (event.code == kEventCastTaskEnd) {
        // Another order of the owner finished while a targeted cast ran: the cast is no longer
        // the autocast's.
        const bool targeted = (flags & kFlagTargetedCast) != 0;
        // The targeted bit is read before this call, so the test after it reflects the state in
        // which the event arrived.
        AbilityAAms::DeliverEvent(event);
        if (targeted && !IsTaskEvent(event)) flags &= ~kFlagAutocastOrder;
        return;
    }
    switch (event.code) {
        case kEventResumeScan:
            AutocastResume();
            return;
        case kEventSuspendScan:
            AutocastSuspend();
            return;
        case kEventScan:
            RunAutocastScan();
            return;
        default:
            AbilityAAms::DeliverEvent(event);
    }
}

// --- The scan. ---

void AbilityAAat::RunAutocastScan() {
    // This exit leaves the timer stopped; AutocastResume starts it again.
    if (ScanSuspended()) return;
    // Every refusal below keeps this delay, so a scan that finds nothing still leads to another
    // one.
    Real delay = GetAutocastIdleDelay();
    Unit* const owner = OwnerUnitOfAbility();
    // A spell without a cast order has nothing to put in front of what its owner does.
    if (owner != nullptr && GetCastOrderId() != kNoOrderId && ReadyReported() && AbilityCanCastNow() == 0 &&
        (owner->unitFlags & kOwnerFlagTimedState) == 0 && owner->orderLock <= 0) {
        if (Unit* const target = PickAutocastTarget()) {
            QueueAutocastOn(*target);
            // The cast's own cooldown is the least wait before the next scan.
            const Real wait = LevelCooldown();
            // The longer wait wins: with an interval of 1, a cooldown of 8 waits 8 and a cooldown
            // of 0.5 waits 1.
            delay = wait > GetAutocastScanInterval() ? wait : GetAutocastScanInterval();
        }
    }
    autocastTimer.Start(delay, kEventScan, this, false, false);
}

void AbilityAAat::QueueAutocastOn(Unit& target) {
    if (OwnerUnitOfAbility() == nullptr) return;
    // Both bits are set before the order is made, so code run inside the call sees them. The
    // skip-turn bit lasts only for that call, while the mark outlives it to identify the cast.
    flags |= kFlagSkipTurn | kFlagAutocastOrder;
    OrderCastOnUnitNow(target);
    flags &= ~kFlagSkipTurn;
}

void AbilityAAat::OrderCastOnUnitNow(Unit& target) {
    Unit* const owner = OwnerUnitOfAbility();
    if (owner == nullptr) return;
    OrderTargetArgs args;
    args.target = &target;
    const Vector3 at = target.GetPositionRef()->GetPosition();
    args.x = at.x;
    args.y = at.y;
    // Run first; what the owner was doing goes on after the cast.
    if (TargetOrder* const order = CreateTargetOrder(GetCastOrderId(), owner->OwnerPlayerIndex(), args))
        QueueUnitOrder(*owner, order, false, true);
}

Real AbilityAAat::GetAutocastSearchRadius() const {
    const Unit* const owner = OwnerUnitOfAbility();
    if (owner == nullptr) return kRealZero;
    // For a type range of 500, a computer's unit gets 600. A cast range of 700 then still gives
    // 600, while one of 300 gives 600 to an owner that can move and 300 to one that cannot.
    Real r = GetUnitTypeAcquisitionRange(static_cast<TypeCode>(owner->typeRecord));
    if ((owner->unitFlags & kOwnerFlagComputerControlled) != 0 && r < kComputerSearchRadius)
        r = kComputerSearchRadius;
    const Real c = GetAutocastPreferredRange();
    if (c > r) return r;
    return UnitCanMove(*owner, true, false) ? r : c;
}

Unit* AbilityAAat::PickAutocastTarget() {
    Unit* const owner = OwnerUnitOfAbility();
    if (owner == nullptr) return nullptr;
    AutocastSearch search;
    search.spell = this;
    const Vector3 centre = owner->GetPositionRef()->GetPosition();
    search.frame.x = centre.x;
    search.frame.y = centre.y;
    search.frame.preference = PreferenceDistance(*owner, GetAutocastPreferredRange());
    // The options are a flat run of words, some of them arguments to the word before, closed by an
    // end word. Nine fixed words, one optional and the end make at most 11 of the 12 places; a
    // longer list needs a larger array.
    std::array<SearchWord, 12> options{};
    std::size_t n = 0;
    for (const SearchWord word :
         {SearchWord{kSearchTouchingRef}, SearchReal(GetAutocastSearchRadius()),
          SearchPointer(owner->GetPositionRef()), SearchWord{kSearchTargetAllowed}, SearchWord{targetFlags},
          SearchPointer(owner), SearchInt(-1), SearchWord{kSearchExcludeUnit}, SearchPointer(owner)})
        options[n++] = word;
    if ((targetFlags & kTargetFlagRefusingUnits) != 0) options[n++] = kSearchIncludeRefusing;
    options[n++] = kSearchEndOfOptions;
    GetUnitServices().FindUnitsWithOptions(&OfferCandidate, &search,
                                           std::span<const SearchWord>(options.data(), n));
    // The search excludes the owner, so a beneficial spell considers it only when no other unit
    // was accepted. It never competes on distance, and it still has to pass the candidate checks.
    if (search.best == nullptr && AutocastIsBeneficial() && (GetTargetClassBits(*owner) & targetFlags) != 0)
        search.best = EvaluateAutocastCandidate(*owner, nullptr, search.frame);
    return search.best;
}

bool AbilityAAat::PassesAutocastChecks(Unit& owner, Unit& unit) {
    if (!GameRelationQuery(owner, unit, 0, 4)) return false;
    if (AbilityCheckTarget(&unit) != 0) return false;
    // An ally is refused unless relation B holds; a unit with the refuses-orders flag skips this
    // test.
    if ((unit.unitFlags & Unit::kFlagRefusesOrders) == 0 && IsUnitAllyOf(owner, unit) &&
        !UnitOwnerHasRelationB(owner, unit))
        return false;
    return IsAutocastTargetAcceptable(unit);
}

Unit* AbilityAAat::EvaluateAutocastCandidate(Unit& unit, Unit* best, AutocastSearchFrame& frame) {
    Unit* const owner = OwnerUnitOfAbility();
    // A refused unit leaves both the best and its distance untouched.
    if (owner == nullptr || !PassesAutocastChecks(*owner, unit)) return best;
    const Real d = unit.GetPositionRef()->GetDistanceToPoint(frame.x, frame.y);
    // The first accepted unit is taken without a comparison, as there is no valid distance to
    // compare with.
    if (best == nullptr) {
        frame.bestDistance = d;
        return &unit;
    }
    Unit* const chosen = ChooseAutocastTarget(unit, d, *best, frame.bestDistance, frame.preference);
    // The distance must change together with the best, or the next candidate would be measured
    // against the wrong unit.
    if (chosen == &unit) frame.bestDistance = d;
    return chosen;
}

Unit* AbilityAAat::ChooseAutocastTarget(Unit& a, const Real da, Unit& b, const Real db, const Real p) const {
    // On a tie the earlier best b stays, here and outside the preference distance; inside it the
    // new candidate a replaces b.
    if (AutocastPrefersNearest()) return da < db ? &a : &b;
    const bool aWithin = da <= p;
    const bool bWithin = db <= p;
    // With p at 100, 81 beats 121 because only it is within. Of 81 and 49 the 81 wins, and of 144
    // and 121 the 121 wins.
    if (aWithin != bWithin) return aWithin ? &a : &b;
    // Inside the preference distance the farther wins; outside it the nearer.
    if (aWithin) return da < db ? &b : &a;
    return da < db ? &a : &b;
}

// --- The reaction to attacks. ---

void AbilityAAat::NoticeAttacker(Agent* const source, Unit& attacked) {
    Unit* const owner = OwnerUnitOfAbility();
    if (owner == nullptr || GetCastOrderId() == kNoOrderId) return;
    Unit* const attacker = AsUnit(source);
    if (&attacked == owner || attacker == owner) return;
    // Alliance is tested in both directions, so one side's alliance is enough to ignore the
    // attack.
    if (attacker != nullptr && (IsUnitAllyOf(*attacker, attacked) || IsUnitAllyOf(attacked, *attacker)))
        return;
    if ((flags & kAbilityFlagActive) == 0 && !ReadyReported()) return;
    if (ScanSuspended() || AbilityCanCastNow() != 0) return;
    Unit* target = nullptr;
    // The attacked unit is tried first; the attacker is considered only if that fails. A source
    // that is not a unit can still lead to a cast on the attacked one.
    if (MayReactToAttack(attacked, 0)) {
        target = &attacked;
    } else if (attacker != nullptr && MayReactToAttack(*attacker, 1)) {
        target = attacker;
    }
    if (target == nullptr) return;
    // Only an owner that cannot move is held to the search radius; one that can move gets the
    // order at any distance.
    if (!UnitCanMove(*owner, true, false) &&
        !owner->GetPositionRef()->IsWithinRange(*target->GetPositionRef(), GetAutocastSearchRadius()))
        return;
    QueueAutocastOn(*target);
}

bool AbilityAAat::MayReactToAttack(Unit& unit, const std::int32_t role) {
    // By default harmful is the opposite of beneficial, so one role passes here. A subclass that
    // answers true to both lets both through.
    if (role == 1 ? !AutocastIsHarmful() : !AutocastIsBeneficial()) return false;
    Unit* const owner = OwnerUnitOfAbility();
    if (owner == nullptr || !UnitOwnerHasRelationC(*owner, unit.OwnerPlayerIndex())) return false;
    if (AbilityCheckTarget(&unit) != 0) return false;
    if (IsUnitAllyOf(*owner, unit) && !UnitOwnerHasRelationB(*owner, unit)) return false;
    return IsAutocastTargetAcceptable(unit);
}

bool AbilityAAat::IsFreeAutocastTarget(const Unit& unit) const {
    const Unit* const owner = OwnerUnitOfAbility();
    // Without an owner there is no player to look up, and the unit counts as free.
    return owner == nullptr || !HasCasterEffect(unit, code, owner->OwnerPlayerIndex());
}

TESSERA_BIND_CLASS(AbilityAAat, "AAat")

}  // namespace tessera
