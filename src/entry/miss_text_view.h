#pragma once
// The view side of a missed attack: the miss text floats up over the attacker where floating
// texts are shown, in the look the combat constants give it.

#include "world/effects/world_effect_services.h"

namespace tessera {

class Unit;

// The text as it is shown over the unit; false when the interface has no miss text.
bool MakeMissText(const Unit& unit, WorldFloatingText& text);
// Hands the unit's miss text to the world's floating texts when they are shown.
void ShowMissTextOver(const Unit& unit);

}  // namespace tessera
