#pragma once
// What the selection's active unit says when the local player gives an order: the attack voice
// for an attack on a unit, the acknowledgement otherwise. Only the local player hears it; the
// simulation is not told.

#include "sim/units/orders/order_id.h"

namespace tessera {

class Widget;

// After an order was sent: target is the widget aimed at (null for a point), attack whether the
// order attacks it.
void PlayOrderVoice(const Widget* target, bool attack);
// Whether an order id attacks its target.
bool IsAttackOrder(OrderId order);

}  // namespace tessera
