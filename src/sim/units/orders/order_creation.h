#pragma once
// The order code's creators: each makes an order of its class through the registry (with its
// link and handle) and fills its members at once. The order is held by its link; a holder (a
// unit's queue, a task) adds its own reference. Each answers null when the registry gives no
// object.

#include <cstdint>

#include "base/real.h"
#include "sim/units/orders/order.h"

namespace tessera {

class Agent;
class HandleRef;

Order* CreateOrder(OrderId orderId, std::int32_t player);
PointOrder* CreatePointOrder(OrderId orderId, std::int32_t player, Real x, Real y,
                             HandleRef* heldRef = nullptr);
TwoPointOrder* CreateTwoPointOrder(OrderId orderId, std::int32_t player, Real x, Real y, Real x2, Real y2,
                                   HandleRef* heldRef = nullptr);

// What a target order is aimed at: the target widget (null for none), its point and record.
struct OrderTargetArgs {
    const Agent* target = nullptr;
    Real x = 0;
    Real y = 0;
    const OrderTarget* record = nullptr;  // null leaves the record zero
    HandleRef* heldRef = nullptr;
    HandleRef* heldRef2 = nullptr;
};
TargetOrder* CreateTargetOrder(OrderId orderId, std::int32_t player, const OrderTargetArgs& args);
TwoTargetOrder* CreateTwoTargetOrder(OrderId orderId, std::int32_t player, const OrderTargetArgs& args,
                                     const Agent* target2);

// The order a command carries two values in: order id 0xD000A, commandByte from the command's byte,
// commandWord from its word.
ValueOrder* CreateValueOrder(std::int32_t player, std::uint8_t commandByte, std::uint32_t commandWord);

// The order a command gives with a unit: order id 0xD0009 and the unit's handle (none for null or
// a unit without a live link).
UnitRefOrder* CreateUnitRefOrder(std::int32_t player, const Agent* unit);

}  // namespace tessera
