#pragma once
// The window system on a display, through SDL's video subsystem.

#include <memory>

#include "platform/app/window_system.h"

namespace tessera::platform::app {

// Null when SDL finds no display (no video driver, or only its screenless ones). Tests may take
// SDL's screenless drivers too.
std::unique_ptr<WindowSystem> OpenSdlWindowSystem(bool allowScreenless = false);

}  // namespace tessera::platform::app
