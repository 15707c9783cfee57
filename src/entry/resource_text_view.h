#pragma once
// The view side of a credited load: the amount floats up over the worker on its player's machine,
// in the look the gold or the lumber constants give it.

#include <cstdint>

#include "world/effects/world_effect_services.h"

namespace tessera {

class Unit;

// The text as it is shown over the worker: "+" and the amount, at most six characters.
void MakeResourceText(const Unit& worker, std::int32_t amount, bool lumber, WorldFloatingText& text);
// Hands the text to the world's floating texts when they are shown and the local player sees
// the worker.
void ShowResourceTextOver(const Unit& worker, std::int32_t amount, bool lumber);

}  // namespace tessera
