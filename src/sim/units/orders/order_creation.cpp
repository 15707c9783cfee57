/*
 * Makes orders of the different classes and fills them in before returning them. Each public
 * creator goes through one template, which creates the agent, checks its class and sets the order
 * id and player; the creator then adds the members of its own class. Agents an order is aimed at
 * are stored as handles, not pointers. Nothing is queued here, so the caller must pass the result
 * on or destroy it.
 */
#include "sim/units/orders/order_creation.h"

#include "object/agent.h"
#include "object/agent_link.h"
#include "object/handle_table.h"
#include "object/object_creation.h"
#include "object/type_registry.h"

namespace tessera {

namespace {

// An agent of the code, taken only when it is an order of class T (or below).
template <typename T>
T* CreateOrderOf(TypeCode code, OrderId orderId, std::int32_t player) {
    Agent* const agent = CreateAgent(code);
    if (agent == nullptr) return nullptr;
    // The agent's own type code is checked before the downcast below. On a mismatch the agent is
    // removed again, or it would stay alive with no one holding a pointer to it.
    if (!IsA(agent->GetTypeCode(), T::kTypeCode)) {
        RemoveAgent(agent);
        return nullptr;
    }
    T* const order = static_cast<T*>(agent);
    order->orderId = orderId;
    order->player = player;
    return order;
}

// Null leaves the field naming nothing; the link is looked up only for a real agent.
void SetTarget(AgentHandleField& field, const Agent* target) {
    field.Set(target != nullptr ? GetAgentLink(target) : nullptr, 0);
}

// Takes the base class, so both target order creators can share it.
void FillTarget(TargetOrder& order, const OrderTargetArgs& args) {
    SetTarget(order.target, args.target);
    order.x.SetValue(args.x);
    order.y.SetValue(args.y);
    if (args.record != nullptr) order.targetRecord = *args.record;
    order.heldRef.Reset(args.heldRef);
    order.heldRef2.Reset(args.heldRef2);
}

}  // namespace

Order* CreateOrder(OrderId orderId, std::int32_t player) {
    return CreateOrderOf<Order>(Order::kTypeCode, orderId, player);
}

PointOrder* CreatePointOrder(OrderId orderId, std::int32_t player, Real x, Real y, HandleRef* heldRef) {
    PointOrder* const order = CreateOrderOf<PointOrder>(PointOrder::kTypeCode, orderId, player);
    if (order == nullptr) return nullptr;
    order->x.SetValue(x);
    order->y.SetValue(y);
    order->heldRef.Reset(heldRef);
    return order;
}

TwoPointOrder* CreateTwoPointOrder(OrderId orderId, std::int32_t player, Real x, Real y, Real x2, Real y2,
                                   HandleRef* heldRef) {
    TwoPointOrder* const order = CreateOrderOf<TwoPointOrder>(TwoPointOrder::kTypeCode, orderId, player);
    if (order == nullptr) return nullptr;
    order->x.SetValue(x);
    order->y.SetValue(y);
    order->x2.SetValue(x2);
    order->y2.SetValue(y2);
    order->heldRef.Reset(heldRef);
    return order;
}

TargetOrder* CreateTargetOrder(OrderId orderId, std::int32_t player, const OrderTargetArgs& args) {
    TargetOrder* const order = CreateOrderOf<TargetOrder>(TargetOrder::kTypeCode, orderId, player);
    if (order == nullptr) return nullptr;
    FillTarget(*order, args);
    return order;
}

TwoTargetOrder* CreateTwoTargetOrder(OrderId orderId, std::int32_t player, const OrderTargetArgs& args,
                                     const Agent* target2) {
    TwoTargetOrder* const order = CreateOrderOf<TwoTargetOrder>(TwoTargetOrder::kTypeCode, orderId, player);
    if (order == nullptr) return nullptr;
    FillTarget(*order, args);
    // FillTarget does not cover the second target, as OrderTargetArgs has no place for it.
    SetTarget(order->target2, target2);
    return order;
}

// Takes no order id, because the class fixes it as kOrderId; CreateUnitRefOrder does the same.
ValueOrder* CreateValueOrder(std::int32_t player, std::uint8_t commandByte, std::uint32_t commandWord) {
    ValueOrder* const order = CreateOrderOf<ValueOrder>(ValueOrder::kTypeCode, ValueOrder::kOrderId, player);
    if (order == nullptr) return nullptr;
    order->commandByte = commandByte;
    order->commandWord = commandWord;
    return order;
}

UnitRefOrder* CreateUnitRefOrder(std::int32_t player, const Agent* unit) {
    UnitRefOrder* const order =
        CreateOrderOf<UnitRefOrder>(UnitRefOrder::kTypeCode, UnitRefOrder::kOrderId, player);
    if (order == nullptr) return nullptr;
    // A null unit still gives an order, one whose unit handle is empty.
    SetTarget(order->unit, unit);
    return order;
}

}  // namespace tessera
