// The mode lists by device kind, the adapter's identity and the cursor confinement.
#include <algorithm>

#include "gfx/device_facade.h"
#include "gfx/device_facade_state.h"
#include "platform/app/window_system.h"

namespace tessera {
namespace {

namespace app = platform::app;
namespace d3d = platform::d3d8;

constexpr std::size_t kModeListCapacity = 16;
constexpr int kMinimumModeWidth = 640;
// An enumeration that never ends is cut here.
constexpr int kModeNumberLimit = 4096;
// The clip stays this many pixels inside the client area.
constexpr int kClipInset = 2;

bool IsListedDepth(const int bits) {
    return bits == 16 || bits == 32;
}

// The desktop's modes of display 0 in enumeration order, each with its enumeration number (a mode
// that is left out still uses up its number).
bool EnumerateDesktopModes(std::vector<DisplayMode>& modes) {
    modes.reserve(kModeListCapacity);
    app::WindowSystem& system = app::GetWindowSystem();
    if (!system.HasDisplayDevice(0)) return false;
    for (int i = 0; i < kModeNumberLimit; ++i) {
        app::DisplaySettings settings;
        if (!system.GetDisplaySettings(0, i, &settings)) break;
        if (!IsListedDepth(settings.bitsPerPixel) || settings.width < kMinimumModeWidth) continue;
        modes.push_back(DisplayMode{.adapter = 0,
                                    .modeIndex = i,
                                    .width = settings.width,
                                    .height = settings.height,
                                    .bitsPerPixel = settings.bitsPerPixel,
                                    .refreshHz = settings.refreshHz});
    }
    return !modes.empty();
}

std::unique_ptr<d3d::Direct3D> LoadAdapterRuntime() {
    return RenderDevicePort::Get().LoadAdapterRuntime(d3d::kSdkVersion);
}

int BitsOfFormat(const std::uint32_t format) {
    switch (format) {
        case d3d::kFormatX8R8G8B8:
            return 32;
        case d3d::kFormatR5G6B5:
            return 16;
        case d3d::kFormatX1R5G5B5:
            return 15;
        default:
            return 0;
    }
}

// The adapter's modes; where no runtime loads, kind 1 is served by the OpenGL or the null device,
// so it lists the desktop's.
bool EnumerateAdapterModes(std::vector<DisplayMode>& modes) {
    const std::unique_ptr<d3d::Direct3D> runtime = LoadAdapterRuntime();
    if (runtime == nullptr) return EnumerateDesktopModes(modes);
    modes.reserve(kModeListCapacity);
    for (int i = 0; i < kModeNumberLimit; ++i) {
        d3d::AdapterMode mode;
        if (runtime->EnumAdapterModes(d3d::kDefaultAdapter, i, &mode) != d3d::kOk) break;
        const int bits = BitsOfFormat(mode.format);
        if (bits == 0 || mode.width < static_cast<std::uint32_t>(kMinimumModeWidth)) continue;
        modes.push_back(DisplayMode{.adapter = 0,
                                    .modeIndex = i,
                                    .width = static_cast<std::int32_t>(mode.width),
                                    .height = static_cast<std::int32_t>(mode.height),
                                    .bitsPerPixel = bits,
                                    .refreshHz = static_cast<std::int32_t>(mode.refreshRate)});
    }
    return !modes.empty();
}

}  // namespace

const std::vector<DisplayMode>* EnumerateDisplayModes(const int kind) {
    DeviceFacadeState& state = GetDeviceFacadeState();
    if (kind == state.kind) return state.modes.empty() ? nullptr : &state.modes;
    state.modes.clear();
    state.currentMode = -1;
    if (kind == kDeviceDirect3D8) {
        EnumerateAdapterModes(state.modes);
    } else if (kind == kDeviceOpenGl) {
        EnumerateDesktopModes(state.modes);
    } else {
        state.kind = kDeviceNone;
        return nullptr;
    }
    state.kind = kind;
    if (state.modes.empty()) {
        state.kind = kDeviceNone;
        return nullptr;
    }
    return &state.modes;
}

int GetGraphicsAdapterIds(const int kind, std::uint16_t* const vendorId, std::uint16_t* const deviceId) {
    if (vendorId != nullptr) *vendorId = 0xFFFF;
    if (deviceId != nullptr) *deviceId = 0xFFFF;
    // Only the Direct3D-8-shaped device reads them, from its adapter.
    if (kind != kDeviceDirect3D8) return 0;
    const std::unique_ptr<d3d::Direct3D> runtime = LoadAdapterRuntime();
    d3d::AdapterIdentifier identifier;
    if (runtime == nullptr || runtime->GetAdapterIdentifier(d3d::kDefaultAdapter, 0, &identifier) != d3d::kOk) return 0;
    if (vendorId != nullptr) *vendorId = static_cast<std::uint16_t>(identifier.vendorId);
    if (deviceId != nullptr) *deviceId = static_cast<std::uint16_t>(identifier.deviceId);
    return 1;
}

void ConfineCursorToWindow(const bool on) {
    DeviceFacadeState& state = GetDeviceFacadeState();
    // Decided once: a start in a window never clips.
    if (state.clipState == 0) state.clipState = state.currentMode != -1 ? 2 : 1;
    if (state.clipState == 1) return;
    const app::WindowHandle window = state.device ? state.device->GetWindow() : nullptr;
    // Without a window nothing was clipped.
    if (window == nullptr) return;
    app::WindowSystem& system = app::GetWindowSystem();
    if (!on) {
        system.ClipCursor(window, nullptr);
        return;
    }
    app::WindowRect client;
    if (!system.GetClientRect(window, &client)) return;
    const app::WindowRect clip{client.left + kClipInset, client.top + kClipInset, client.right - kClipInset,
                               client.bottom - kClipInset};
    if (system.ClipCursor(window, &clip)) return;
    // Setting the cursor where it is nudges one that is outside the window.
    app::ScreenPoint cursor;
    if (system.GetCursorPosition(&cursor)) system.SetCursorPosition(cursor);
}

}  // namespace tessera
