// The defaults of the missile services: the origin of a flat map.

#include "sim/abilities/base/missile_services.h"

#include "object/classes/service_slot.h"

namespace tessera {

MissileServices& GetMissileServices() {
    return ServiceSlot<MissileServices>::Get();
}

void SetMissileServices(MissileServices* services) {
    ServiceSlot<MissileServices>::Set(services);
}

Vector3 MissileServices::MissileCurrentPosition(const Agent& /*missile*/) {
    return Vector3{};
}

Real MissileServices::MissileGroundHeight(std::int32_t /*groundSelector*/, Real /*x*/, Real /*y*/) {
    return 0.0f;
}

}  // namespace tessera
