#pragma once
// The device the game draws with, by kind: the OpenGL device when the window system can make
// OpenGL contexts (on a display, or off-screen through EGL), else the null device.

#include <memory>

#include "gfx/render_device.h"

namespace tessera::gl {

// Kind 0, and kind 1 until the Direct3D-8-shaped device exists, get the OpenGL device; the
// fallback to the null device is logged once per process.
std::unique_ptr<RenderDevice> CreatePlatformRenderDevice(int kind);

}  // namespace tessera::gl
