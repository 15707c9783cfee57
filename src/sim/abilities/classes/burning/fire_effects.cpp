/*
 * Expands the header's list of fire effects once more, binding each class to its code.
 */
#include "sim/abilities/classes/burning/fire_effects.h"

#include "object/classes/class_binding.h"

namespace tessera {

#define TESSERA_BIND_FIRE_EFFECT(Type, code) TESSERA_BIND_CLASS(Type, code)
TESSERA_FIRE_EFFECTS(TESSERA_BIND_FIRE_EFFECT)
#undef TESSERA_BIND_FIRE_EFFECT

}  // namespace tessera
