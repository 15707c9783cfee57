#pragma once
// The OpenGL runtime's device on the OpenGL context of a window.

#include <memory>

#include "gfx/d3d8/gl_runtime_resources.h"
#include "platform/app/window_system.h"

namespace tessera::d3d8 {

// The interface's format of a display depth in bits; unknown for depths it has none for.
std::uint32_t FormatOfDisplayDepth(int bits);
// An entry point of the current context.
void* LoadGlRuntimeProc(const char* name);

// Takes the context, current on the window, and deletes it at its end.
std::unique_ptr<api::Device> MakeGlRuntimeDevice(platform::app::WindowHandle window,
                                                 platform::app::GlContextHandle context,
                                                 std::shared_ptr<GlRuntimeCore> core,
                                                 const api::PresentParameters& parameters);

}  // namespace tessera::d3d8
