/*
 * Binds AbilityAIdm to its type code and adds no behaviour.
 */
#include "sim/abilities/classes/items/ability_aidm_item_unit_spell.h"

#include "object/classes/class_binding.h"

namespace tessera {

TESSERA_BIND_CLASS(AbilityAIdm, "AIdm")

}  // namespace tessera
