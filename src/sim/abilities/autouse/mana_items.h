#pragma once
// A computer player's unit drinks its mana items before a cast: when one would restore mana
// without waste, or when the unit cannot pay for the spell, the first of its mana and restoring
// items is used, and the test is made again until nothing more is to be drunk.

#include <cstdint>

namespace tessera {

class AbilityAAsp;
class Unit;

// Whether at least one item was used for the spell's cast. Never for a spell without a cost,
// with the free-mana setting on, or for a unit that no computer player controls.
bool UseManaItemsBeforeCast(AbilityAAsp& spell);
// The same for the caster's spell that the cast order casts; false when it has none.
bool UseManaItemsBeforeCastOrder(Unit& caster, std::uint32_t castOrderId);

}  // namespace tessera
