/*
 * Binds AbilityASnP to the class code "ASnP" and holds nothing else.
 */
#include "sim/abilities/classes/construction/ability_asnp_job_in_progress.h"

#include "object/classes/class_binding.h"

namespace tessera {

TESSERA_BIND_CLASS(AbilityASnP, "ASnP")

}  // namespace tessera
