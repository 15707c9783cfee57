/*
 * Binds AbilityASnP to the class code "ASnP" and holds nothing else.
 */
#include "sim/abilities/classes/construction/ability_asnp.h"

#include "object/classes/class_binding.h"

namespace tessera {

TESSERA_BIND_CLASS(AbilityASnP, "ASnP")

}  // namespace tessera
