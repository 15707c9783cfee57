/*
 * Ties the class AbilityAIvu to its type code "AIvu".
 */
#include "sim/abilities/classes/items/ability_aivu_item_spell.h"

#include "object/classes/class_binding.h"

namespace tessera {

TESSERA_BIND_CLASS(AbilityAIvu, "AIvu")

}  // namespace tessera
