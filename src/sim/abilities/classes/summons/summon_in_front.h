#pragma once
// What the summons in front of their caster share: the point 200 ahead of the caster along its
// facing, the unit made there facing the same way, and the timed life a summon is given.

#include <cstdint>

#include "base/real.h"
#include "base/type_code.h"
#include "pathing/vector2.h"

namespace tessera {

class Unit;

inline constexpr Real kSummonDistanceInFront = 200;

// The caster's position plus 200 along its facing.
Vector2 SummonPointInFront(const Unit& caster);
// A unit of the type for the caster's player at that point, facing as the caster does, with the
// creation flags; null when none could be made.
Unit* SummonInFront(Unit& caster, TypeCode type, std::uint32_t creationFlags);
// A timed-life buff of the class made and given to the unit for the duration; false when none
// could be made. With notifyComputer, the unit's computer player is told of the buff.
bool GiveTimedLife(Unit& unit, TypeCode buffClass, Real duration, bool notifyComputer = false);

}  // namespace tessera
