/*
 * Binds the class AbilityAIvu to its code "AIvu".
 */
#include "sim/abilities/classes/ability_aivu.h"

#include "object/classes/class_binding.h"

namespace tessera {

TESSERA_BIND_CLASS(AbilityAIvu, "AIvu")

}  // namespace tessera
