#pragma once
// A computer-controlled unit with both arrow abilities (the frost shots "AHca" and the shots of
// "AHfa") shoots the one it has learned further: the frost shots only while their level is above
// the other's (or it has no other), else the other's.

#include <cstdint>

namespace tessera {

class Unit;

// The orders that switch each arrow's automatic use on.
inline constexpr std::uint32_t kFrostArrowOnOrder = 0xD0114;
inline constexpr std::uint32_t kOtherArrowOnOrder = 0xD00CE;

// The order the choice gives: 0 for a unit with neither arrow.
std::uint32_t ChosenArrowOrder(const Unit& owner);
// Gives that order now.
void ChooseArrow(Unit& owner);

}  // namespace tessera
