/*
 * Adds one word to the basic missile's saved state and works out the mirror missile's position and
 * height from the missile services.
 */
#include "sim/abilities/classes/missile_mmir.h"

#include "object/classes/class_binding.h"
#include "platform/objects/memory_stream.h"
#include "sim/abilities/base/missile_services.h"
#include "sim/abilities/base/projectiles.h"

namespace tessera {

void MissileMmir::SaveState(platform::objects::MemoryStream& stream) {
    BasicMissile::SaveState(stream);
    platform::objects::StreamWriteInt(stream, stateWord);
}

// Must read in the order SaveState writes, base state first, or every later value shifts.
void MissileMmir::LoadState(platform::objects::MemoryStream& stream) {
    BasicMissile::LoadState(stream);
    stateWord = platform::objects::StreamReadInt(stream);
}

// With replaceHeight, z becomes the flying height itself, without the ground's height;
// GetMirrorHeight is the one that adds the ground.
Vector3 MissileMmir::GetMirrorPosition(bool replaceHeight) const {
    Vector3 position = GetMissileServices().MissileCurrentPosition(*this);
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
