/*
 * Extends the base timed life with the unit's timed state, started on apply and ended on removal.
 */
#include "sim/abilities/classes/buffs/buff_beye_eye_timed_life.h"

#include "object/classes/class_binding.h"
#include "sim/abilities/base/ability_services.h"
#include "sim/units/core/unit.h"
#include "sim/units/visuals/unit_fade.h"

namespace tessera {

void BuffBeye::ApplyToUnit(Agent& unit, Real duration) {
    BuffBTLF::ApplyToUnit(unit, duration);
    // The base apply has already run, so an agent that is not a Unit misses only the timed state.
    if (auto* const target = dynamic_cast<Unit*>(&unit)) BeginUnitTimedState(*target, kRealZero);
}

void BuffBeye::RemoveBuff() {
    if (Unit* const owner = OwnerUnit(*this)) EndUnitTimedState(*owner, kEndTransition);
    GetAbilityServices().RefreshUnitAfterBuff(*this);
}

TESSERA_BIND_CLASS(BuffBeye, "Beye")

}  // namespace tessera
