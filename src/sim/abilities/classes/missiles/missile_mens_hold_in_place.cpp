/*
 * Lands the net through LandNet with this missile's own height, range and player, and an empty
 * last argument.
 */
#include "sim/abilities/classes/missiles/missile_mens_hold_in_place.h"

#include "object/classes/class_binding.h"
#include "sim/abilities/classes/debuffs/ability_aens_ensnare.h"

namespace tessera {

void MissileMens::MissileArrive() {
    LandNet(*this, minimumHeight.Value(), minimumRange.Value(), casterPlayer, {});
}

TESSERA_BIND_CLASS(MissileMens, "Mens")

}  // namespace tessera
