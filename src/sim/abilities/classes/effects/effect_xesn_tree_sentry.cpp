/*
 * Adds one reference member, pathPoint, to those of the detector record, and binds the class to
 * its type code.
 */
#include "sim/abilities/classes/effects/effect_xesn_tree_sentry.h"

#include "object/classes/class_binding.h"
#include "object/classes/ref_member_numbering.h"
#include "object/classes/typed_ref_io.h"
#include "platform/objects/memory_stream.h"
#include "sim/units/sight/detector_record.h"

namespace tessera {

// pathPoint takes n, the first number the base class left free; VisitRefMembers must use the same
// one.
std::int32_t MarkerXesn::ListRefMembers(RefMemberContext* context) {
    const std::int32_t n = DetectorRecord::ListRefMembers(context);
    RegisterPathPointMember(pathPoint, n, context, kPathPointParameter, 0);
    return n + 1;
}

std::int32_t MarkerXesn::VisitRefMembers(RefMemberContext* context) {
    const std::int32_t n = DetectorRecord::VisitRefMembers(context);
    VisitRefMember(pathPoint, n, context);
    return n + 1;
}

TESSERA_BIND_CLASS(MarkerXesn, "Xesn")

}  // namespace tessera
