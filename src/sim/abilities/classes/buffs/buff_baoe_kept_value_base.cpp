/*
 * Attaches or extends a timed buff with kEarlyEnd taken off the requested time.
 */
#include "sim/abilities/classes/buffs/buff_baoe_kept_value_base.h"

#include "object/classes/class_binding.h"
#include "sim/units/core/unit.h"

namespace tessera {

void BuffBAOE::AreaBuffAttach(Unit& target, const Real duration, const Real value) {
    BuffAttach(target, duration - kEarlyEnd, true);
    areaValue.SetValue(value);
}

void BuffBAOE::AreaBuffChangeExpiry(const Real duration) {
    // With 0.99 s left, a request for 0.5 changes nothing and one for 3 gives 2.99.
    BuffExtendTo(duration - kEarlyEnd);
}

TESSERA_BIND_CLASS(BuffBAOE, "BAOE")

}  // namespace tessera
