/*
 * Binds the class AbilityAbou to the type code "Abou".
 */
#include "sim/abilities/classes/abilities/ability_abou_bare_spell.h"

#include "object/classes/class_binding.h"

namespace tessera {

TESSERA_BIND_CLASS(AbilityAbou, "Abou")

}  // namespace tessera
