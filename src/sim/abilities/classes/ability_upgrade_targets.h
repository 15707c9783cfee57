#pragma once
// The upgrade target values that the ability classes hold: the move ability's speed base and the
// attack ability's damage bonus and rate. The
// entry registers them for a running game (UpgradeTargetPort); the values of classes not
// built yet stay at their defaults.

namespace tessera {

class UpgradeTargetValues;

// The one set of operations; it keeps no state.
UpgradeTargetValues& GetAbilityUpgradeTargets();

}  // namespace tessera
