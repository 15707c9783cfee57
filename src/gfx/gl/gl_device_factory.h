#pragma once
// The OpenGL device when the window system can make OpenGL contexts (on a display, or off-screen
// through EGL), else the null device.

#include <memory>

#include "gfx/render_device.h"

namespace tessera::gl {

// The fallback to the null device is logged once per process.
std::unique_ptr<RenderDevice> CreatePlatformRenderDevice(int kind);

}  // namespace tessera::gl
