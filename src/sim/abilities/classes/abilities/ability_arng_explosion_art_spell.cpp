/*
 * Binds AbilityArng, whose members are in its header, to "Arng".
 */
#include "sim/abilities/classes/abilities/ability_arng_explosion_art_spell.h"

#include "object/classes/class_binding.h"

namespace tessera {

TESSERA_BIND_CLASS(AbilityArng, "Arng")

}  // namespace tessera
