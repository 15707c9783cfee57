#pragma once
// A computer-controlled unit with a spell cast on a unit answers an enemy attacker that cost its
// side much to train: it asks its computer player to cast the spell on the attacker.

#include <cstdint>

namespace tessera {

class AbilityAAsp;
class Unit;

// Lumber counts twice: an attacker whose type costs at least this much is worth a spell.
inline constexpr std::int32_t kCostlyAttackerValue = 350;

bool IsCostlyAttackerType(std::int32_t goldCost, std::int32_t lumberCost);

// The whole rule on the running game: the spell must be usable, the attacker present and an
// enemy of the owner, and its type costly.
void CostlyAttackerHeardAttacker(AbilityAAsp& spell, Unit& owner, Unit* attacker);

}  // namespace tessera
