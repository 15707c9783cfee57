/*
 * Numbers value directly after the members the agent root numbers. Listing and visiting must agree
 * on that slot: when the root returns n, value is number n and both operations return n + 1.
 */
#include "sim/abilities/base/value_tracker.h"

#include "object/classes/class_binding.h"
#include "object/classes/game_agent.h"
#include "object/classes/ref_member_numbering.h"
#include "object/handle_ref.h"
#include "platform/objects/memory_stream.h"

namespace tessera {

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

TESSERA_BIND_CLASS(ValueTracker, "+Epr")

}  // namespace tessera
