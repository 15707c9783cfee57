#pragma once
// The device the game draws with, by kind: kind 1 the Direct3D-8-shaped device on its OpenGL
// runtime, kind 0 the OpenGL device; either is the null device where the window system cannot
// make OpenGL contexts.

#include <memory>

#include "gfx/render_device.h"

namespace tessera::d3d8 {

std::unique_ptr<RenderDevice> CreatePlatformRenderDevice(int kind);

}  // namespace tessera::d3d8
