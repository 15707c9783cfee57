/*
 * Binds AbilityAIan to the type code "AIan"; it defines no behaviour.
 */
#include "sim/abilities/classes/items/ability_aian.h"

#include "object/classes/class_binding.h"

namespace tessera {

TESSERA_BIND_CLASS(AbilityAIan, "AIan")

}  // namespace tessera
