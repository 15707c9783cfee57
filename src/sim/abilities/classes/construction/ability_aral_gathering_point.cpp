/*
 * Keeps a gathering point for a unit and sends other units to it. Orders arrive through
 * TakeOrderWhileBusy or DeliverOrder and meet in SetFromOrder, which stores either a followed unit
 * or a fixed point. GetGatheringPoint turns the stored state into a place, and both
 * SendToGatheringPoint and the marker rely on it. Whenever the point changes, the marker is
 * refreshed by events, which are raised just while markerShown_ is set.
 */
#include "sim/abilities/classes/construction/ability_aral_gathering_point.h"

#include "game/game.h"
#include "game/simulation_events_missiles.h"
#include "game/simulation_events_raise.h"
#include "object/classes/class_binding.h"
#include "object/handle_table.h"
#include "sim/units/abilities/ability_list.h"
#include "sim/units/core/unit.h"
#include "sim/units/lifecycle/unit_initialisation.h"
#include "sim/units/orders/order.h"
#include "sim/units/orders/order_creation.h"
#include "sim/units/orders/order_queue.h"

namespace tessera {
namespace {

bool IsLocalPlayer(const std::int32_t player) {
    const Game* const game = GetGame();
    return game != nullptr && game->LocalPlayerIndex() == player;
}

}  // namespace

// The test shared by both order checks: the order must be one of the two handled here, come from
// the owner's player, and find the ability usable.
bool AbilityARal::Answers(const OrderId orderId, const std::int32_t player) const {
    const Unit* const owner = OwnerUnitOfAbility();
    return owner != nullptr && UsesOrder(orderId) && owner->ownerIndex == player && AbilityIsUsable();
}

bool AbilityARal::UsesOrder(const OrderId orderId) const {
    return orderId == kRallyOrder || orderId == kSmartOrder;
}

OrderCheckStatus AbilityARal::CanDoPointOrder(const OrderId orderId, const std::int32_t player, Real /*x*/,
                                              Real /*y*/) {
    return Answers(orderId, player) ? order_status::kAccepted : order_status::kNobody;
}

OrderCheckStatus AbilityARal::CanDoTargetOrder(const OrderId orderId, const std::int32_t player,
                                               Agent* target) {
    return Answers(orderId, player) && target != nullptr ? order_status::kAccepted : order_status::kNobody;
}

// Answers 1 when the order was used up here and 0 when it is not this ability's, so setting the
// point leaves the owner's current work alone.
std::int32_t AbilityARal::TakeOrderWhileBusy(Order& order) {
    if (!UsesOrder(order.orderId)) return 0;
    SetFromOrder(order);
    return 1;
}

void AbilityARal::DeliverOrder(const OrderId orderId, Order& order) {
    if (UsesOrder(orderId)) SetFromOrder(order);
}

void AbilityARal::SetFromOrder(const Order& order) {
    const Unit* const owner = OwnerUnitOfAbility();
    // A target order has to pass this cast as well as the next one, so its own x and y are at hand
    // when its target cannot be followed.
    const auto* const point = dynamic_cast<const PointOrder*>(&order);
    if (owner == nullptr || point == nullptr) return;
    if (const auto* const targeted = dynamic_cast<const TargetOrder*>(&order)) {
        const Unit* const target = AsUnit(ResolveHandle(targeted->target.Handle()));
        // Only a unit of the owner's player or of the neutral player is followed; any other
        // target gives the point it stands at.
        if (target != nullptr && !target->IsDead() &&
            (target->ownerIndex == owner->ownerIndex || target->ownerIndex == kNeutralPlayer)) {
            SetGatherUnit(*target);
            return;
        }
    }
    SetGatherPoint(point->x.Value(), point->y.Value());
}

void AbilityARal::SetGatherUnit(const Unit& target) {
    // Clearing first wipes the previous target and its words, so nothing of an old setting mixes
    // with the new one.
    ClearGather();
    gatherTarget.Set(GetAgentLink(&target), 0);
    // This is the place at the time of the order. While a unit is followed, GetGatheringPoint
    // reads its current position instead of these stored values.
    const Vector3 at = target.GetPositionRef()->GetPosition();
    gatherX.SetValue(at.x);
    gatherY.SetValue(at.y);
    gatherPlayer = target.ownerIndex;
    flags |= kFlagGatherSet;
    RefreshMarker();
}

// The target handle stays empty after the clear, and that is how GetGatheringPoint knows to use
// the stored coordinates. gatherPlayer stays at -1.
void AbilityARal::SetGatherPoint(const Real x, const Real y) {
    ClearGather();
    gatherX.SetValue(x);
    gatherY.SetValue(y);
    flags |= kFlagGatherSet;
    RefreshMarker();
}

void AbilityARal::ClearGather() {
    if (!IsGatherSet()) return;
    flags &= ~kFlagGatherSet;
    // When a shown point is replaced, this hidden event comes first and the setter's RefreshMarker
    // follows with the new marker.
    if (markerShown_) AppendGameEvent(RallyMarkerHidden{});
    gatherTarget.Clear();
    gatherX.SetValue(kRealZero);
    gatherY.SetValue(kRealZero);
    gatherKind = 0;
    gatherFlags = 0;
    gatherWord = 0;
    gatherPlayer = -1;
}

Unit* AbilityARal::GatherUnit() const {
    // Null here can mean "a fixed point" or "a followed unit that is gone"; callers that must tell
    // them apart look at gatherTarget.IsEmpty() too.
    if (gatherTarget.IsEmpty()) return nullptr;
    Unit* const target = AsUnit(ResolveHandle(gatherTarget.Handle()));
    return target != nullptr && !target->IsDead() ? target : nullptr;
}

bool AbilityARal::GetGatheringPoint(Vector3& out) const {
    const Unit* const owner = OwnerUnitOfAbility();
    if (!IsGatherSet() || owner == nullptr) return false;
    if (!gatherTarget.IsEmpty()) {
        // A followed unit that has left play leaves no point to go to.
        const Unit* const target = GatherUnit();
        // A unit may be told to gather at itself: the setting is kept, but no place is given, so
        // units sent out get no order and no marker is shown.
        if (target == nullptr || target == owner) return false;
        out = target->GetPositionRef()->GetPosition();
        return true;
    }
    // A fixed point has just x and y, so the height is given as 0.
    out = Vector3{gatherX.Value(), gatherY.Value(), 0.0f};
    return true;
}

void AbilityARal::SendToGatheringPoint(Unit& unit) const {
    Vector3 at;
    if (!GetGatheringPoint(at)) return;
    Order* order = nullptr;
    // A place was found above, so null here means a fixed point and not a lost target. A followed
    // unit gets a target order, which names the unit itself besides its present place.
    if (const Unit* const target = GatherUnit()) {
        OrderTargetArgs args;
        args.target = target;
        args.x = at.x;
        args.y = at.y;
        order = CreateTargetOrder(kSendOrder, unit.ownerIndex, args);
    } else {
        order = CreatePointOrder(kSendOrder, unit.ownerIndex, at.x, at.y);
    }
    if (order != nullptr) QueueUnitOrder(unit, order, true, true);
}

void AbilityARal::ShowRallyMarker(const bool shown) {
    // The old state is needed to raise the hidden event once, on the change from shown to hidden;
    // hiding twice raises nothing more.
    const bool wasShown = markerShown_;
    markerShown_ = shown;
    if (shown) {
        RefreshMarker();
    } else if (wasShown) {
        AppendGameEvent(RallyMarkerHidden{});
    }
}

void AbilityARal::RefreshMarker() const {
    const Unit* const owner = OwnerUnitOfAbility();
    if (owner == nullptr || !markerShown_) return;
    Vector3 at;
    // A marker that is wanted but has nothing to show, or belongs to another player than the local
    // one, is answered with a hidden event, which takes away one shown earlier.
    if (!IsLocalPlayer(owner->ownerIndex) || !AbilityIsUsable() || !GetGatheringPoint(at)) {
        AppendGameEvent(RallyMarkerHidden{});
        return;
    }
    const Unit* const target = GatherUnit();
    AppendGameEvent(RallyMarkerShown{owner->Handle(), target != nullptr ? target->Handle() : kNoHandle, at});
}

// Gives back the ability the unit already has, so repeated calls add no second one and keep the
// point that was set. The result is null when the class cannot be made.
AbilityARal* EnsureRallyAbility(Unit& unit) {
    if (auto* const kept = dynamic_cast<AbilityARal*>(FindAbility(unit, AbilityARal::kTypeCode))) return kept;
    auto* const rally = dynamic_cast<AbilityARal*>(MakeAbilityOfClass(AbilityARal::kTypeCode));
    if (rally == nullptr) return nullptr;
    // The ability gets its owner before it is added, so code told of the addition can already ask
    // it for its unit.
    rally->AttachAbilityToOwner(unit);
    AddAbilityAndNotify(unit, *rally);
    return rally;
}

TESSERA_BIND_CLASS(AbilityARal, "ARal")

}  // namespace tessera
