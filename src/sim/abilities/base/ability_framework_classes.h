#pragma once
// The bindings of the ability, buff and missile bases: one list for the whole folder, handed to
// BindAgentClasses at start-up.

#include "object/classes/class_binding.h"

namespace tessera {

ClassBindingList AbilityFrameworkClassBindings();

}  // namespace tessera
