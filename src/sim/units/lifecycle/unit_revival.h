#pragma once
// Bringing a dead unit back into play, and the small unit operations beside it: the live-unit
// test, maximum life from the type's base value and a factor, and the switches of a unit's life
// regeneration (unit_event_dispatch.h runs the regeneration itself).

#include <cstdint>

#include "base/real.h"
#include "base/type_code.h"

namespace tessera {

class Agent;
class Unit;

// ReviveUnit flags: count the unit in the owner's third (0x4) or second (0x2) type count, add its
// type's supply used (0x100) and provided (0x400).
inline constexpr std::uint32_t kReviveCountApart = 0x4;
inline constexpr std::uint32_t kReviveCountUnfinished = 0x2;
inline constexpr std::uint32_t kReviveUseSupply = 0x100;
inline constexpr std::uint32_t kReviveProvideSupply = 0x400;

// A unit revived for another player changes hands first, with all that goes with it
// (unit_owner_change.h) and the new owner's colour. A life below 0.001 (either sign) revives at
// maximum life, any other at least 0.5; mana is set to `mana`. Its abilities start inactive, the
// computer player of its owner takes it back, it takes its standing tasks, and the unit panels
// and the camera hear of it.
void ReviveUnit(Unit& unit, std::int32_t owner, Real life, Real mana, std::uint32_t flags);
// The per-life reset: no attackers, regeneration brought up to date.
void ResetUnitAfterRevive(Unit& unit);
// The unit behind the agent while its link lives and it is not dead; null otherwise.
Unit* GetLiveUnit(Agent* agent);
// The type's base life, times the unit's value factor when a unit is given.
Real ApplyUnitValueFactor(const Unit* unit, TypeCode typeCode);
// Maximum life = base life x factor, keeping the ratio of life to maximum.
void SetUnitMaxLifeFactor(Unit& unit, Real factor);
void BlockRegeneration(Unit& unit);
void UnblockRegeneration(Unit& unit);
void SetRegenerationRate(Unit& unit, Real rate);

}  // namespace tessera
