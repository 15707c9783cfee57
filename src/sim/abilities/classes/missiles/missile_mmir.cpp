/*
 * Derives the image's position and height from the missile's current position and FlyingHeight().
 */
#include "sim/abilities/classes/missiles/missile_mmir.h"

#include "object/classes/class_binding.h"
#include "platform/objects/memory_stream.h"
#include "sim/abilities/base/missile_services.h"
#include "sim/abilities/base/projectiles.h"

namespace tessera {

Vector3 MissileMmir::GetMirrorPosition(bool replaceHeight) const {
    Vector3 position = GetMissileServices().MissileCurrentPosition(*this);
    // No ground height is added here: with the default 60, z becomes 60 even over ground at 100,
    // where GetMirrorHeight gives 160.
    if (replaceHeight) position.z = FlyingHeight();
    return position;
}

Real MissileMmir::GetMirrorHeight(std::int32_t groundSelector) const {
    MissileServices& services = GetMissileServices();
    const Vector3 position = services.MissileCurrentPosition(*this);
    return services.MissileGroundHeight(groundSelector, position.x, position.y) + FlyingHeight();
}

TESSERA_BIND_CLASS(MissileMmir, "Mmir")

}  // namespace tessera
