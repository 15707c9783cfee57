/*
 * Lands the net through LandNet as the "Mens" missile does, but passes kWebForms as the last
 * argument.
 */
#include "sim/abilities/classes/missiles/missile_mweb_hold_and_ground.h"

#include "object/classes/class_binding.h"
#include "sim/abilities/classes/debuffs/ability_aens_ensnare.h"

namespace tessera {

void MissileMweb::MissileArrive() {
    LandNet(*this, minimumHeight.Value(), minimumRange.Value(), casterPlayer, kWebForms);
}

TESSERA_BIND_CLASS(MissileMweb, "Mweb")

}  // namespace tessera
