#pragma once
// The probe of a fixed list of effect classes (abilities and buffs) that the unit code treats
// alike.

namespace tessera {

class Agent;

// True when the object's class is, or derives from, one of the effect classes of the list.
bool IsInEffectClassList(const Agent& object);

}  // namespace tessera
