#pragma once
// What the missiles of abilities ask of the world: where a missile is and how high the ground is
// under a point. The simulation reaches the world directly, so this is no port.

#include <cstdint>

#include "base/real.h"
#include "pathing/vector2.h"

namespace tessera {

class Agent;

class MissileServices {
  public:
    // The object's current world position. Missiles do not fly yet: each stands at the origin.
    Vector3 MissileCurrentPosition(const Agent& missile) const;
    // The world's ground height at (x, y) for the selector (GetGroundHeight of
    // world/world_facade.h).
    Real MissileGroundHeight(std::int32_t groundSelector, Real x, Real y) const;
};

MissileServices& GetMissileServices();

}  // namespace tessera
