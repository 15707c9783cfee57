#pragma once
// The game constants that a unit's sight and reveal read, by section and key. data/README.md
// lists the same names for the authors of the data files; the two must change together.

namespace tessera::visibility_names {

inline constexpr const char* kVisionSection = "Vision";
// The farthest a dead unit sees.
inline constexpr const char* kDeadSightRadiusKey = "DeadSightRadius";
// The shortest time a unit is revealed for.
inline constexpr const char* kRevealMinimumDurationKey = "RevealMinimumDuration";
// The radius a reveal marker shows around the revealed unit.
inline constexpr const char* kRevealRadiusKey = "RevealRadius";

}  // namespace tessera::visibility_names
