#pragma once
// Where a unit stands: its height at a point from one to four ground samples around it (a
// structure takes the highest, other units the average), its flying height over that, and water
// for units that may stand on it; and its cached world position.

#include <array>
#include <cstdint>

#include "base/real.h"
#include "base/vector3.h"

namespace tessera {

class Unit;

// Unit status bit: the last height query found the unit on a raised platform.
inline constexpr std::uint32_t kStatusOnPlatform = 0x2;

// The unit's height at (x, y) for the ground selector; onPlatform (when given) receives status
// bit 0x2 and, when the ground is sampled, the platform flags of the samples. Without fresh, a
// unit asked at its last sampled point while its flying height is still gets the height it had.
Real GetUnitHeightAt(Unit& unit, Real x, Real y, std::int32_t* onPlatform, int selector, bool fresh);
// The average of the samples around (x, y) with platforms, and the highest of them without the
// surface layer.
Real SampleGroundHeightAverage(const Unit& unit, Real x, Real y, std::int32_t* onPlatform);
Real SampleGroundHeightMax(const Unit& unit, Real x, Real y);
// The unit's orientation at (x, y) facing `facing` (radians), rows forward, left and up: a turn
// about the vertical when its type may not lean, else leaning with the ground under it, each lean
// held within its type's limit.
using UnitOrientation = std::array<float, 9>;
UnitOrientation ComputeUnitOrientation(const Unit& unit, Real x, Real y, Real facing);
// The unit's world position with its height and its orientation (transform), refreshed when it
// moved or when asked; the cache (groundPoint) keeps it for the interface, the camera and the
// sounds.
Vector3 GetUnitWorldPosition(Unit& unit, bool refresh);

}  // namespace tessera
