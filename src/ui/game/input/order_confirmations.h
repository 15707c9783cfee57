#pragma once
// How the local player sees that an order was accepted: the world view marks the order's
// target (a unit, item or destructable blinks for a while) or plays the confirmation model at
// the ground point of an order without one, and the active unit answers with its voice. Only
// the local player sees and hears it; the simulation is not told.
//
// The world view is reached through a port, installed with the running game's services; without
// it only the voice plays.

#include "base/port.h"
#include "object/object_handle.h"
#include "sim/units/orders/order_id.h"

namespace tessera {

class Widget;

class OrderMarks {
  public:
    virtual ~OrderMarks() = default;
    virtual void MarkTarget(const ObjectHandle& /*target*/, OrderId /*order*/) const {}
    virtual void ShowAtPoint(float /*x*/, float /*y*/, OrderId /*order*/) const {}
};
using OrderMarkPort = Port<const OrderMarks>;

// After an order was sent: the mark shows order on the target, or at (x, y) without one; the
// voice is the attack voice when attack is set and the target is a unit.
void ConfirmOrder(const Widget* target, float x, float y, OrderId order, bool attack);

}  // namespace tessera
