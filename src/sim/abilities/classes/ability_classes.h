#pragma once
// The bindings of the concrete ability, buff, missile and effect classes: one list for the whole folder,
// handed to BindAgentClasses at start-up.

#include "object/classes/class_binding.h"

namespace tessera {

ClassBindingList AbilityClassBindings();

}  // namespace tessera
