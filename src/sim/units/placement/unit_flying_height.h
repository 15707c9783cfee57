#pragma once
// A unit's flying height: the wanted height and its bounds (flyHeightMember), and the height itself
// (flyHeightRamp), which moves linearly towards the wanted height at a rate; the listener on it
// (heightRampRef) fires when it arrives. While the height is locked the unit keeps to the lower bound. Each
// operation that starts a move answers its time in seconds (0 when the height is there or moves at once).

#include <cstdint>

#include "base/real.h"

namespace tessera {

class Unit;

// Agent flag: the unit flies with a height ramp of its own whatever its movement type.
inline constexpr std::uint32_t kAgentFlagOwnHeight = 0x800;

void SetUnitFlyHeightUpper(Unit& unit, Real value);
void SetUnitFlyHeightLower(Unit& unit, Real value);
// With extend, an upper bound below the height is raised to it. While locked only the wanted
// height changes.
Real SetUnitFlyHeight(Unit& unit, Real height, Real rate, bool extend);
Real LockUnitFlyHeight(Unit& unit, Real rate);
// A held-down unit of a flying type counts as walking: its class bits lose the air bit and take
// the ground bit (after a change of type too).
void RefreshHeldDownClassBits(Unit& unit);
Real UnlockUnitFlyHeight(Unit& unit, Real rate);
// Moves the height towards its target: the wanted height, or the lower bound while locked.
Real ApplyUnitFlyHeight(Unit& unit, Real rate);
// The height now for units that fly (or have their own height), the type's height for hovering
// units, else 0.
Real GetUnitFlyHeight(const Unit& unit);
// Where the height is heading for the same units: the ramp's upper end while it rises, its lower
// end while it falls, the height itself at rest; 0 for others.
Real GetUnitFlyHeightLimit(const Unit& unit);

}  // namespace tessera
