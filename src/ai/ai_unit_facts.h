#pragma once
// What the computer players ask of a unit when they place it: its kind (worker, hall-like,
// harvester, structure, hero) and whether it carries the battle buff.

#include <cstdint>

#include "base/real.h"
#include "base/type_code.h"

namespace tessera {

class Unit;

inline constexpr TypeCode kBattleBuffCode = CodeFromString("BTLF");
inline constexpr TypeCode kGoldMineTypeCode = CodeFromString("ugol");
inline constexpr TypeCode kCargoDropAbilityCode = CodeFromString("Adro");
// The harvest kinds a unit's gathering abilities give it.
inline constexpr std::uint32_t kHarvestKindGold = 0x8000;
inline constexpr std::uint32_t kHarvestKindGoldSecond = 0x10000;
inline constexpr std::uint32_t kHarvestKindLumber = 0x40000;
inline constexpr std::uint32_t kHarvestKindThird = 0x80000;

bool IsWorkerUnit(const Unit& unit);
bool IsHallLikeUnit(const Unit& unit);
bool IsHarvesterUnit(const Unit& unit);
// The harvest kinds of the unit (on its agent flag word, where its abilities set them).
std::uint32_t HarvestKindBits(const Unit& unit);
// A hero that is treated as one: unit flag 0x40000000 makes it an ordinary unit.
bool CountsAsHero(const Unit& unit);
bool CarriesBattleBuff(const Unit& unit);
// Kind 0 life, 1 maximum life, 2 mana, 3 maximum mana.
Real UnitVital(const Unit& unit, std::int32_t kind);
// Life over maximum life; 0 when the maximum is 0.
Real LifeRatio(const Unit& unit);
TypeCode UnitTypeOf(const Unit& unit);

}  // namespace tessera
