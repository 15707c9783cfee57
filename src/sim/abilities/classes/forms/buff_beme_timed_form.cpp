/*
 * Binds the class BuffBEme to the type code "BEme".
 */
#include "sim/abilities/classes/forms/buff_beme_timed_form.h"

#include "object/classes/class_binding.h"

namespace tessera {

TESSERA_BIND_CLASS(BuffBEme, "BEme")

}  // namespace tessera
