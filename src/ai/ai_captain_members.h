#pragma once
// The walk over a captain's members: the chain of "uref" nodes from its member list head, each
// owned by one member.

#include "ai/ai_captain.h"
#include "ai/ai_unit_list.h"

namespace tessera {

template <typename Visit>
void AICaptain::ForEachMember(Visit&& visit) const {
    for (UnitOwnedAgent* node = ResolveAs<UnitOwnedAgent>(memberListHead); node != nullptr;
         node = NextNode(node)) {
        Unit* const unit = UnitOfNode(node);
        if (unit == nullptr) return;
        if (!visit(*unit)) return;
    }
}

}  // namespace tessera
