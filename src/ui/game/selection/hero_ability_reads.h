#pragma once
// What the selection area reads from a hero's hero ability ("AHer"): the attribute its damage
// follows and the skill points it has not spent. A unit without one answers 0 for both.

#include <cstdint>

namespace tessera {

class Unit;

// 1, 2 or 3 as the hero ability keeps it; 0 without a hero ability.
std::int32_t HeroPrimaryAttribute(const Unit& unit);
std::int32_t HeroUnspentSkillPoints(const Unit& unit);

}  // namespace tessera
