#pragma once
// A unit's hero questions and rewards: level, attributes and experience through its hero ability
// ("AHer"), the experience and bounty its death is worth, and the revival of a dead hero. A unit
// without a hero ability answers 0 (its level comes from its type) and changes nothing.

#include <cstddef>
#include <cstdint>

#include "base/real.h"
#include "base/type_code.h"

namespace tessera {

class Unit;

// Attributes 1, 2 and 3 by their index 0, 1 and 2: base + int(level value x gain).
std::int32_t GetHeroAttribute(const Unit& unit, int attribute);
// Changes the base by the difference to the wanted total.
void SetHeroAttribute(Unit& unit, int attribute, std::int32_t value, std::int32_t flag);
void AddHeroAttribute(Unit& unit, int attribute, std::int32_t delta, std::int32_t flag);
// Attribute 3 times its value factor.
Real GetHeroAttribute3Value(const Unit& unit);
bool IsHeroAtMaxLevel(const Unit& unit);
// Heroes their level; other units the level of their type.
std::int32_t GetUnitLevel(const Unit& unit);
std::int32_t GetHeroExperience(const Unit& unit);
// The experience a level needs (the level brought into 1 to the highest level).
std::int32_t GetHeroXpThreshold(std::int32_t level);
void AddHeroExperience(Unit& unit, std::int32_t amount, bool showEffect, bool quiet, bool scaled);
void SetHeroXpSuspended(Unit& unit, std::int32_t value);
std::int32_t GetHeroXpSuspended(const Unit& unit);
// The hero's proper name into the buffer; false (an empty text) for a unit without one.
bool GetHeroProperName(const Unit& unit, char* buffer, std::size_t size);
// The hero learns the skill unless it has it at level 2 or above.
void LearnHeroSkillOnce(Unit& unit, TypeCode skill);

// What killing the unit is worth: experience by its level and kind (scaled for a victim of a
// user player), and its type's bounty with a roll of its bounty dice on stream 0.
std::int32_t GetUnitKillExperience(const Unit& unit);
std::int32_t RollUnitBounty(const Unit& unit);

// Brings the dead hero back at (x, y): 1, or 0 with nothing changed when the unit is no hero out
// of play, or its owner lacks the supply for it.
std::int32_t ReviveHero(Unit& unit, Real x, Real y, bool showEffect);

}  // namespace tessera
