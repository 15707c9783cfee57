/*
 * Runs a one-entry training queue whose price includes a living unit. A target order on the pit
 * passes AcceptanceTest and sends the unit walking in under its own order. TakeUnit then tests
 * again, stores the unit's handle in units[0], queues the entry and hides the unit. The entry ends
 * either in CompleteFront, which kills the unit, or in CancelSlot, which shows it again; both run
 * the base queue's step and clear units[0]. DeliverEvent turns the unit's leaving play into a
 * cancel.
 */
#include "sim/abilities/classes/construction/ability_asac_sacrifice_pit.h"

#include "object/agent_event.h"
#include "object/classes/class_binding.h"
#include "object/handle_table.h"
#include "object/type_registry.h"
#include "sim/abilities/classes/construction/ability_ares_research.h"
#include "sim/units/abilities/ability_list.h"
#include "sim/units/combat/unit_death.h"
#include "sim/units/core/unit.h"
#include "sim/units/events/unit_notifications.h"
#include "sim/units/orders/order.h"
#include "sim/units/orders/order_creation.h"
#include "sim/units/orders/order_queue.h"
#include "sim/units/sight/unit_visibility.h"

namespace tessera {
namespace {

const TypeCode kWorkerSideCode = CodeFromString("Alam");
const TypeCode kTimedLifeCode = CodeFromString("BTLF");

}  // namespace

std::vector<TypeCode> AbilityAsac::TrainableTypes() const {
    return {kSacrificeType};
}

Unit* AbilityAsac::SacrificedUnit() const {
    const AgentHandleField& entry = units[0];
    // Both halves at -1 mark an empty entry, so no lookup is made for it.
    if (entry.index == -1 && entry.serial == -1) return nullptr;
    return AsUnit(ResolveHandle(ObjectHandle{entry.index, entry.serial}));
}

// The first failing check picks the refusal, so the order matters: a dead worker of another player
// gives kStatusNoUnit, not kStatusOtherPlayer.
OrderCheckStatus AbilityAsac::AcceptanceTest(const Unit* unit) const {
    const Unit* const pit = OwnerUnitOfAbility();
    if (pit == nullptr) return order_status::kNobody;
    if ((pit->unitFlags & kPitUnavailableFlags) != 0) return kStatusPitUnavailable;
    if (unit == nullptr || unit->IsDead() || FindAbility(*unit, kWorkerSideCode) == nullptr)
        return kStatusNoUnit;
    if (unit->ownerIndex != pit->ownerIndex) return kStatusOtherPlayer;
    if ((unit->unitFlags & kUnitRefusedFlag) != 0) return kStatusFlagged;
    if (FindAbility(*unit, kTimedLifeCode, true, false, true, true) != nullptr) return kStatusTimedLife;
    // Tested ahead of CheckTraining, which would answer a full queue with kStatusQueueFull (29)
    // instead of kStatusBusy (159).
    if (IsSlotOccupied(0)) return kStatusBusy;
    const auto* const research = dynamic_cast<const AbilityARes*>(FindAbility(*pit, AbilityARes::kTypeCode));
    if (research != nullptr && research->IsResearching()) return kStatusResearching;
    return CheckTraining(kSacrificeType, pit->ownerIndex);
}

bool AbilityAsac::TakeUnit(Unit& unit) {
    if (AcceptanceTest(&unit) != order_status::kAccepted) return false;
    const ObjectHandle handle = unit.Handle();
    // The handle goes in before Enqueue, which starts the front entry at once, so SacrificedUnit
    // already answers while training begins. A refused Enqueue clears it again.
    units[0] = AgentHandleField{handle.index, handle.serial, 0};
    if (!Enqueue(kSacrificeType)) {
        units[0] = AgentHandleField{};
        return false;
    }
    // The unit waits inside the pit, out of the world and doing nothing.
    HideUnit(unit);
    IssueStopOrder(unit, true);
    // Paired with the call in CancelSlot that passes false last; a change to one needs the same
    // change to the other.
    ChangeAbilityDisableCount(unit, 1, false, true);
    // A unit that goes from inside the pit (removed by a trigger, say) takes its entry with it.
    ListenForUnitLeavesPlay(unit, this, true);
    return true;
}

OrderCheckStatus AbilityAsac::CanDoOrder(const OrderId orderId, const std::int32_t player) {
    // The pit trains only through a unit it takes in; a bare order for its type is no entry.
    if (orderId == kSacrificeType) return order_status::kNobody;
    return AbilityATrn::CanDoOrder(orderId, player);
}

bool AbilityAsac::UsesOrder(const OrderId orderId) const {
    return orderId == kSmartOrder || orderId == kSacrificeOrder || AbilityATrn::UsesOrder(orderId);
}

OrderCheckStatus AbilityAsac::CanDoTargetOrder(const OrderId orderId, const std::int32_t player,
                                               Agent* target) {
    if (orderId != kSmartOrder && orderId != kSacrificeOrder)
        return AbilityATrn::CanDoTargetOrder(orderId, player, target);
    const Unit* const pit = OwnerUnitOfAbility();
    if (pit == nullptr || pit->ownerIndex != player) return order_status::kNobody;
    const OrderCheckStatus status = AcceptanceTest(AsUnit(target));
    // A right click on a unit the pit does not take is left to its other abilities.
    if (status != order_status::kAccepted && orderId == kSmartOrder) return order_status::kNobody;
    return status;
}

void AbilityAsac::DeliverOrder(const OrderId orderId, Order& order) {
    if (orderId != kSmartOrder && orderId != kSacrificeOrder) {
        AbilityATrn::DeliverOrder(orderId, order);
        return;
    }
    const auto* const aimed = dynamic_cast<const TargetOrder*>(&order);
    Unit* const pit = OwnerUnitOfAbility();
    Unit* const unit = aimed != nullptr ? AsUnit(ResolveHandle(aimed->target.Handle())) : nullptr;
    // Nothing is reserved here: two workers may be sent while the pit is empty, and TakeUnit's own
    // test refuses the second while the first one's entry is in the queue.
    if (pit == nullptr || unit == nullptr || AcceptanceTest(unit) != order_status::kAccepted) return;
    // The unit walks in by itself: its own sacrifice order on the pit replaces what it does.
    OrderTargetArgs args;
    args.target = pit;
    QueueUnitOrder(*unit, CreateTargetOrder(kWorkerSacrificeOrder, unit->ownerIndex, args), true, true);
}

void AbilityAsac::CompleteFront() {
    Unit* const victim = SacrificedUnit();
    AbilityATrn::CompleteFront();
    // The base keeps the entry when the new unit could not be created, and the worker then has to
    // stay inside for the next try.
    if (IsSlotOccupied(0)) return;
    units[0] = AgentHandleField{};
    if (victim == nullptr) return;
    // Listening ends before the kill, so this death does not come back to DeliverEvent as a unit
    // leaving play.
    ListenForUnitLeavesPlay(*victim, this, false);
    if (!victim->IsDead()) KillUnit(*victim);
}

void AbilityAsac::CancelSlot(const std::int32_t slot, const bool fireEvent, Player* payer) {
    if (slot != 0 || !IsSlotOccupied(0)) return;
    // Looked up before units[0] is cleared below, since the handle is the one link to the hidden
    // worker.
    Unit* const victim = SacrificedUnit();
    AbilityATrn::CancelSlot(slot, fireEvent, payer);
    units[0] = AgentHandleField{};
    if (victim == nullptr) return;
    ListenForUnitLeavesPlay(*victim, this, false);
    // A worker that died inside still has its entry refunded above, but it is not brought back
    // into the world.
    if (victim->IsDead()) return;
    ChangeAbilityDisableCount(*victim, 1, false, false);
    ShowUnit(*victim);
}

void AbilityAsac::DeliverEvent(platform::objects::Event& event) {
    const auto* const notice =
        event.code == kEventUnitLeavesPlay ? dynamic_cast<AgentEvent*>(&event) : nullptr;
    // Notices about the pit itself go to the base like every other event; those about another unit
    // end here.
    if (notice == nullptr || notice->subject == OwnerUnitOfAbility()) {
        AbilityATrn::DeliverEvent(event);
        return;
    }
    if (notice->subject != nullptr && notice->subject == SacrificedUnit()) CancelSlot(0, true, nullptr);
}

TESSERA_BIND_CLASS(AbilityAsac, "Asac")

}  // namespace tessera
