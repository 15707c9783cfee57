#pragma once
// The window system on a display, through SDL's video subsystem.

#include <cstdint>
#include <memory>

#include "platform/app/window_system.h"

namespace tessera::platform::app {

// Null when SDL finds no display (no video driver, or only its screenless ones). Tests may take
// SDL's screenless drivers too.
std::unique_ptr<WindowSystem> OpenSdlWindowSystem(bool allowScreenless = false);

// The key message's lParam for an SDL key code: the interface's code of the key (MakeKeyParam),
// 0 for a key it has none for.
std::intptr_t SdlInterfaceKeyParam(std::int32_t sym);

}  // namespace tessera::platform::app
