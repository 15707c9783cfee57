#pragma once
// How much a unit weighs when a computer player judges the battle.

#include <cstdint>

namespace tessera {

class Unit;

// A hero counts half its level plus 4, any other unit its type's level (the slow update's count).
std::int32_t StrengthOfUnit(const Unit& unit);

// An enemy structure within 1,200 of the unit whose attack may take it.
bool StructureThreatens(Unit& unit);

}  // namespace tessera
