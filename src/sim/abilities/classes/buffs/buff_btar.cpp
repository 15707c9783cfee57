/*
 * Ties a buff without a time to a source unit and tests other units against it.
 */
#include "sim/abilities/classes/buffs/buff_btar.h"

#include "object/classes/class_binding.h"
#include "object/handle_table.h"
#include "sim/units/core/unit.h"

namespace tessera {

void BuffBTAR::TargetBuffAttach(Unit& target, const Unit* const source) {
    BuffAttachUntimed(target, true);
    SetToLiveAgent(targetSource, source);
}

bool BuffBTAR::TargetBuffSourceDiffers(const Agent* const unit) const {
    if (unit == nullptr) return false;
    if (targetSource.Handle().IsNone()) return true;
    // A source that no longer resolves gives null, which differs from any unit asked about.
    return ResolveHandle(targetSource.Handle()) != unit;
}

TESSERA_BIND_CLASS(BuffBTAR, "BTAR")

}  // namespace tessera
