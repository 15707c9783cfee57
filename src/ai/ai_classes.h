#pragma once
// The computer players' classes, for the start-up's class binding.

#include "object/classes/class_binding.h"

namespace tessera {

ClassBindingList AIClassBindings();

}  // namespace tessera
