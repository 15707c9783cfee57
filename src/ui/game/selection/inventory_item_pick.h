#pragma once
// The item lying on the ground at a point of the world, for the orders that aim at it: items show
// no model of their own to pick, so the click's ground point finds them.

namespace tessera {

class Item;

// How near the ground point an item lies to count as clicked.
inline constexpr float kItemClickRadius = 64.0f;

// The nearest item within kItemClickRadius of (x, y) that no unit carries and that is not hidden;
// null when there is none. Ties go to the first in handle order.
Item* FindItemLyingAt(float x, float y);

}  // namespace tessera
