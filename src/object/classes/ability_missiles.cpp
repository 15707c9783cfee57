/*
 * Supplies the bodies of MissileMmir and MarkerXesn that need a stream, the missile services or
 * the member numbering. Each state override runs its parent's first and then handles one item of
 * its own, so saving and loading must keep the same order. MarkerXesn adds only followed to that
 * state; its pathPoint is reached through the numbered ref members instead.
 */
#include "object/classes/ability_missiles.h"

#include "object/classes/missile_services.h"
#include "platform/objects/memory_stream.h"

namespace tessera {

void MissileMmir::SaveState(platform::objects::MemoryStream& stream) {
    BasicMissile::SaveState(stream);
    platform::objects::StreamWriteInt(stream, stateWord);
}

void MissileMmir::LoadState(platform::objects::MemoryStream& stream) {
    BasicMissile::LoadState(stream);
    stateWord = platform::objects::StreamReadInt(stream);
}

Vector3 MissileMmir::GetMirrorPosition(bool replaceHeight) const {
    Vector3 position = GetMissileServices().MissileCurrentPosition(*this);
    // This height is FlyingHeight() alone, with no ground added: 60 by default, whereas
    // GetMirrorHeight over ground at 100 answers 160.
    if (replaceHeight) position.z = FlyingHeight();
    return position;
}

Real MissileMmir::GetMirrorHeight(std::int32_t groundSelector) const {
    MissileServices& services = GetMissileServices();
    const Vector3 position = services.MissileCurrentPosition(*this);
    return services.MissileGroundHeight(groundSelector, position.x, position.y) + FlyingHeight();
}

void MarkerXesn::SaveState(platform::objects::MemoryStream& stream) {
    DetectorRecord::SaveState(stream);
    WriteTypedRef(stream, followed);
}

void MarkerXesn::LoadState(platform::objects::MemoryStream& stream) {
    DetectorRecord::LoadState(stream);
    ReadTypedRef(stream, followed);
}

std::int32_t MarkerXesn::ListRefMembers(RefMemberContext* context) {
    const std::int32_t n = DetectorRecord::ListRefMembers(context);
    // n is the number the parent's members left free, and VisitRefMembers has to use the same one
    // for pathPoint.
    RegisterPathPointMember(pathPoint, n, context, kPathPointParameter, 0);
    return n + 1;
}

std::int32_t MarkerXesn::VisitRefMembers(RefMemberContext* context) {
    const std::int32_t n = DetectorRecord::VisitRefMembers(context);
    VisitRefMember(pathPoint, n, context);
    return n + 1;
}

}  // namespace tessera
