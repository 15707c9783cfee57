#pragma once
// The launch of a spell's missile from its caster at a unit: from where the caster stands, facing
// as it faces, with the model the spell's profile names for its missiles, at the speed given.

#include "base/real.h"
#include "base/type_code.h"
#include "sim/abilities/base/missile_launch_record.h"

namespace tessera {

class Unit;

// The first missile model of the ability's profile; null without one.
const char* SpellMissileModel(TypeCode ability);
// A missile from where the unit stands, facing as it faces, owned by its player, to a point.
MissileLaunchRecord UnitMissileRecord(Unit& source, Real targetX, Real targetY, Real speed);
MissileLaunchRecord SpellMissileRecord(TypeCode ability, Unit& caster, const Unit& target, Real speed);

}  // namespace tessera
