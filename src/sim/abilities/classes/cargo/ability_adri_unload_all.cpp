/*
 * Gives a transport two ways to empty its hold: where it stands, or at a chosen point. Both look
 * up the owner's hold on each call, test a spot for the passenger that would leave first, and
 * leave the actual putting down to the hold's unload queue. The point form also stretches its cast
 * to cover that queue. For computer players it can keep a destination, turn it into an order, and
 * ask for a job on a timer. Callers store a point before UnloadAtStoredPoint can use it.
 */
#include "sim/abilities/classes/cargo/ability_adri_unload_all.h"

#include <cmath>

#include "object/classes/class_binding.h"
#include "sim/abilities/classes/cargo/ability_acar_cargo_hold.h"
#include "sim/abilities/classes/cargo/cargo_holds.h"
#include "sim/units/core/unit.h"
#include "sim/units/orders/order.h"
#include "sim/units/orders/order_creation.h"
#include "sim/units/orders/order_queue.h"

namespace tessera {

namespace {

constexpr std::uint32_t kNoTargetKinds = 3;
constexpr std::int32_t kStatusNotThisOrder = 170;
// The time the transport's cast lasts past the last put-down.
constexpr Real kCastMargin = 0.01f;
// The computer player's job order.
constexpr OrderId kOrderJob = 0xD0006;

AbilityAcar* HoldOf(const Ability& spell) {
    const Unit* const owner = spell.OwnerUnitOfAbility();
    return owner != nullptr ? FindCargoHold(*owner) : nullptr;
}

}  // namespace

// A refusal from the base check wins over the tests made here. The spot found is thrown away,
// since only the status matters, and the final true lifts the distance limit on it.
std::int32_t CheckUnloadHere(Ability& spell, const std::int32_t orderStatus, const bool ownOrder) {
    if (orderStatus != 0) return orderStatus;
    if (!ownOrder) return kStatusNotThisOrder;
    AbilityAcar* const hold = HoldOf(spell);
    const Unit* const owner = spell.OwnerUnitOfAbility();
    if (hold == nullptr || owner == nullptr) return kStatusNotThisOrder;
    const Vector3 at = owner->position.GetPosition();
    Real x = at.x;
    Real y = at.y;
    return hold->FindPutDownPoint(hold->FirstToUnload(), x, y, true);
}

std::int32_t AbilityAdri::CheckOrderForm(const std::uint32_t orderId) {
    return CheckUnloadHere(*this, AbilityCheckOrder(orderId, kNoTargetKinds), orderId == GetOrderId());
}

void AbilityAdri::SpellEffect() {
    // Mode 0 leaves out the bit that sends a worker back to gathering.
    if (AbilityAcar* const hold = HoldOf(*this)) hold->UnloadAll(0, nullptr);
}

std::int32_t AbilityAdro::CheckOrderForm(const std::uint32_t orderId) {
    return CheckUnloadHere(*this, AbilityCheckOrder(orderId, kNoTargetKinds), orderId == GetOrderId());
}

std::int32_t AbilityAdro::CheckPointOrderForm(const std::uint32_t orderId, const Real x, const Real y) {
    if (const std::int32_t status = AbilityAAsm::CheckPointOrderForm(orderId, x, y); status != 0)
        return status;
    AbilityAcar* const hold = HoldOf(*this);
    if (hold == nullptr) return kStatusNotThisOrder;
    Real spotX = x;
    Real spotY = y;
    // The search moves spotX and spotY, so x and y stay as asked for the comparison below. With x
    // at 100, a spot at 112 is 12 off and passes, while one at 144 is 44 off and is refused.
    if (hold->FindPutDownPoint(hold->FirstToUnload(), spotX, spotY, true) != 0)
        return AbilityAcar::kStatusNoPlace;
    // Spots are the middles of path cells: one in the point's own cell lies at most half a cell off.
    const bool near = std::fabs(spotX - x) <= kPointTolerance && std::fabs(spotY - y) <= kPointTolerance;
    return near ? 0 : AbilityAcar::kStatusNoPlace;
}

void AbilityAdro::SpellEffect() {
    AbilityAcar* const hold = HoldOf(*this);
    if (hold == nullptr) return;
    std::int32_t count = 0;
    // UnloadAll may stop at a passenger without room; count still holds those queued before it, so
    // its status is not needed.
    hold->UnloadAll(0, &count);
    if (count == 0) return;
    // With an interval of 0.5 and four passengers the cast lasts 2.01, just past the last
    // put-down. An empty count returned earlier and leaves the backswing as it was.
    castBackswing.SetValue(LevelValue(AbilityAcar::kUnloadIntervalSlot) * static_cast<Real>(count) +
                           kCastMargin);
}

void AbilityAdro::OnRemoval() {
    // The timer sends its event to this ability, so it is stopped before the base takes the
    // ability down.
    checkTimer.Cancel();
    AbilityAAsm::OnRemoval();
}

void AbilityAdro::DeliverEvent(platform::objects::Event& event) {
    if (event.code != kEventCheck) {
        AbilityAAsm::DeliverEvent(event);
        return;
    }
    // Only an idle transport asks: one on its way keeps its order.
    Unit* const owner = OwnerUnitOfAbility();
    // The owner is tested at each tick, so a transport that has passed to a human player stops
    // asking.
    if (owner == nullptr || (owner->unitFlags & Unit::kFlagComputerControlled) == 0) return;
    if (ResolveOrder(owner->currentOrder) != nullptr) return;
    if (Order* const job = CreateOrder(kOrderJob, owner->OwnerPlayerIndex()))
        QueueUnitOrder(*owner, job, true, true);
}

// The flag, not the coordinates, tells that a point is stored, so (0, 0) is a valid destination.
void AbilityAdro::StoreUnloadPoint(const Real x, const Real y) {
    unloadX.SetValue(x);
    unloadY.SetValue(y);
    flags |= kFlagStoredPoint;
}

bool AbilityAdro::HoldsCargo() const {
    const AbilityAcar* const hold = HoldOf(*this);
    return hold != nullptr && hold->PassengerCount() > 0;
}

// True means the order was made and handed to the queue, not that the unload happened. The stored
// point is kept, so another call sends the transport again until ClearStoredPoint.
bool AbilityAdro::UnloadAtStoredPoint(const bool otherwise) {
    if (!HasStoredPoint()) return otherwise;
    Unit* const owner = OwnerUnitOfAbility();
    if (owner == nullptr) return false;
    Order* const order =
        CreatePointOrder(kOrderId, owner->OwnerPlayerIndex(), unloadX.Value(), unloadY.Value());
    if (order == nullptr) return false;
    QueueUnitOrder(*owner, order, true, true);
    return true;
}

// A stored point rules this out, because the passengers still have somewhere to go. The point
// check then applies its 16-unit tolerance around the transport's own position.
bool AbilityAdro::CanActNow() {
    const Unit* const owner = OwnerUnitOfAbility();
    if (owner == nullptr || HasStoredPoint() || !HoldsCargo()) return false;
    const Vector3 at = owner->position.GetPosition();
    return CheckPointOrderForm(kOrderId, at.x, at.y) == 0;
}

// Nothing is tested again here beyond the owner, so CanActNow should be asked first.
void AbilityAdro::ActNow() {
    Unit* const owner = OwnerUnitOfAbility();
    if (owner == nullptr) return;
    const Vector3 at = owner->position.GetPosition();
    if (Order* const order = CreatePointOrder(kOrderId, owner->OwnerPlayerIndex(), at.x, at.y))
        QueueUnitOrder(*owner, order, true, true);
}

void AbilityAdro::RestartCheckTimer() {
    // Cancelling first keeps a single check running and counts the 5 s from now.
    checkTimer.Cancel();
    checkTimer.Start(kCheckInterval, kEventCheck, this, true, false);
}

TESSERA_BIND_CLASS(AbilityAdri, "Adri")
TESSERA_BIND_CLASS(AbilityAdro, "Adro")

}  // namespace tessera
