#pragma once
// The upgrade target values that the ability classes hold: the move ability's speed base, the
// attack ability's values, an aura's amount, a worker's gold and lumber loads, a rooting
// building's weapon masks, a unit's thorns and the raise's extra time. The entry registers them
// for a running game (UpgradeTargetPort); the value of the class not built yet (the mine link)
// stays at its default.

namespace tessera {

class UpgradeTargetValues;

// The one set of operations; it keeps no state.
UpgradeTargetValues& GetAbilityUpgradeTargets();

}  // namespace tessera
