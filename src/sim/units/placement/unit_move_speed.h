#pragma once
// A unit's moving point takes the speed its move ability gives it now, never less than the least
// speed a unit moves at, with the unit's pathing masks applied again; then the unit's passing
// through others follows its ghost or tree-dwelling ability.

namespace tessera {

class Unit;

// The least speed a unit's moving point is given here.
inline constexpr float kMinimumUnitMoveSpeed = 20.0f;

void UpdateUnitMoveSpeed(Unit& unit);
// With "Agho", that ability's update; else, while an "Awha" ability dwells in a tree (its flag
// 0x200), the unit's look is refreshed.
void UpdateUnitGhostState(Unit& unit);

}  // namespace tessera
