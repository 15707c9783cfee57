/*
 * Binds DelayedDamage to the class code "ddmg" for the class registry.
 */
#include "sim/units/delayed_damage.h"

#include "object/classes/class_binding.h"

namespace tessera {

TESSERA_BIND_CLASS(DelayedDamage, "ddmg")

}  // namespace tessera
