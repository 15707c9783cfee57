/*
 * Saves, loads and numbers the members that these agents keep outside their field blocks. A save
 * writes a base class's state first and then the class's own members, and the matching load reads
 * them back in the same order, because the position in the stream decides which member a record
 * goes to. The numbering pairs take their first number n from Agent and return the next free one,
 * and both halves of a pair must give a member the same number.
 */
#include "object/classes/effect_agents.h"

#include "object/handle_ref.h"
#include "platform/objects/memory_stream.h"

namespace tessera {

void TwoPointEffect::SaveState(platform::objects::MemoryStream& stream) {
    PointEffect::SaveState(stream);
    WriteHandleRefPtr(stream, watchRef.Get());
}

void TwoPointEffect::LoadState(platform::objects::MemoryStream& stream) {
    PointEffect::LoadState(stream);
    ReadHandleRefPtr(stream, watchRef);
}

std::int32_t TwoPointEffect::ListRefMembers(RefMemberContext* context) {
    // Starting from Agent rather than PointEffect leaves position, an inherited member, to be
    // numbered here. If Agent returns 2, position gets 2, sourcePoint gets 3 and 4 is returned.
    const std::int32_t n = Agent::ListRefMembers(context);
    RegisterPositionMember(position, n, context, 0);
    RegisterPositionMember(sourcePoint, n + 1, context, 0);
    return n + 2;
}

std::int32_t TwoPointEffect::VisitRefMembers(RefMemberContext* context) {
    const std::int32_t n = Agent::VisitRefMembers(context);
    VisitRefMember(position, n, context);
    VisitRefMember(sourcePoint, n + 1, context);
    return n + 2;
}

void BlightSpreader::SaveState(platform::objects::MemoryStream& stream) {
    GameAgent::SaveState(stream);
    stepTimer.Save(stream);
}

void BlightSpreader::LoadState(platform::objects::MemoryStream& stream) {
    GameAgent::LoadState(stream);
    stepTimer.Load(stream);
}

std::int32_t BlightSpreader::ListRefMembers(RefMemberContext* context) {
    const std::int32_t n = Agent::ListRefMembers(context);
    RegisterPositionMember(center, n, context, 0);
    return n + 1;
}

std::int32_t BlightSpreader::VisitRefMembers(RefMemberContext* context) {
    const std::int32_t n = Agent::VisitRefMembers(context);
    VisitRefMember(center, n, context);
    return n + 1;
}

Real BlightSpreader::ReachedRadius() const {
    // The count is converted before the multiplication, so a fractional step keeps its fraction: 3
    // steps of 12.5 give 37.5. The result is not held to maxRadius here.
    return static_cast<Real>(steps) * radiusStep.Value();
}

void ArcLineMissile::SaveState(platform::objects::MemoryStream& stream) {
    // MissileBase is called directly, past ArcMissile, which declares no state methods of its own.
    // watchRef must stay ahead of lineTimer both here and in LoadState.
    MissileBase::SaveState(stream);
    WriteHandleRefPtr(stream, watchRef.Get());
    lineTimer.Save(stream);
}

void ArcLineMissile::LoadState(platform::objects::MemoryStream& stream) {
    MissileBase::LoadState(stream);
    ReadHandleRefPtr(stream, watchRef);
    lineTimer.Load(stream);
}

std::int32_t ArcLineMissile::ListRefMembers(RefMemberContext* context) {
    const std::int32_t n = Agent::ListRefMembers(context);
    RegisterObjectHandleMember(targetRef, n, context, 0);
    RegisterPathPointMember(pathStart, n + 1, context, kPathPointParameter, 0);
    RegisterPathPointMember(pathEnd, n + 2, context, kPathPointParameter, 0);
    return n + 3;
}

std::int32_t ArcLineMissile::VisitRefMembers(RefMemberContext* context) {
    const std::int32_t n = Agent::VisitRefMembers(context);
    VisitRefMember(targetRef, n, context);
    VisitRefMember(pathStart, n + 1, context);
    VisitRefMember(pathEnd, n + 2, context);
    return n + 3;
}

void ValueTracker::SaveState(platform::objects::MemoryStream& stream) {
    GameAgent::SaveState(stream);
    WriteHandleRefPtr(stream, listenerRef.Get());
}

void ValueTracker::LoadState(platform::objects::MemoryStream& stream) {
    GameAgent::LoadState(stream);
    ReadHandleRefPtr(stream, listenerRef);
}

std::int32_t ValueTracker::ListRefMembers(RefMemberContext* context) {
    const std::int32_t n = Agent::ListRefMembers(context);
    RegisterLinearValueMember(value, n, context, kRealZero, kRealLowest, kRealHighest, 0);
    return n + 1;
}

std::int32_t ValueTracker::VisitRefMembers(RefMemberContext* context) {
    const std::int32_t n = Agent::VisitRefMembers(context);
    VisitRefMember(value, n, context);
    return n + 1;
}

void TwoListenerTracker::SaveState(platform::objects::MemoryStream& stream) {
    ValueTracker::SaveState(stream);
    WriteHandleRefPtr(stream, listenerRef2.Get());
}

void TwoListenerTracker::LoadState(platform::objects::MemoryStream& stream) {
    // The parent reads the first listener, so the next handle record belongs to listenerRef2;
    // reading in the other order would exchange the two listeners.
    ValueTracker::LoadState(stream);
    ReadHandleRefPtr(stream, listenerRef2);
}

}  // namespace tessera
