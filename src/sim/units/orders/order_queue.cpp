/*
 * Keeps a unit's orders as a linked queue and drives them from arrival to removal. QueueUnitOrder
 * decides where a new order goes and uses IssueUnitOrderNow for the tail or AppendUnitOrder for
 * the front; both call StartUnitOrder if the unit has no task. StartNextUnitOrder drops the
 * finished order and starts its successor. currentOrder, lastOrder and the next links are handles
 * resolved again at each use, so a removed order reads as null. Changes to the queue must keep
 * lastOrder on the tail, since new orders are linked behind it.
 */
#include "sim/units/orders/order_queue.h"

#include "object/agent_event.h"
#include "object/handle_table.h"
#include "object/object_creation.h"
#include "object/type_registry.h"
#include "sim/units/abilities/ability_list.h"
#include "sim/units/events/unit_event_dispatch.h"
#include "sim/units/events/unit_events.h"
#include "sim/units/orders/order_creation.h"
#include "sim/units/orders/task_stack.h"

namespace tessera {

namespace {

bool IsLocked(const Unit& unit) {
    return unit.orderLock > 0;
}

bool IsIdle(const Unit& unit) {
    return TopUnitTask(unit) == nullptr;
}

// The field naming the order (none for null or an order without a live link).
AgentHandleField FieldOf(const Order* order) {
    AgentHandleField field;
    field.Set(order != nullptr ? GetAgentLink(order) : nullptr, 0);
    return field;
}

void LinkNext(Order& order, const AgentHandleField& next) {
    order.next.index = next.index;
    order.next.serial = next.serial;
}

// Refused: the order goes, as nothing else will ever hold it.
bool RefusedBy(const Unit& unit, Order* order) {
    if (unit.RefusesOrders() == 0) return false;
    DestroyOrder(order);
    return true;
}

}  // namespace

Order* ResolveOrder(const AgentHandleField& field) {
    Agent* const agent = ResolveHandle(field.Handle());
    if (agent == nullptr || !IsA(agent->GetTypeCode(), Order::kTypeCode)) return nullptr;
    return static_cast<Order*>(agent);
}

void DestroyOrder(Order* order) {
    if (order != nullptr) RemoveAgent(order);
}

void QueueUnitOrder(Unit& unit, Order* order, bool replace, bool runTasks) {
    if (RefusedBy(unit, order)) return;
    const bool locked = IsLocked(unit);
    if (!replace) {
        // A locked unit keeps its running tasks. Otherwise they are aborted first, so that
        // AppendUnitOrder finds the unit idle and starts the new order at once.
        if (!locked) AbortUnitTasks(unit);
        AppendUnitOrder(unit, order, locked, runTasks);
        return;
    }
    if (locked) {
        // Once the orders behind the current one are gone, the current order is the tail, so
        // adding at the tail puts the new order directly behind it: 1, 2, 3 with 9 becomes 1, 9.
        DropQueuedOrders(unit);
        IssueUnitOrderNow(unit, order);
        return;
    }
    if (order != nullptr && OfferOrderToBusyAbility(unit, *order) != 0) {
        // The current order goes on; the ability has the new one.
        DropQueuedOrders(unit);
        return;
    }
    ClearUnitOrders(unit);
    IssueUnitOrderNow(unit, order);
}

void IssueUnitOrderNow(Unit& unit, Order* order) {
    if (RefusedBy(unit, order)) return;
    const AgentHandleField field = FieldOf(order);
    // The old tail is linked before lastOrder moves on; the other way round, the new order would
    // be linked to itself.
    if (Order* const last = ResolveOrder(unit.lastOrder)) LinkNext(*last, field);
    unit.lastOrder = field;
    if (ResolveOrder(unit.currentOrder) == nullptr) unit.currentOrder = field;
    if (IsIdle(unit)) StartUnitOrder(unit, order, true);
}

void AppendUnitOrder(Unit& unit, Order* order, bool locked, bool runTasks) {
    if (RefusedBy(unit, order)) return;
    const AgentHandleField field = FieldOf(order);
    Order* const current = ResolveOrder(unit.currentOrder);
    // With 9 added to 1, 2, 3, the locked case gives 1, 9, 2, 3 and the other gives 9, 1, 2, 3.
    // Order 3 stays the tail in both.
    if (current != nullptr && locked) {
        // Directly behind the current order.
        const bool hadNext = ResolveOrder(current->next) != nullptr;
        // The new order takes over the old next link before the current order's link is
        // overwritten, or the rest of the queue would be lost.
        if (order != nullptr) LinkNext(*order, hadNext ? current->next : AgentHandleField{});
        LinkNext(*current, field);
        if (!hadNext) unit.lastOrder = field;
    } else {
        // In front: the previous current order and everything behind it resume afterwards.
        unit.currentOrder = field;
        if (order != nullptr) LinkNext(*order, current != nullptr ? FieldOf(current) : AgentHandleField{});
        if (ResolveOrder(unit.lastOrder) == nullptr) unit.lastOrder = field;
    }
    if (IsIdle(unit)) StartUnitOrder(unit, order, runTasks);
}

void StartUnitOrder(Unit& unit, Order* order, bool runTasks) {
    if (order != nullptr) {
        const TypeCode kind = order->GetTypeCode();
        // Exact class codes are compared, not IsA, so a derived class such as TwoTargetOrder posts
        // no event but is still dispatched below.
        if (kind == Order::kTypeCode) {
            PostUnitOrderEvent(unit, *order);
        } else if (kind == PointOrder::kTypeCode) {
            PostUnitPointOrderEvent(unit, *order);
        } else if (kind == TargetOrder::kTypeCode) {
            // A target that is missing or no longer alive turns this into a point order event; the
            // order still has its x and y.
            if (ResolveHandle(static_cast<TargetOrder*>(order)->target.Handle()) != nullptr) {
                PostUnitTargetOrderEvent(unit, *order);
            } else {
                PostUnitPointOrderEvent(unit, *order);
            }
        }
        if (DispatchOrderToAbility(unit, *order) == 0) HandleOrderWithoutAbility(unit, *order);
    }
    if (runTasks) RunUnitTasks(unit);
}

void ExecuteOrderInstantly(Unit& unit, Order* order) {
    if (order == nullptr) return;
    // Unlike StartUnitOrder, this path posts no order event and does not run the task stack. The
    // order is destroyed below whether or not it was dispatched.
    if (unit.RefusesOrders() == 0 && !IsLocked(unit)) {
        if (DispatchOrderToAbility(unit, *order) == 0) HandleOrderWithoutAbility(unit, *order);
    }
    DestroyOrder(order);
}

void DropQueuedOrders(Unit& unit) {
    Order* const current = ResolveOrder(unit.currentOrder);
    if (current != nullptr) {
        Order* order = ResolveOrder(current->next);
        for (std::uint32_t step = 0; order != nullptr && step < kMaxQueueSteps; ++step) {
            Order* const next = ResolveOrder(order->next);
            DestroyOrder(order);
            order = next;
        }
    }
    unit.lastOrder = unit.currentOrder;
    if (current != nullptr) LinkNext(*current, AgentHandleField{});
}

void ClearUnitOrders(Unit& unit) {
    // The waiting orders go first, so the tasks are aborted with nothing queued behind the current
    // order. The current order is destroyed only after its tasks have ended.
    DropQueuedOrders(unit);
    if ((unit.unitFlags & kUnitFlagSuspended) != 0) EndSuspension(unit);
    AbortUnitTasks(unit);
    Order* order = ResolveOrder(unit.currentOrder);
    for (std::uint32_t step = 0; order != nullptr && step < kMaxQueueSteps; ++step) {
        Order* const next = ResolveOrder(order->next);
        DestroyOrder(order);
        order = next;
    }
    unit.currentOrder.Clear();
    unit.lastOrder.Clear();
}

void AdvanceUnitOrder(Unit& unit) {
    Order* const current = ResolveOrder(unit.currentOrder);
    if (current == nullptr) return;
    Order* const next = ResolveOrder(current->next);
    // The queue moves on before the finished order is removed, so currentOrder does not name an
    // order that is being destroyed.
    unit.currentOrder = FieldOf(next);
    if (next == nullptr) unit.lastOrder.Clear();
    DestroyOrder(current);
}

void StartNextUnitOrder(Unit& unit) {
    AdvanceUnitOrder(unit);
    if (Order* const current = ResolveOrder(unit.currentOrder)) StartUnitOrder(unit, current, true);
}

std::int32_t HasQueuedOrder(const Unit& unit, bool skipSmart) {
    const Order* const current = ResolveOrder(unit.currentOrder);
    const Order* const next = current != nullptr ? ResolveOrder(current->next) : nullptr;
    if (next == nullptr) return 0;
    if (skipSmart && next->orderId == order_ids::kSmart) return ResolveOrder(next->next) != nullptr ? 1 : 0;
    return 1;
}

std::int32_t OfferOrderToBusyAbility(Unit& unit, Order& order) {
    if (ResolveOrder(unit.currentOrder) == nullptr) return 0;
    UnitOwnedAgent* const ability = PickAbilityToRunOrder(unit, order);
    AbilityOperations* const ops = ability != nullptr ? ability->AsAbility() : nullptr;
    return ops != nullptr ? ops->TakeOrderWhileBusy(order) : 0;
}

void IssueStopOrder(Unit& unit, bool replace) {
    QueueUnitOrder(unit, CreateOrder(order_ids::kStop, unit.OwnerPlayerIndex()), replace, true);
}

}  // namespace tessera
