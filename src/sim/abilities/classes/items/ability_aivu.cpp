/*
 * Binds AbilityAIvu to the type code "AIvu", and nothing more.
 */
#include "sim/abilities/classes/items/ability_aivu.h"

#include "object/classes/class_binding.h"

namespace tessera {

TESSERA_BIND_CLASS(AbilityAIvu, "AIvu")

}  // namespace tessera
