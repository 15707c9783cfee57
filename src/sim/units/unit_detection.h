#pragma once
// How many sources detect a unit, and share it, per player slot. The counts live in the unit's
// detection record ("Cdet") and share record ("Csha"), made on the first addition; a player's
// mask bit changes only when its count goes from 0 to 1 or back. Every removal pairs with an
// earlier addition.

#include <cstdint>

namespace tessera {

class Unit;

// A faded unit whose first detection by player begins alerts the units around it (0xD01A5); the
// last removal sends 0xD01A4. Either way the unit's alpha is pushed again.
void CreateDetectionRecord(Unit& unit, std::int32_t player);
void RemoveUnitDetection(Unit& unit, std::int32_t player);
bool IsUnitDetectedByPlayer(const Unit& unit, std::int32_t player);
bool IsUnitDetectedByLocalPlayer(const Unit& unit);
std::uint32_t GetUnitDetectedMask(const Unit& unit);

void AddUnitShare(Unit& unit, std::int32_t player);
void RemoveUnitShare(Unit& unit, std::int32_t player);
// On sets the player's bit; off clears it only while the player's count is 0.
void SetUnitShare(Unit& unit, std::int32_t player, bool on);
bool IsUnitSharedWith(const Unit& unit, std::int32_t player);
bool IsUnitSharedWithLocalPlayer(const Unit& unit);
std::uint32_t GetUnitShareMask(const Unit& unit);

}  // namespace tessera
