#pragma once
// The game constants the gathering classes read (listed in data/README.md).

namespace tessera::economy_names {

inline constexpr const char* kEconomySection = "Misc";
// Seconds a mine stays claimed by a player after the last of its workers came out.
inline constexpr const char* kMineReleaseDelayKey = "GoldMineReleaseDelay";
// A mine with this much gold left or less warns its workers' player (once, as it passes).
inline constexpr const char* kLowGoldWarningKey = "GoldMineLowWarning";

}  // namespace tessera::economy_names
