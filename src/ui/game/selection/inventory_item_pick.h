#pragma once
// The item lying on the ground at a point of the world, for the orders that aim at it: an item's
// model is small and lies flat, so a click on the ground beside it finds it too. And the item
// slots' hot keys, for the input modes that read the keyboard.

#include <cstdint>

#include "object/object_handle.h"
#include "sim/units/orders/order_id.h"

namespace tessera {

class Item;

// How near the ground point an item lies to count as clicked.
inline constexpr float kItemClickRadius = 64.0f;

// The nearest item within kItemClickRadius of (x, y) that no unit carries and that is not hidden;
// null when there is none. Ties go to the first in handle order.
Item* FindItemLyingAt(float x, float y);

// The use order (with its target flags and item) of the selection area's item slot whose hot key
// the key is, as a click on it would send it; false when the item slots are not shown or no
// usable item's slot has the key.
bool FindItemSlotHotKey(std::int32_t key, OrderId& order, std::uint32_t& flags, ObjectHandle& item);

}  // namespace tessera
