#pragma once
// How many sources detect a unit, and share it, per player slot. The counts live in the unit's
// detection record ("Cdet") and share record ("Csha"), made on the first addition; a player's
// mask bit changes only when its count goes from 0 to 1 or back. Every removal pairs with an
// earlier addition.

#include <cstdint>

#include "base/type_code.h"

namespace tessera {

class Agent;
class Unit;

// The carrying ability of a unit that carries others, and the agent flag such a unit has.
inline constexpr TypeCode kCarryingAbilityCode = CodeFromString("Acar");
inline constexpr std::uint32_t kAgentFlagCarrying = 0x400000;

// Whether the local view shows what player detects: the player shares its vision with the local
// player, the local player is out of play, or a replay that reveals everything is played. For
// the view only.
bool LocalPlayerSharesDetection(std::int32_t player);

// A faded unit whose first detection by player begins alerts the units around it (0xD01A5); the
// last removal sends 0xD01A4. The local view follows (the unit's alpha, or its look for a unit
// with kUnitFlagSecondRecord) where it shows that player's detection. Every detection marks the
// player in the unit's seenMask.
void CreateDetectionRecord(Unit& unit, std::int32_t player);
void RemoveUnitDetection(Unit& unit, std::int32_t player);
bool IsUnitDetectedByPlayer(const Unit& unit, std::int32_t player);
bool IsUnitDetectedByLocalPlayer(const Unit& unit);
std::uint32_t GetUnitDetectedMask(const Unit& unit);

// Each change of a share record brings the unit's shareMaskCache up to date.
void AddUnitShare(Unit& unit, std::int32_t player);
void RemoveUnitShare(Unit& unit, std::int32_t player);
// On sets the player's bit; off clears it only while the player's count is 0.
void SetUnitShare(Unit& unit, std::int32_t player, bool on);
bool IsUnitSharedWith(const Unit& unit, std::int32_t player);
bool IsUnitSharedWithLocalPlayer(const Unit& unit);
// The share record's mask; a unit carrying others (kAgentFlagCarrying) adds the mask its carrying
// ability reports for the units it carries.
std::uint32_t GetUnitShareMask(const Unit& unit);
void UpdateUnitShareMaskCache(Unit& unit);
// kAgentFlagSharedState is set while every player 0 to 11 the unit is shared with is out of play
// (and for an empty mask).
void UpdateUnitShareStateFlag(Unit& unit);

}  // namespace tessera
