#pragma once
// A unit's orders: a singly linked queue from the current order (the one being carried out) to the
// last, linked through each order's next handle. Starting an order posts the unit's order event
// and hands the order to the accepting ability with the smallest priority
// (sim/units/abilities/ability_list.h), which works through tasks on the unit's task stack
// (sim/units/orders/task_stack.h); when the stack runs empty the current order is finished and the next
// one starts.
//
// Each order is held only by its link: an order leaves the world exactly once, when it leaves a
// queue, after a run outside the queue, or when a unit that refuses orders is given it.

#include <cstdint>

#include "object/classes/value_members.h"
#include "sim/units/orders/order.h"
#include "sim/units/core/unit.h"

namespace tessera {

// Walks over a queue stop after this many orders, so that a queue made circular by a damaged
// saved game cannot hang the simulation.
inline constexpr std::uint32_t kMaxQueueSteps = 1u << 20;

// The order a queue handle names: live and of class "+ord" (or below); else null.
Order* ResolveOrder(const AgentHandleField& field);
// Takes the order out of the world (null does nothing).
void DestroyOrder(Order* order);

// The main entry. replace: the new order replaces the queue (while the unit is locked it waits
// directly behind the current order instead, or a busy ability takes it over); otherwise the
// running tasks are aborted and the order runs first, the interrupted orders after it.
void QueueUnitOrder(Unit& unit, Order* order, bool replace, bool runTasks);
// Adds the order at the tail; it starts only when the unit is idle.
void IssueUnitOrderNow(Unit& unit, Order* order);
// Puts the order in front of the current order, or directly behind it while locked.
void AppendUnitOrder(Unit& unit, Order* order, bool locked, bool runTasks);
// Posts the order's event, hands it to its ability (or to the unit itself) and, with runTasks,
// runs the task stack.
void StartUnitOrder(Unit& unit, Order* order, bool runTasks);
// Runs the order outside the queue (nothing while the unit refuses orders or is locked), then
// removes it.
void ExecuteOrderInstantly(Unit& unit, Order* order);
// An order no ability takes goes to HandleOrderWithoutAbility (sim/units/events/unit_event_dispatch.h).

void ClearUnitOrders(Unit& unit);
// Removes everything behind the current order.
void DropQueuedOrders(Unit& unit);
void AdvanceUnitOrder(Unit& unit);
void StartNextUnitOrder(Unit& unit);
// 1 when an order waits behind the current one; with skipSmart a lone waiting 0xD0005 counts only
// when another order follows it.
std::int32_t HasQueuedOrder(const Unit& unit, bool skipSmart);
// The answer of the ability that would run the new order, asked whether it takes it over while
// the unit keeps its current order; 0 without a current order or an ability.
std::int32_t OfferOrderToBusyAbility(Unit& unit, Order& order);
// Order 0xD0004 for the unit's owner through QueueUnitOrder.
void IssueStopOrder(Unit& unit, bool replace);

// The orders of the queue from the current one, in order (for tests and dumps).
template <typename Visit>
void ForEachQueuedOrder(const Unit& unit, Visit&& visit) {
    Order* order = ResolveOrder(unit.currentOrder);
    for (std::uint32_t step = 0; order != nullptr && step < kMaxQueueSteps; ++step) {
        Order* const next = ResolveOrder(order->next);
        visit(*order);
        order = next;
    }
}

}  // namespace tessera
