#pragma once
// What an area spell shows and plays where it lies, from its ability's interface record: the
// effect art on the ground and the effect sound, looping while the area lasts and played once as
// it ends. Only this machine's view and speakers take them, so both games stay alike.

#include "base/real.h"
#include "base/type_code.h"

namespace tessera {

// The ability's first effect art, or null.
const char* AreaEffectArt(TypeCode abilityCode);
// The ability's effect sound, or null.
const char* AreaEffectSound(TypeCode abilityCode);
// Starts the looping sound at the point; off stops it there and plays it once.
void LoopAreaSound(TypeCode abilityCode, Real x, Real y, bool on);
// The same for a sound by its name (nothing for null).
void LoopNamedSound(const char* name, Real x, Real y, bool on);

}  // namespace tessera
