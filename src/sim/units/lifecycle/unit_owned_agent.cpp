/*
 * Puts an agent under its owner and in front of a sibling in the owner's list, and passes the
 * owner-player question up to that owner.
 */
#include "sim/units/lifecycle/unit_owned_agent.h"

#include "object/classes/class_binding.h"
#include "object/handle_table.h"
#include "pathing/handle_object.h"

namespace tessera {

void UnitOwnedAgent::SetOwnerUnit(Agent* owner, const Agent* next) {
    SetOwner(owner);
    const std::int32_t extra = nextInOwnerList.extra;
    // Unlinked comes first, so a missing, stale or non-link next leaves (-1, -1) and not the
    // previous neighbour.
    nextInOwnerList.index = -1;
    nextInOwnerList.serial = -1;
    if (next == nullptr) return;
    const ObjectHandle handle = next->Handle();
    const HandleObject* link = LookupHandle(handle.index, handle.serial);
    if (link == nullptr || link->category != kCategoryAgentLink) return;
    nextInOwnerList.Set(link, extra);
}

std::int32_t UnitOwnedAgent::OwnerPlayerIndex() const {
    const auto* const owner = dynamic_cast<const GameAgent*>(GetOwnerAgent(this));
    return owner != nullptr ? owner->OwnerPlayerIndex() : -1;
}

TESSERA_BIND_CLASS(UnitOwnedAgent, "uref")

}  // namespace tessera
