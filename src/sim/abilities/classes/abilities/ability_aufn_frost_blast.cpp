/*
 * Binds AbilityAUfn to the code "AUfn" and adds no behaviour.
 */
#include "sim/abilities/classes/abilities/ability_aufn_frost_blast.h"

#include "object/classes/class_binding.h"

namespace tessera {

TESSERA_BIND_CLASS(AbilityAUfn, "AUfn")

}  // namespace tessera
