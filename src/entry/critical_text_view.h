#pragma once
// The view side of a multiplied blow: its amount floats up over the attacker where floating texts
// are shown and the local player sees the attacker, in the look of the combat constants
// CriticalText*.

#include <cstdint>

#include "world/effects/world_effect_services.h"

namespace tessera {

class Unit;

// The text as it is shown over the unit: the amount as a decimal number and an exclamation mark.
void MakeCriticalText(const Unit& unit, std::int32_t amount, WorldFloatingText& text);
void ShowCriticalTextOver(const Unit& unit, std::int32_t amount);

}  // namespace tessera
