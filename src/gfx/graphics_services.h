#pragma once
// The graphics functions the base services reach through their hooks.

#include "base/graphics_hooks.h"

namespace tessera {

// Every entry filled with this layer's function.
GraphicsServiceHooks MakeGraphicsServiceHooks();
// The same, made once, for installing in the port.
const GraphicsServiceHooks& GraphicsServices();

}  // namespace tessera
