/*
 * Makes the Direct3D-8-shaped device only for its own kind and while OpenGL contexts can be made;
 * any other request goes to the OpenGL device's factory.
 */
#include "gfx/d3d8/d3d8_device_factory.h"

#include "gfx/d3d8/d3d8_render_device.h"
#include "gfx/d3d8/gl_runtime.h"
#include "gfx/gl/gl_device_factory.h"
#include "platform/app/window_system.h"

namespace tessera::d3d8 {

std::unique_ptr<RenderDevice> CreatePlatformRenderDevice(const int kind) {
    if (kind != kDeviceDirect3D8 || !platform::app::GetWindowSystem().CanCreateGlContexts())
        return gl::CreatePlatformRenderDevice(kind);
    return std::make_unique<D3d8RenderDevice>(LoadOpenGlRuntime);
}

}  // namespace tessera::d3d8
