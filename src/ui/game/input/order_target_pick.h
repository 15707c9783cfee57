#pragma once
// Orders aimed at what the player remembers: a click on a building's ghost, the memory of a widget
// the player no longer sees, aims the order at the ghost's record (its type, classification, owner
// and point). The units check the order by the record, walk to its point, and there take the
// widget that stands there as their target.

#include <cstdint>

#include "object/object_handle.h"
#include "sim/units/orders/order_id.h"

namespace tessera {

class WidgetGhost;
struct OrderTarget;

// The ghost the pick names; null for anything else.
const WidgetGhost* PickedGhost(const ObjectHandle& agent);

// Sends the order on the record for the local selection, with the interface's modifiers
// (order_modifiers.h) and the order's target flags, and confirms it at the record's point.
void SendOrderOnRecord(OrderId order, const OrderTarget& record, std::uint32_t modifiers,
                       std::uint32_t targetFlags);

}  // namespace tessera
