#pragma once
// The hero attributes as the items name them, on the hero functions' indexes: strength (the life
// attribute), agility (the speed attribute) and intelligence (the mana attribute).

#include <cstdint>

#include "sim/units/abilities/hero_functions.h"

namespace tessera {

inline constexpr int kStrengthAttribute = 0;
inline constexpr int kAgilityAttribute = 1;
inline constexpr int kIntelligenceAttribute = 2;

// Agility, intelligence, then strength, each letting the hero's derived values follow; nothing
// for a unit without a hero ability.
inline void AddHeroAttributes(Unit& unit, const std::int32_t agility, const std::int32_t intelligence,
                              const std::int32_t strength) {
    AddHeroAttribute(unit, kAgilityAttribute, agility, 0);
    AddHeroAttribute(unit, kIntelligenceAttribute, intelligence, 0);
    AddHeroAttribute(unit, kStrengthAttribute, strength, 0);
}

}  // namespace tessera
