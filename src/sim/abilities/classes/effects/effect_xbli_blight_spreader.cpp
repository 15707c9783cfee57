#include "sim/abilities/classes/effects/effect_xbli_blight_spreader.h"

#include "object/classes/class_binding.h"
#include "object/classes/game_agent.h"
#include "object/classes/ref_member_numbering.h"
#include "object/handle_ref.h"
#include "platform/objects/memory_stream.h"

namespace tessera {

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
    return static_cast<Real>(steps) * radiusStep.Value();
}

TESSERA_BIND_CLASS(BlightSpreader, "Xbli")

}  // namespace tessera
