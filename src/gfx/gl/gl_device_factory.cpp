/*
 * Picks the render device by asking the window system whether it can create OpenGL contexts, with
 * the null device as the fallback.
 */
#include "gfx/gl/gl_device_factory.h"

#include "gfx/gl/gl_render_device.h"
#include "gfx/null_render_device.h"
#include "platform/app/window_system.h"
#include "platform/support/debug_log.h"

namespace tessera::gl {

std::unique_ptr<RenderDevice> CreatePlatformRenderDevice(int /*kind*/) {
    if (platform::app::GetWindowSystem().CanCreateGlContexts()) return std::make_unique<GlRenderDevice>();
    // Static, so later calls take the fallback without logging again.
    static bool told = false;
    if (!told) {
        platform::support::DebugLog(platform::support::LogLevel::kInfo, "no OpenGL: the game draws nothing");
        told = true;
    }
    return std::make_unique<NullRenderDevice>();
}

}  // namespace tessera::gl
