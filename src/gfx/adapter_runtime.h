#pragma once
// The runtime of the Direct3D-8-shaped device that its mode list and adapter ids are read from,
// installed with the device factory. Without one (or where it does not load) kind 1 lists the
// desktop's modes, as the device that then serves it does.

#include "platform/d3d8/d3d8_api.h"

namespace tessera {

// An empty loader forgets it.
void SetAdapterRuntimeLoader(platform::d3d8::RuntimeLoader loader);

}  // namespace tessera
