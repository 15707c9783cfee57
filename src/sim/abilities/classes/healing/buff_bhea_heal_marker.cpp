/*
 * Attaches a timed mark and keeps the healer as a handle, looked up afresh on each call, so
 * callers must expect null from Healer().
 */
#include "sim/abilities/classes/healing/buff_bhea_heal_marker.h"

#include "object/classes/class_binding.h"
#include "object/handle_table.h"
#include "sim/units/core/unit.h"

namespace tessera {

void BuffBhea::MarkerApply(Unit& target, const Real time, const Unit* const healer) {
    BuffAttach(target, time, true);
    SetToLiveAgent(source, healer);
}

Unit* BuffBhea::Healer() const {
    return dynamic_cast<Unit*>(ResolveHandle(source.Handle()));
}

TESSERA_BIND_CLASS(BuffBhea, "Bhea")

}  // namespace tessera
