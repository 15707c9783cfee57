#pragma once
// The walk over a computer player's unit list: the chain of "uref" nodes from its head, each
// naming one unit it controls.

#include "ai/ai_handles.h"
#include "ai/ai_player.h"
#include "object/handle_table.h"
#include "object/type_registry.h"
#include "sim/units/core/unit.h"
#include "sim/units/lifecycle/unit_owned_agent.h"

namespace tessera {

inline Unit* UnitOfNode(const Agent* const node) {
    Agent* const owner = node != nullptr ? GetOwnerAgent(node) : nullptr;
    return owner != nullptr && IsA(owner->GetTypeCode(), kUnitCode) ? static_cast<Unit*>(owner) : nullptr;
}

inline UnitOwnedAgent* NextNode(const Agent* const node) {
    if (node == nullptr) return nullptr;
    return ResolveAs<UnitOwnedAgent>(static_cast<const UnitOwnedAgent*>(node)->nextInOwnerList);
}

// The unit of each node, from the head; the visit answers false to stop.
template <typename Visit>
void ForEachUnit(const AIPlayer& player, Visit&& visit) {
    for (UnitOwnedAgent* node = ResolveAs<UnitOwnedAgent>(player.unitListHead); node != nullptr;
         node = NextNode(node)) {
        if (Unit* const unit = UnitOfNode(node)) {
            if (!visit(*unit)) return;
        }
    }
}

}  // namespace tessera
