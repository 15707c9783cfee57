// The OpenGL runtime of the Direct3D-8-shaped interface: its adapter is the window system's
// display 0, its devices OpenGL contexts on their windows.
#include "gfx/d3d8/gl_runtime.h"

#include "gfx/d3d8/gl_runtime_device.h"
#include "platform/app/window_system.h"

namespace tessera::d3d8 {
namespace {

namespace app = platform::app;

app::WindowSystem& Windows() {
    return app::GetWindowSystem();
}

class GlRuntime : public api::Direct3D {
  public:
    // Probes display 0 from index 0 upward until a query fails. The count is the first failing
    // index, so EnumAdapterModes accepts the same numbers from 0 to count - 1. Other adapters have
    // 0 modes, and the limit of 4096 ends the loop even when the queries keep succeeding.
    int GetAdapterModeCount(const int adapter) override {
        int count = 0;
        app::DisplaySettings settings;
        while (adapter == api::kDefaultAdapter && count < 4096 && Windows().GetDisplaySettings(0, count, &settings)) ++count;
        return count;
    }
    api::Result EnumAdapterModes(const int adapter, const int mode, api::AdapterMode* const out) override {
        app::DisplaySettings settings;
        // The mode index goes straight to the window system, and its failure marks the end of the
        // list. The caller's structure is written only after a successful query.
        if (adapter != api::kDefaultAdapter || !Windows().GetDisplaySettings(0, mode, &settings)) return api::kErrInvalidCall;
        *out = api::AdapterMode{static_cast<std::uint32_t>(settings.width), static_cast<std::uint32_t>(settings.height),
                                static_cast<std::uint32_t>(settings.refreshHz), FormatOfDisplayDepth(settings.bitsPerPixel)};
        return api::kOk;
    }
    // Only the format is filled in; width, height and refresh rate come back as 0. A desktop depth
    // that maps to no format is reported as X8R8G8B8, so the format is never unknown.
    api::Result GetAdapterDisplayMode(const int /*adapter*/, api::AdapterMode* const out) override {
        *out = api::AdapterMode{0, 0, 0, FormatOfDisplayDepth(Windows().GetDesktopBitsPerPixel())};
        if (out->format == api::kFormatUnknown) out->format = api::kFormatX8R8G8B8;
        return api::kOk;
    }
    api::Result GetDeviceCaps(const int adapter, const int deviceType, api::Caps* const caps) override {
        if (adapter != api::kDefaultAdapter || deviceType != api::kDeviceTypeHal) return api::kErrInvalidCall;
        *caps = api::Caps{.devCaps = 0,
                          .caps2 = api::kCaps2FullScreenGamma,
                          .rasterCaps = api::kRasterCapsFogTable,
                          .textureOpCaps = api::kTexOpCapsDisable | api::kTexOpCapsSelectArg2,
                          .maxTextureWidth = kRuntimeTextureSideLimit,
                          .maxTextureHeight = kRuntimeTextureSideLimit,
                          .maxSimultaneousTextures = kRuntimeStages,
                          .halfPixelCentres = true};
        return api::kOk;
    }
    // OpenGL names no adapter by number.
    api::Result GetAdapterIdentifier(int, std::uint32_t, api::AdapterIdentifier*) override { return api::kErrNotAvailable; }
    // The answer rests on the resource type and the format alone; whatever is not a texture is
    // refused.
    api::Result CheckDeviceFormat(int, int, std::uint32_t, std::uint32_t, const int resourceType,
                                  const std::uint32_t format) override {
        return resourceType == api::kResourceTypeTexture && IsTextureFormat(format) ? api::kOk : api::kErrNotAvailable;
    }
    api::Result CreateDevice(const int adapter, const int deviceType, const app::WindowHandle window,
                             const std::uint32_t /*behaviorFlags*/, api::PresentParameters* const parameters,
                             std::unique_ptr<api::Device>* const device) override {
        // Cleared first, so each failure below leaves the caller with a null device.
        device->reset();
        if (adapter != api::kDefaultAdapter || deviceType != api::kDeviceTypeHal || window == nullptr)
            return api::kErrInvalidCall;
        const bool sixteen = parameters->backBufferFormat == api::kFormatR5G6B5;
        const app::GlContextHandle context = Windows().CreateGlContext(window, sixteen ? 16 : 32, 16);
        if (context == nullptr) return api::kErrNotAvailable;
        auto core = std::make_shared<GlRuntimeCore>();
        // The context has to be current before its functions are looked up. On failure it is
        // released from the window and then deleted here, since no device owns it yet.
        if (!Windows().MakeGlContextCurrent(window, context) ||
            !gl::LoadGlCoreFunctions(core->gl, LoadGlRuntimeProc)) {
            Windows().MakeGlContextCurrent(window, nullptr);
            Windows().DeleteGlContext(context);
            return api::kErrNotAvailable;
        }
        // From here the device takes over the context. Its destructor clears this flag before
        // deleting the context, and the textures and buffers it creates share the core that
        // carries the flag.
        core->contextAlive = true;
        *device = MakeGlRuntimeDevice(window, context, std::move(core), *parameters);
        return api::kOk;
    }
};

}  // namespace

std::unique_ptr<api::Direct3D> LoadOpenGlRuntime(const std::uint32_t sdkVersion) {
    if (sdkVersion != api::kSdkVersion || !Windows().CanCreateGlContexts()) return nullptr;
    return std::make_unique<GlRuntime>();
}

}  // namespace tessera::d3d8
