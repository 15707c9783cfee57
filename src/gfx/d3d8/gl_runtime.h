#pragma once
// The runtime of the Direct3D-8-shaped interface that executes on OpenGL: its adapter is the window
// system's display 0, its device an OpenGL context on the device window, its textures and buffers
// system memory that goes to OpenGL when drawn. It draws what the OpenGL device draws for the
// same state: the same fixed-function lighting, fog, texturing and blending.

#include <cstdint>
#include <memory>

#include "platform/d3d8/d3d8_api.h"

namespace tessera::d3d8 {

// Null when the window system cannot make OpenGL contexts or the version is not ours.
std::unique_ptr<platform::d3d8::Direct3D> LoadOpenGlRuntime(std::uint32_t sdkVersion);

}  // namespace tessera::d3d8
