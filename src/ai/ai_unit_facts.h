#pragma once
// What the computer players ask of a unit when they place it: its kind (worker, hall-like,
// harvester, structure, hero) and whether it carries the battle buff.

#include "base/type_code.h"

namespace tessera {

class Unit;

inline constexpr TypeCode kBattleBuffCode = CodeFromString("BTLF");
inline constexpr TypeCode kGoldMineTypeCode = CodeFromString("ugol");

bool IsWorkerUnit(const Unit& unit);
bool IsHallLikeUnit(const Unit& unit);
bool IsHarvesterUnit(const Unit& unit);
// A hero that is treated as one: unit flag 0x40000000 makes it an ordinary unit.
bool CountsAsHero(const Unit& unit);
bool CarriesBattleBuff(const Unit& unit);
TypeCode UnitTypeOf(const Unit& unit);

}  // namespace tessera
