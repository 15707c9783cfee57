#pragma once
// What the spell-blocking passive "Amim" and buff "Bams" refuse: the spells other units aim at
// their unit. A refusal answers kStatusSpellBlocked to the offer of the incoming ability (the
// framework's target tests offer it to every ability of the target).

#include <cstdint>

#include "base/type_code.h"

namespace tessera {

class Ability;

inline constexpr std::int32_t kStatusSpellBlocked = 50;

// The ability an offer carries, or null when the offer carries something else (an attack's
// damage record or a summoning unit ride the same walk).
const Ability* OfferedAbility(std::uint32_t code, void* data);

// The dispels and the banishing spells, which reach a unit that blocks spells.
bool PassesSpellBlock(TypeCode abilityClass);

// Whether a blocker refuses the ability: it is a spell of another unit's.
bool SpellBlockRefuses(const Ability& incoming);

}  // namespace tessera
