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

// What revival asks of code that lives elsewhere; the defaults do the least.
class RevivalServices {
  public:
    virtual ~RevivalServices() = default;
    // The unit's routines of leaving the dead state (kind 0 to 5, in the order revival calls
    // them) and of the reset after a revival.
    virtual void RunReviveStep(Unit& unit, std::int32_t step);
    virtual void SetAbilitiesActive(Unit& unit, bool on);
    // The computer player of the unit's owner takes it back.
    virtual void AdoptByComputer(Unit& unit);
    // The unit panels and the camera that follows the unit.
    virtual void RefreshInterface(Unit& unit);

    // A revived hero: its owner player takes it back; what the players see of it (the revive
    // effect of the revive ability's art at the unit, its ping on the owner's minimap and its
    // sound of the kind); and the hero bar's refresh of it (mode 0).
    virtual void TakeHeroBack(Unit& hero);
    virtual void ShowReviveEffect(Unit& hero);
    virtual void PingUnit(Unit& hero, std::int32_t player);
    virtual void PlayUnitSound(Unit& hero, std::int32_t kind);
    virtual void UpdateHeroBar(Unit& hero, std::int32_t mode);
};
void SetRevivalServices(RevivalServices* services);
RevivalServices& GetRevivalServices();

// ReviveUnit flags: count the unit in the owner's third (0x4) or second (0x2) type count, add its
// type's supply used (0x100) and provided (0x400).
inline constexpr std::uint32_t kReviveCountApart = 0x4;
inline constexpr std::uint32_t kReviveCountUnfinished = 0x2;
inline constexpr std::uint32_t kReviveUseSupply = 0x100;
inline constexpr std::uint32_t kReviveProvideSupply = 0x400;

// A unit revived for another player changes hands first, with all that goes with it
// (unit_owner_change.h) and the new owner's colour. A life below 0.001 (either sign) revives at
// maximum life, any other at least 0.5; mana is set to `mana`.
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
