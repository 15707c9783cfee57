/*
 * Gives missiles their event handling, arrival, redraw on load and reference member numbering. An
 * event goes first to a missile handler, and a nonzero return ends it there; on 0 the parent class
 * receives it. A load runs the parent's LoadState, then appends a game event if a timer is
 * scheduled. ListRefMembers and VisitRefMembers number members upward from the count the base
 * returns, so a class must take the same members in the same order in both.
 */
#include "sim/abilities/base/projectiles.h"

#include "game/simulation_events_missiles.h"
#include "game/simulation_events_raise.h"
#include "object/classes/class_binding.h"
#include "object/handle_ref.h"
#include "platform/objects/memory_stream.h"
#include "sim/abilities/base/attack_missiles.h"
#include "sim/abilities/base/missile_flight.h"
#include "sim/abilities/base/missile_operations.h"
#include "sim/abilities/base/path_missiles.h"
#include "sim/units/records/record_services.h"

namespace tessera {

void MissileBase::GetMissileVector(Vector3& out) const {
    out = Vector3{};
}

void MissileBase::DeliverEvent(platform::objects::Event& event) {
    if (MissileOnEvent(*this, event.code) != 0) return;
    AgentClass<MissileBase, VisibleAgent>::DeliverEvent(event);
}

// Default arrival. BasicMissile replaces it, while PointMissile and BasicPointMissile keep it and
// are handed to MissileScheduleRemoval.
void MissileBase::MissileArrive() {
    MissileScheduleRemoval(*this);
}

void BasicMissile::MissileArrive() {
    LandAttackMissile(*this);
}

void TargetMissile::LoadState(platform::objects::MemoryStream& stream) {
    AgentClass<TargetMissile, MissileBase>::LoadState(stream);
    // The stream is checked first, since after a failed read the timer may not hold a whole
    // record.
    if (!stream.Failed() && timer.IsScheduled()) AppendGameEvent(MissileFlightShown{Handle()});
}

void PointMissile::LoadState(platform::objects::MemoryStream& stream) {
    AgentClass<PointMissile, MissileBase>::LoadState(stream);
    // On its way, or landed and playing its death where its route ended.
    if (!stream.Failed() && (stepTimer.IsScheduled() || timer.IsScheduled()))
        AppendGameEvent(MissileRouteShown{Handle()});
}

// StateBase is MissileBase for this class, so its state does not pass through TargetMissile's
// step, and the flight event has to be appended here.
void LineMissile::LoadState(platform::objects::MemoryStream& stream) {
    AgentClass<LineMissile, BasicMissile>::LoadState(stream);
    if (!stream.Failed() && timer.IsScheduled()) AppendGameEvent(MissileFlightShown{Handle()});
}

void TargetMissile::GetTargetPosition(Vector3& out) const {
    out = GetRecordServices().PositionOfNamedObject(targetRef);
}

std::int32_t TargetMissile::ListRefMembers(RefMemberContext* context) {
    const std::int32_t n = MissileBase::ListRefMembers(context);
    RegisterObjectHandleMember(targetRef, n, context, 0);
    return n + 1;
}

std::int32_t TargetMissile::VisitRefMembers(RefMemberContext* context) {
    const std::int32_t n = MissileBase::VisitRefMembers(context);
    VisitRefMember(targetRef, n, context);
    return n + 1;
}

void PointMissile::DeliverEvent(platform::objects::Event& event) {
    if (PathMissileOnEvent(*this, event.code) != 0) return;
    AgentClass<PointMissile, MissileBase>::DeliverEvent(event);
}

std::int32_t PointMissile::ListRefMembers(RefMemberContext* context) {
    const std::int32_t n = MissileBase::ListRefMembers(context);
    RegisterPathPointMember(path, n, context, kPathPointParameter, 0);
    return n + 1;
}

std::int32_t PointMissile::VisitRefMembers(RefMemberContext* context) {
    const std::int32_t n = MissileBase::VisitRefMembers(context);
    VisitRefMember(path, n, context);
    return n + 1;
}

// targetRef is inherited: it is numbered here with the line's own points, after the root's.
std::int32_t LineMissile::ListRefMembers(RefMemberContext* context) {
    // Starts from Agent and not from the parent class, because TargetMissile's version would
    // register targetRef as well and it would get two numbers. With n = 0 the three members take
    // 0, 1 and 2, and 3 is returned.
    const std::int32_t n = Agent::ListRefMembers(context);
    RegisterObjectHandleMember(targetRef, n, context, 0);
    RegisterPathPointMember(pathA, n + 1, context, kPathPointParameter, 0);
    RegisterPathPointMember(pathB, n + 2, context, kPathPointParameter, 0);
    return n + 3;
}

std::int32_t LineMissile::VisitRefMembers(RefMemberContext* context) {
    const std::int32_t n = Agent::VisitRefMembers(context);
    VisitRefMember(targetRef, n, context);
    VisitRefMember(pathA, n + 1, context);
    VisitRefMember(pathB, n + 2, context);
    return n + 3;
}

// Each string repeats the one behind the class's kTypeCode in the header, so a changed code must
// change in both places.
TESSERA_BIND_CLASS(MissileBase, "+q5B")
TESSERA_BIND_CLASS(TargetMissile, "+wbu")
TESSERA_BIND_CLASS(PointMissile, "+wbp")
TESSERA_BIND_CLASS(BasicMissile, "B-Mi")
TESSERA_BIND_CLASS(BasicPointMissile, "B-Mp")
TESSERA_BIND_CLASS(SplashMissile, "B-Ms")
TESSERA_BIND_CLASS(BounceMissile, "B-Mb")
TESSERA_BIND_CLASS(LineMissile, "B-Ml")
TESSERA_BIND_CLASS(SlowMissile, "BfMi")

}  // namespace tessera
