#pragma once
// What the cargo hold's loading and unloading share: its units by handle, distances, the capacity
// words and the passenger's hero abilities that stay usable inside.

#include <cstdint>

#include "base/real.h"
#include "object/classes/value_members.h"

namespace tessera {

class Unit;

namespace cargo_hold {

// The unit the field names while it lives, or null.
Unit* LiveUnit(const AgentHandleField& field);
Real DistanceBetween(const Unit& a, const Unit& b);
// The hero and inventory abilities stay usable inside while the passenger's other abilities are
// switched off (loaded), and follow them again when it is put down.
void KeepHeroAbilitiesUsable(Unit& unit, bool loaded);
// The capacity words move by a unit's size as 32-bit words do, without signed overflow.
void AddToWord(std::int32_t& word, std::uint32_t size, bool raise);
// The transport's selection panels show the hold anew.
void RefreshPanels(Unit& unit);

}  // namespace cargo_hold
}  // namespace tessera
