#pragma once
// The bindings of the map script's classes (its listener and timers): the folder's list, handed
// to BindAgentClasses at start-up.

#include "object/classes/class_binding.h"

namespace tessera {

ClassBindingList MapScriptClassBindings();

}  // namespace tessera
