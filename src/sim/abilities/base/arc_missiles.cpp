/*
 * Lands an arcing missile by passing it to LandAttackMissile, numbers the reference members of the
 * line variant, and binds both classes to their type codes.
 */
#include "sim/abilities/base/arc_missiles.h"

#include "object/classes/class_binding.h"
#include "object/classes/ref_member_numbering.h"
#include "object/handle_ref.h"
#include "platform/objects/memory_stream.h"
#include "sim/abilities/base/attack_missiles.h"
#include "sim/abilities/base/projectiles.h"

namespace tessera {

void ArcMissile::MissileArrive() {
    LandAttackMissile(*this);
}

std::int32_t ArcLineMissile::ListRefMembers(RefMemberContext* context) {
    const std::int32_t n = Agent::ListRefMembers(context);
    RegisterObjectHandleMember(targetRef, n, context, 0);
    RegisterPathPointMember(pathStart, n + 1, context, kPathPointParameter, 0);
    RegisterPathPointMember(pathEnd, n + 2, context, kPathPointParameter, 0);
    return n + 3;
}

std::int32_t ArcLineMissile::VisitRefMembers(RefMemberContext* context) {
    // The numbers must match those given in ListRefMembers: targetRef n, pathStart n + 1, pathEnd
    // n + 2. A member added to one method needs the same place in the other, and a larger returned
    // count.
    const std::int32_t n = Agent::VisitRefMembers(context);
    VisitRefMember(targetRef, n, context);
    VisitRefMember(pathStart, n + 1, context);
    VisitRefMember(pathEnd, n + 2, context);
    return n + 3;
}

TESSERA_BIND_CLASS(ArcMissile, "B-Ar")
TESSERA_BIND_CLASS(ArcLineMissile, "B-Al")

}  // namespace tessera
