#pragma once
// The game constants the ability framework reads (section, key).

namespace tessera::ability_names {

inline constexpr const char* kCombatSection = "Combat";
// The call for help: the radius around a unit of a neutral player, and around other units whose
// abilities are not active (a computer player's units use kActiveAlertRadius).
inline constexpr const char* kNeutralAlertRadiusKey = "CallForHelpNeutralRange";
inline constexpr const char* kAlertRadiusKey = "CallForHelpRange";
// The chance (0 to 1) that an attack from lower ground misses.
inline constexpr const char* kHighGroundMissKey = "HighGroundMissChance";
// How far a unit of a neutral player may stray from its guard position.
inline constexpr const char* kGuardDistanceKey = "GuardDistance";
// How long a missile that has landed stays for its death animation before it leaves the world.
inline constexpr const char* kMissileRemovalDelayKey = "MissileRemovalDelay";

inline constexpr const char* kMiscSection = "Misc";
// Seconds a shared effect plays its death before it goes (every participant waits as long).
inline constexpr const char* kEffectDeathTimeKey = "EffectDeathTime";
// Seconds before the end of a lift that its target starts to come down.
inline constexpr const char* kLiftLandingTimeKey = "LiftLandingTime";

}  // namespace tessera::ability_names
