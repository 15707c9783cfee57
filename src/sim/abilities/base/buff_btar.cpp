/*
 * Puts target restrictions on units, consults them, and takes them off when the agent they name
 * goes. A restriction keeps its source as a handle, and both the targeting question and the
 * clean-up rest on the same source test.
 */
#include "sim/abilities/base/buff_btar.h"

#include "object/classes/class_binding.h"
#include "object/handle_table.h"
#include "object/type_registry.h"
#include "object/typed_ref.h"
#include "sim/units/abilities/ability_list.h"
#include "sim/units/core/unit.h"

namespace tessera {

void BuffBTAR::TargetBuffAttach(Unit& target, const Agent* const source) {
    BuffAttachUntimed(target, true);
    SetToLiveAgent(targetSource, source);
}

bool BuffBTAR::TargetBuffSourceDiffers(const Agent* const unit) const {
    if (unit == nullptr) return false;
    if (targetSource.Handle().IsNone()) return true;
    // A handle that resolves to null differs from every unit, so a restriction in that state stops
    // no one.
    return ResolveHandle(targetSource.Handle()) != unit;
}

bool UnitMayBeTargetedBy(const Unit& unit, const Agent* const source) {
    const auto* const restriction =
        dynamic_cast<const BuffBTAR*>(FindAbility(unit, BuffBTAR::kTypeCode, true, false, true, false));
    return restriction == nullptr || restriction->TargetBuffSourceDiffers(source);
}

BuffBTAR* AttachTargetRestriction(const Agent* const source, Unit& unit) {
    auto* const restriction = dynamic_cast<BuffBTAR*>(CreateAgentOfClass(BuffBTAR::kTypeCode));
    if (restriction == nullptr) return nullptr;
    // The source is in place before the unit's list and the notice see the buff.
    restriction->TargetBuffAttach(unit, source);
    AddAbilityAndNotify(unit, *restriction);
    return restriction;
}

namespace {

int DropIfNaming(Agent* const agent, void* const named) {
    auto* const restriction = dynamic_cast<BuffBTAR*>(agent);
    // The source test is false for the named agent, so the restrictions that pass this line are
    // the ones to drop.
    if (restriction == nullptr || restriction->TargetBuffSourceDiffers(static_cast<const Agent*>(named)))
        return 1;
    if (Unit* const owner = OwnerUnit(*restriction)) RemoveAbility(*owner, restriction);
    return 1;
}

}  // namespace

void DropTargetRestrictionsNaming(Agent& agent) {
    ForEachAgentOfType(BuffBTAR::kTypeCode, &DropIfNaming, &agent, true);
}

void DropTargetRestrictionsOf(Agent& agent) {
    // Goes before the link step, while the restrictions' handles can still be matched with the
    // agent.
    DropTargetRestrictionsNaming(agent);
    agent.ApplyLinkOp();
}

TESSERA_BIND_CLASS(BuffBTAR, "BTAR")

}  // namespace tessera
