/*
 * Hands out one shared service object, built on the first call, that puts every missile at the
 * origin but takes ground heights from the world itself.
 */
#include "sim/abilities/base/missile_services.h"

#include "world/world_facade.h"

namespace tessera {

MissileServices& GetMissileServices() {
    static MissileServices services;
    return services;
}

Vector3 MissileServices::MissileCurrentPosition(const Agent& /*missile*/) const {
    return Vector3{};
}

Real MissileServices::MissileGroundHeight(const std::int32_t groundSelector, const Real x,
                                          const Real y) const {
    return GetGroundHeight(groundSelector, nullptr, x, y, 0);
}

}  // namespace tessera
