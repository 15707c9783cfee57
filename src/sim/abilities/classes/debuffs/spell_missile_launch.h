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
MissileLaunchRecord SpellMissileRecord(TypeCode ability, Unit& caster, const Unit& target, Real speed);

}  // namespace tessera
