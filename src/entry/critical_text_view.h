#pragma once
// The view side of the amounts that float up over a unit where floating texts are shown and the
// local player sees the unit: a multiplied blow's over the attacker, in the look of the combat
// constants CriticalText*, and a beam's burned mana over its target, in the look of
// ManaBurnText*.

#include <cstdint>

#include "world/effects/world_effect_services.h"

namespace tessera {

class Unit;

// The text as it is shown over the unit: the amount as a decimal number and an exclamation mark.
void MakeCriticalText(const Unit& unit, std::int32_t amount, WorldFloatingText& text);
void ShowCriticalTextOver(const Unit& unit, std::int32_t amount);
// The burned amount as a decimal number.
void MakeManaBurnText(const Unit& unit, std::int32_t amount, WorldFloatingText& text);
void ShowManaBurnTextOver(const Unit& unit, std::int32_t amount);

}  // namespace tessera
