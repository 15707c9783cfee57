#pragma once
// The point check that the spells which put units on the ground share: the targeted base's own
// order and point checks first, then a refusal where the ground at the point cannot carry a
// walking unit.

#include <cstdint>

#include "base/real.h"

namespace tessera {

class AbilityAAsm;

// The pathing kind a summoned unit needs at its point.
inline constexpr std::uint8_t kSummonPathKind = 2;

// The base's status when it refuses; else `unpathableStatus` where the cell at (x, y) is not free
// for kSummonPathKind (nothing is refused without a path grid); else 0.
std::int32_t CheckSummonPoint(AbilityAAsm& spell, std::uint32_t orderId, Real x, Real y,
                              std::int32_t unpathableStatus);

}  // namespace tessera
