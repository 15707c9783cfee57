#pragma once
// The upgrade target values that the ability classes hold: the move ability's speed base, the
// attack ability's values, an aura's amount, a worker's gold and lumber loads and a rooting building's weapon
// masks and a unit's thorns. The entry registers them for a running game (UpgradeTargetPort); the values of
// classes not built yet (the mine link, the extra duration) stay at their defaults.

namespace tessera {

class UpgradeTargetValues;

// The one set of operations; it keeps no state.
UpgradeTargetValues& GetAbilityUpgradeTargets();

}  // namespace tessera
