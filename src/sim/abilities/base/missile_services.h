#pragma once
// The services that the missiles of abilities ask of the movement code and the terrain, built
// above the object model. That layer registers one implementation (SetMissileServices); until it
// does, the defaults (missile_services_seams.cpp) answer as for an object at the origin of a flat
// map.

#include <cstdint>

#include "base/real.h"
#include "pathing/vector2.h"

namespace tessera {

class Agent;

class MissileServices {
  public:
    virtual ~MissileServices() = default;

    // The object's current world position.
    virtual Vector3 MissileCurrentPosition(const Agent& missile);
    // The ground height at (x, y) for the selector.
    virtual Real MissileGroundHeight(std::int32_t groundSelector, Real x, Real y);
};

// The registered services, or the defaults.
MissileServices& GetMissileServices();
// Null goes back to the defaults. The caller keeps the object alive while it is registered.
void SetMissileServices(MissileServices* services);

}  // namespace tessera
