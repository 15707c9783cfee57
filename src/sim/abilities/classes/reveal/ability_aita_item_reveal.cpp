/*
 * Binds the item's reveal class to its code, nothing more.
 */
#include "sim/abilities/classes/reveal/ability_aita_item_reveal.h"

#include "object/classes/class_binding.h"

namespace tessera {

TESSERA_BIND_CLASS(AbilityAIta, "AIta")

}  // namespace tessera
