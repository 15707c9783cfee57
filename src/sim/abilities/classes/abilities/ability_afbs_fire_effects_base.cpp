/*
 * Passes attaching on to the inherited AbonAttach, and on removal detaches before the base's own
 * removal runs.
 */
#include "sim/abilities/classes/abilities/ability_afbs_fire_effects_base.h"

#include "object/classes/class_binding.h"

namespace tessera {

void AbilityAfbs::AttachFire(Unit& unit) {
    AbonAttach(unit, true);
}

void AbilityAfbs::OnRemoval() {
    AbonDetach();
    AbilityABon::OnRemoval();
}

TESSERA_BIND_CLASS(AbilityAfbs, "Afbs")

}  // namespace tessera
