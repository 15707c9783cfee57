#pragma once
// Switching all of a unit's abilities on or off at once (a change of owner, a revival, a computer
// player taking a unit over). A disabled ability stays as it is either way: its disable counter
// decides when it comes back.

namespace tessera {

class Unit;

// The flag an ability's flag word carries while it is active.
inline constexpr unsigned kAbilityFlagActive = 0x2;

// Off: every ability whose disable counter is 0 or below loses kAbilityFlagActive and is
// deactivated. On: every such ability gets the flag and is activated. In list order.
void SetAbilitiesActive(Unit& unit, bool on);

}  // namespace tessera
