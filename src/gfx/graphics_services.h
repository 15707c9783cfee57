#pragma once
// The graphics functions the base services reach through their port.

#include "base/graphics_hooks.h"

namespace tessera {

// This layer's services, made once, for installing in the port.
const GraphicsServiceHooks& GraphicsServices();

}  // namespace tessera
