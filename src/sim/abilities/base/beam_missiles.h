#pragma once
// The beams that abilities strike with ("B-Ro" and the beams below it): a beam names its source
// and its target and carries a hit; it is drawn from the source's impact point to the target's,
// and its damage step deals the hit as a missile's impact does.

#include <cstdint>

#include "base/real.h"
#include "base/vector3.h"

namespace tessera {

class Agent;
class TimedWorldObject;

struct BeamLaunchRecord {
    Agent* source = nullptr;
    Agent* target = nullptr;
    // Armor applies to the damage, unless the caster says otherwise.
    std::uint32_t damageKind = 16;
    std::uint32_t bonusKind = 0;
    Real damage = 0;
    Real bonusDamage = 0;
    Real thirdValue = 0;
};

// The beam takes the record's source, target and hit.
void BeamMissileInit(TimedWorldObject& beam, const BeamLaunchRecord& record);

struct BeamEnds {
    Vector3 from;
    Vector3 to;
};
// Where the beam is drawn: from its source's impact point to its target's, wherever they stand
// now. False (and the ends untouched) when either of them is gone.
bool BeamMissileEnds(const TimedWorldObject& beam, BeamEnds& ends);

// The damage step: the target, while it is still there, takes the hit times the multiplier as a
// missile's impact deals it (a target immune to damage only what armor applies to). False when
// nothing was hit.
bool BeamMissileDamage(TimedWorldObject& beam, Real multiplier);

}  // namespace tessera
