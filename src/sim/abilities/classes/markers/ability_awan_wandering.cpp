/*
 * Keeps its owner strolling by itself: a timer with a random interval fires kWanderEvent, and
 * WanderOnce then orders a move to a random point nearby. Events from the owner steer the timer,
 * the busy event stopping it and the idle event starting it again. kFlagWander records whether
 * wandering is wanted, even while the timer is stopped. FleeFrom issues the same kind of move, but
 * directly away from a given unit.
 */
#include "sim/abilities/classes/markers/ability_awan_wandering.h"

#include "base/real_math.h"
#include "game/game_random.h"
#include "object/classes/class_binding.h"
#include "platform/objects/event_dispatch.h"
#include "sim/units/core/unit.h"
#include "sim/units/orders/order_creation.h"
#include "sim/units/orders/order_queue.h"

namespace tessera {

namespace {

// The smallest length a flight away from a unit is measured against.
constexpr Real kTolerance = 1e-7f;

}  // namespace

void AbilityAwan::AbilityLoadData(Unit& unit, const AbilityDataRow& row) {
    flags |= kFlagWander;
    Ability::AbilityLoadData(unit, row);
    Listen(true, false);
}

void AbilityAwan::Listen(const bool on, const bool busyEvents) {
    Unit* const owner = OwnerUnitOfAbility();
    if (owner == nullptr) return;
    const std::uint32_t codes[] = {kEventWanderOn, kEventWanderOff, kEventBusy, kEventIdle};
    // The order of the array matters: entries 0 and 1 are the on and off pair, entries 2 and 3 the
    // busy and idle pair.
    const std::size_t first = busyEvents ? 2 : 0;
    for (std::size_t n = first; n < first + 2; ++n) {
        if (on) {
            owner->AddListener(codes[n], kTypeCode, this);
        } else {
            owner->RemoveListener(codes[n], this);
        }
    }
}

bool AbilityAwan::MoveHoldsOwner() const {
    const Unit* const owner = OwnerUnitOfAbility();
    const auto* const move =
        dynamic_cast<const Ability*>(owner != nullptr ? UnitMoveAbility(*owner) : nullptr);
    return move != nullptr && (move->flags & kMoveFlagHeld) != 0;
}

void AbilityAwan::Activate() {
    Ability::Activate();
    if (!MoveHoldsOwner() && (flags & kFlagWander) != 0) StartWandering();
    Listen(true, true);
}

void AbilityAwan::Deactivate() {
    // WanderOnce tests neither the flag nor disableCount, so cancelling the timer is what stops
    // the strolling.
    wanderTimer.Cancel();
    Listen(false, false);
    Listen(false, true);
    Ability::Deactivate();
}

void AbilityAwan::OnRemoval() {
    // The timer holds this ability as its receiver and must not fire after the removal.
    wanderTimer.Cancel();
    Ability::OnRemoval();
}

void AbilityAwan::StartWandering() {
    const Real interval = kBaseInterval + RandomFloatInRange(kWanderStream) * kIntervalSpan;
    wanderTimer.Start(interval, kWanderEvent, this, false, false);
}

void AbilityAwan::DeliverEvent(platform::objects::Event& event) {
    switch (event.code) {
        case kEventWanderOn:
            // The flag is set even if the owner is held or the ability disabled, so a later idle
            // event can still start the timer.
            flags |= kFlagWander;
            if (!MoveHoldsOwner() && disableCount <= 0) StartWandering();
            return;
        case kEventWanderOff:
            flags &= ~kFlagWander;
            wanderTimer.Cancel();
            return;
        case kEventBusy:
            wanderTimer.Cancel();
            return;
        case kEventIdle:
            if ((flags & kFlagWander) != 0 && disableCount <= 0) StartWandering();
            return;
        case kWanderEvent:
            WanderOnce();
            return;
        default:
            Ability::DeliverEvent(event);
    }
}

void AbilityAwan::MoveOwnerTo(const Real x, const Real y) {
    Unit* const owner = OwnerUnitOfAbility();
    if (owner == nullptr) return;
    if (Order* const order = CreatePointOrder(kMoveOrderId, owner->OwnerPlayerIndex(), x, y))
        QueueUnitOrder(*owner, order, true, true);
}

void AbilityAwan::WanderOnce() {
    Unit* const owner = OwnerUnitOfAbility();
    if (owner == nullptr) return;
    const Vector3 at = owner->GetPositionRef()->GetPosition();
    // A draw of 0.5 gives no shift and a draw of 0 gives -kHalfSpan. The axes are drawn
    // separately, so the targets fill a square around the owner.
    const Real dx = RandomFloatInRange(kWanderStream) * (2 * kHalfSpan) - kHalfSpan;
    const Real dy = RandomFloatInRange(kWanderStream) * (2 * kHalfSpan) - kHalfSpan;
    MoveOwnerTo(at.x + dx, at.y + dy);
}

void AbilityAwan::FleeFrom(const Unit* const danger) {
    Unit* const owner = OwnerUnitOfAbility();
    if (disableCount >= 1 || danger == nullptr || owner == nullptr) return;
    const Vector3 at = owner->GetPositionRef()->GetPosition();
    const Vector3 from = const_cast<Unit*>(danger)->GetPositionRef()->GetPosition();
    const Real dx = at.x - from.x;
    const Real dy = at.y - from.y;
    const Real dz = at.z - from.z;
    // Height counts in the length but not in the move: offsets of 3, 0 and 4 give length 5, so the
    // owner goes 0.6 of kFleeDistance along x.
    const Real length = RealSqrt(dx * dx + dy * dy + dz * dz);
    // Two units on the same spot give no direction, and the division below would have a zero
    // divisor.
    if (length < kTolerance && length > -kTolerance) return;
    MoveOwnerTo(at.x + dx * kFleeDistance / length, at.y + dy * kFleeDistance / length);
}

TESSERA_BIND_CLASS(AbilityAwan, "Awan")

}  // namespace tessera
