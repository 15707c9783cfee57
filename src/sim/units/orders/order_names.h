#pragma once
// The literals of the order road that the game data holds: the game constants the order code
// reads (section and key; data/README.md lists them with the demo values).

namespace tessera::order_names {

inline constexpr const char* kConstantsSection = "Orders";
// Real: the squared distance to a point times this is a unit's cost of an order there when no
// ability gives one.
inline constexpr const char* kCostDistanceScaleKey = "CostDistanceScale";
// Reals: the constant that a game setting scales (GetFlagScaledConstant) and its factor.
inline constexpr const char* kFlagScaledBaseKey = "FlagScaledBase";
inline constexpr const char* kFlagScaledFactorKey = "FlagScaledFactor";

}  // namespace tessera::order_names
