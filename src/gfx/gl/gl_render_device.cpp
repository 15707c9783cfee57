// The OpenGL device's window, context, display modes, gamma and frames.
#include "gfx/gl/gl_render_device.h"

#include <algorithm>
#include <cmath>
#include <cstring>

#include "base/c_random.h"
#include "base/error_reporter.h"
#include "gfx/gfx_names.h"
#include "platform/app/application.h"
#include "platform/app/window_messages.h"
#include "platform/support/debug_log.h"
#include "platform/support/errors.h"

namespace tessera::gl {
namespace {

namespace app = platform::app;
using platform::support::DebugLog;
using platform::support::LogLevel;

// Capability words 1 to 5 of this device.
constexpr std::uint32_t kCapWords[5] = {1, 1, 512, 0, 1};
// A gamma closer than this to the current one is not set again.
constexpr float kGammaTolerance = 0.01f;
// The ramp: pow(i * s, exponent) * m, with a dither of the exponent by k times a random value so
// that a driver never skips a ramp it thinks it already has.
constexpr float kRampStep = 1.0f / 255.0f;
// The largest 16-bit ramp word, so a result of 1.0 from pow becomes full intensity.
constexpr float kRampScale = 65535.0f;
// The random value stays within 0x7FFF, so the dither adds at most about 0.0033 to the exponent,
// less than kGammaTolerance.
constexpr float kGammaDither = 1e-7f;
constexpr const char* kModeFailureText = "The display cannot be switched to the chosen mode or back.";

app::WindowSystem& Windows() {
    return app::GetWindowSystem();
}

// Wraps the window system's member function as the plain function pointer that GlProcLoader
// requires.
void* LoadProc(const char* const name) {
    return Windows().GetGlProcAddress(name);
}

// Takes one byte of a packed ARGB color as 0 to 1: shift 24 is alpha, 16 red, 8 green, 0 blue. For
// 0xFFFF0000, shift 16 gives 255 / 255 = 1.0 and shift 8 gives 0.
float Channel(const std::uint32_t argb, const int shift) {
    return static_cast<float>((argb >> shift) & 0xFFu) / 255.0f;
}

}  // namespace

GlRenderDevice::GlRenderDevice() {
    texelOffsetKind_ = 0;
}

GlRenderDevice::~GlRenderDevice() {
    // The qualified name makes it plain that this class's Shutdown runs: during destruction a more
    // derived override could not be reached anyway.
    if (window_ != nullptr) GlRenderDevice::Shutdown();
}

std::intptr_t GlRenderDevice::WindowProcedure(const app::WindowHandle window, const std::uint32_t message,
                                              const std::uintptr_t wParam, const std::intptr_t lParam) {
    // The create message carries the device pointer that CreateGlWindow passed as
    // creationParameter. Storing it as user data lets later messages find their device; one that
    // arrives earlier gets the default handling.
    if (message == app::kWindowCreate) {
        Windows().SetWindowUserData(window, reinterpret_cast<void*>(lParam));
        return 0;
    }
    auto* const device = static_cast<GlRenderDevice*>(Windows().GetWindowUserData(window));
    if (device == nullptr) return app::DefaultWindowProcedure(window, message, wParam, lParam);
    return device->HandleMessage(window, message, wParam, lParam);
}

std::intptr_t GlRenderDevice::HandleMessage(const app::WindowHandle window, const std::uint32_t message,
                                            const std::uintptr_t wParam, const std::intptr_t lParam) {
    const bool fullScreen = !IsWindowed();
    switch (message) {
        case app::kWindowDestroy:
            // The context goes first, while window_ is still valid; this also puts the saved gamma
            // ramp back before the display mode changes.
            ReleaseGlContext();
            ApplyFullScreenMode(nullptr);
            Windows().ShowWindow(window, app::WindowShow::kHidden);
            return 0;
        case app::kWindowSize:
            // Height comes before width: an 800 by 600 client area is stored as {0, 0, 600, 800}.
            clientArea_ = {0.0f, 0.0f, static_cast<float>(app::SizeParamHeight(lParam)),
                           static_cast<float>(app::SizeParamWidth(lParam))};
            break;
        case app::kWindowSetFocus:
            // Undoes what losing the focus did: mode first, then context, then gamma. The null
            // test keeps a repeated focus message from creating a second context, and the gamma is
            // forced because it equals the stored value and would otherwise be skipped.
            if (!switching_ && fullScreen && context_ == nullptr) {
                ApplyFullScreenMode(&displayMode_);
                CreateGlContext();
                SetGamma(gamma_, true);
            }
            return 0;
        case app::kWindowKillFocus:
            if (!switching_ && fullScreen) {
                ReleaseGlContext();
                ApplyFullScreenMode(nullptr);
            }
            return 0;
        case app::kWindowPaint:
        case app::kWindowEraseBackground:
            return 0;
        case app::kWindowSysCommand:
            // The screen saver and the monitor's power-down are refused while the game runs.
            if (wParam == app::kSysCommandScreenSave || wParam == app::kSysCommandMonitorPower) return 0;
            break;
        default:
            break;
    }
    // Null until Initialize has succeeded and again from Shutdown on, so the caller's procedure
    // sees no messages from a half-built or closing device.
    if (forward_ != nullptr) return forward_(window, message, wParam, lParam);
    return app::DefaultWindowProcedure(window, message, wParam, lParam);
}

bool GlRenderDevice::Initialize(const app::WindowProcedure procedure, const DisplayMode* const mode,
                                const int keptWord, const bool hidden) {
    RenderDevice::Initialize(procedure, mode, keptWord, hidden);
    // Creating and showing the window can bring focus messages; while this is set, HandleMessage
    // neither creates nor releases a context for them.
    switching_ = true;
    bool ok = CreateGlWindow(mode);
    if (ok) {
        if (mode != nullptr) {
            ApplyFullScreenMode(&displayMode_);
        } else if (!hidden) {
            Windows().ShowWindow(window_, app::WindowShow::kNormal);
        }
        ok = CreateGlContext();
    }
    if (!ok) {
        GlRenderDevice::Shutdown();
        switching_ = false;
        return false;
    }
    // Remembers the ramp before SetGamma can change it. If it cannot be read, gammaSaved_ stays
    // false and ReleaseGlContext restores nothing.
    gammaSaved_ = Windows().GetGammaRamp(window_, savedGamma_.data());
    caps_[kCapTextureStages] = static_cast<std::uint32_t>(std::min(textureUnits_, kTextureStageCount));
    // The first word lands at index 1, so caps_[3] becomes 512.
    std::copy(std::begin(kCapWords), std::end(kCapWords), caps_.begin() + 1);
    forward_ = procedure;
    switching_ = false;
    Windows().RaiseWindow(window_);
    return true;
}

bool GlRenderDevice::CreateGlWindow(const DisplayMode* const mode) {
    app::WindowCreateInfo info;
    info.popup = mode != nullptr;
    info.width = mode != nullptr ? mode->width : 0;
    info.height = mode != nullptr ? mode->height : 0;
    info.title = gfx_names::kDeviceWindowTitle;
    info.procedure = WindowProcedure;
    info.creationParameter = this;
    window_ = Windows().CreateWindow(info);
    return window_ != nullptr;
}

void GlRenderDevice::ApplyFullScreenMode(const DisplayMode* const mode) {
    if (window_ == nullptr) return;
    if (mode != nullptr) {
        // Asking for the mode already in force changes nothing, so callers need not keep track of
        // it.
        if (*mode == appliedFullScreen_) return;
        Windows().ChangeDisplaySettings(window_, mode->adapter, mode->modeIndex);
        appliedFullScreen_ = *mode;
        Windows().SetWindowBounds(window_, 0, 0, mode->width, mode->height);
        Windows().ShowWindow(window_, app::WindowShow::kMaximized);
        return;
    }
    // A width of 0 marks that no full-screen mode is applied. Without this test, a windowed device
    // would be minimized by each call with null.
    if (appliedFullScreen_.width == 0) return;
    Windows().ChangeDisplaySettings(window_, appliedFullScreen_.adapter, -1);
    appliedFullScreen_ = DisplayMode{};
    Windows().ShowWindow(window_, app::WindowShow::kMinimized);
}

bool GlRenderDevice::CreateGlContext() {
    if (window_ == nullptr) return false;
    // The depth buffer follows the desktop's depth: 24 bits above 23, 16 at 16 or below.
    int depth = Windows().GetDesktopBitsPerPixel();
    // A 32-bit desktop gives 24 bits of depth with 32 of color, a 16-bit one gives 16 and 16, and
    // an 18-bit one would give 18 and 32.
    depth = depth > 23 ? 24 : (depth <= 16 ? 16 : depth);
    const int colorBits = depth == 16 ? 16 : 32;
    context_ = Windows().CreateGlContext(window_, colorBits, depth);
    // The order matters: entry points and the extension string are asked for only once the context
    // is current. ReleaseGlContext clears up after a failure at whichever step it happened.
    if (context_ == nullptr || !Windows().MakeGlContextCurrent(window_, context_) || !LoadGlExtensions()) {
        ReleaseGlContext();
        return false;
    }
    InitGlState();
    return true;
}

void GlRenderDevice::ReleaseGlContext() {
    if (context_ != nullptr) {
        // Textures belong to the context, so they are released while it and the function table
        // still exist. Emptying gl_ afterwards leaves no entry of the deleted context behind.
        ReleaseGlTextures();
        Windows().MakeGlContextCurrent(window_, nullptr);
        Windows().DeleteGlContext(context_);
        context_ = nullptr;
        gl_ = GlFunctions{};
    }
    // Separate from the context's release, so a changed ramp is put back even when there is no
    // context. Clearing gammaChanged_ keeps a second call from setting it again.
    if (window_ != nullptr && gammaSaved_ && gammaChanged_) {
        Windows().SetGammaRamp(window_, savedGamma_.data());
        gammaChanged_ = false;
    }
}

bool GlRenderDevice::ListsExtension(const char* const list, const char* const name) {
    // A null list counts as empty, so each extension is then reported as absent.
    if (list == nullptr || name == nullptr) return false;
    const std::size_t length = std::strlen(name);
    const char* token = list;
    while (*token != '\0') {
        while (*token == ' ') ++token;
        if (*token == '\0') break;
        if (std::strncmp(token, name, length) == 0) return true;
        while (*token != '\0' && *token != ' ') ++token;
    }
    return false;
}

bool GlRenderDevice::LoadGlExtensions() {
    if (!LoadGlCoreFunctions(gl_, LoadProc)) return false;
    const auto* const list = reinterpret_cast<const char*>(gl_.GetString(GL_EXTENSIONS));
    // The list is checked before anything is fetched, and both entry points must be found: a lock
    // without its unlock would be useless. The flag is what tells other code that the two members
    // can be called.
    hasCompiledArrays_ = ListsExtension(list, "GL_EXT_compiled_vertex_array") &&
                         FetchGlFunction(gl_.LockArraysEXT, LoadProc, "glLockArraysEXT") &&
                         FetchGlFunction(gl_.UnlockArraysEXT, LoadProc, "glUnlockArraysEXT");
    // Reset for each new context, so a count from an earlier one does not carry over when
    // multitexture is absent.
    textureUnits_ = 1;
    hasMultitexture_ = ListsExtension(list, "GL_ARB_multitexture") &&
                       FetchGlFunction(gl_.ActiveTextureARB, LoadProc, "glActiveTextureARB") &&
                       FetchGlFunction(gl_.ClientActiveTextureARB, LoadProc, "glClientActiveTextureARB") &&
                       FetchGlFunction(gl_.MultiTexCoord2fARB, LoadProc, "glMultiTexCoord2fARB");
    if (hasMultitexture_) {
        GLint units = 1;
        gl_.GetIntegerv(GL_MAX_TEXTURE_UNITS_ARB, &units);
        textureUnits_ = std::max(units, 1);
    }
    hasEdgeClamp_ = ListsExtension(list, "GL_EXT_texture_edge_clamp") ||
                    ListsExtension(list, "GL_SGIS_texture_edge_clamp");
    return true;
}

bool GlRenderDevice::SetDisplayMode(const DisplayMode* const mode) {
    // A copy, because the base call below replaces the stored mode and a failed switch has to
    // return to this one.
    const DisplayMode kept = displayMode_;
    switching_ = true;
    ReleaseGlContext();
    RenderDevice::SetDisplayMode(mode);
    ApplyFullScreenMode(mode != nullptr ? &displayMode_ : nullptr);
    const bool switched = CreateGlContext();
    if (!switched) {
        // Second attempt, with the earlier mode or, if its width is 0, the desktop. When it works
        // the device is usable again, yet the method still returns false because the requested
        // mode was not reached.
        RenderDevice::SetDisplayMode(kept.width != 0 ? &kept : nullptr);
        ApplyFullScreenMode(kept.width != 0 ? &displayMode_ : nullptr);
        if (!CreateGlContext()) {
            ApplyFullScreenMode(nullptr);
            switching_ = false;
            DebugLog(LogLevel::kError, "%s", kModeFailureText);
            // The fatal report may delete this device: nothing of it is touched after.
            app::RequestApplicationQuit();
            platform::support::ReportLibraryError(kFatalErrorCodeA,
                                                  reinterpret_cast<std::uintptr_t>(kModeFailureText));
            return false;
        }
    }
    switching_ = false;
    // Back on the desktop the window shows again (restoring the desktop's mode minimised it).
    if (IsWindowed()) Windows().ShowWindow(window_, app::WindowShow::kNormal);
    SetGamma(gamma_, true);
    return switched;
}

void GlRenderDevice::Shutdown() {
    RenderDevice::Shutdown();
    // Keeps a focus message sent during the teardown from building a new context.
    switching_ = true;
    forward_ = nullptr;
    if (window_ != nullptr) {
        // Its destroy message releases the context and the display mode.
        Windows().DestroyWindow(window_);
        // Cleared only after DestroyWindow returns, since the destroy handler needs window_ to
        // release the context and restore the mode.
        window_ = nullptr;
    }
    switching_ = false;
}

void GlRenderDevice::SetTextureQuality(const int levelsToSkip) {
    RenderDevice::SetTextureQuality(levelsToSkip);
    ReleaseGlTextures();
}

void GlRenderDevice::SetTextureDepthOption(const int option) {
    RenderDevice::SetTextureDepthOption(option);
    ReleaseGlTextures();
}

void GlRenderDevice::SetGamma(const float gamma, const bool force) {
    // Only a full-screen display has its own ramp.
    if (IsWindowed() || window_ == nullptr) return;
    // A change from 1.0 to 1.005 is dropped, and gamma_ stays at 1.0, so small steps add up
    // against the last value set. Callers pass force after a mode or context change, when the ramp
    // must be set again for an unchanged gamma.
    if (std::fabs(gamma - gamma_) < kGammaTolerance && !force) return;
    gamma_ = gamma;
    const float exponent = gamma + static_cast<float>(CRandomIntInRange(0, 0x7FFF)) * kGammaDither;
    std::array<std::uint16_t, app::kGammaRampSize> ramp{};
    for (int i = 0; i < 256; ++i) {
        const float value = std::pow(static_cast<float>(i) * kRampStep, exponent) * kRampScale;
        // The clamp keeps a rounding excess above 65535 from overflowing the 16-bit word. With an
        // exponent near 1, entry 128 comes to about 32896, half intensity.
        const auto word = static_cast<std::uint16_t>(std::clamp(value, 0.0f, kRampScale));
        ramp[static_cast<std::size_t>(i)] = word;
        // The ramp holds three runs of 256 words, one per color channel, all given the same curve.
        ramp[static_cast<std::size_t>(256 + i)] = word;
        ramp[static_cast<std::size_t>(512 + i)] = word;
    }
    if (Windows().SetGammaRamp(window_, ramp.data())) gammaChanged_ = true;
}

void GlRenderDevice::GetClientScreenRect(float rect[4]) const {
    app::WindowRect client;
    // Without a window or a readable client area the rectangle is all zero; otherwise the order is
    // top, left, bottom, right.
    if (window_ == nullptr || !Windows().GetClientRect(window_, &client)) {
        std::fill(rect, rect + 4, 0.0f);
        return;
    }
    rect[0] = static_cast<float>(client.top);
    rect[1] = static_cast<float>(client.left);
    rect[2] = static_cast<float>(client.bottom);
    rect[3] = static_cast<float>(client.right);
}

int GlRenderDevice::BeginFrame() {
    // Without a context (a full-screen device that lost the focus) nothing can be drawn.
    return window_ != nullptr && context_ != nullptr ? 1 : 0;
}

void GlRenderDevice::ClearTarget(const bool color, const bool depth) {
    RenderDevice::ClearTarget(color, depth);
    if (context_ == nullptr) return;
    // OpenGL's depth mask also governs glClear, so with writes off the depth buffer would keep its
    // old contents. The mask is then set back to what depthMask_ records.
    gl_.DepthMask(GL_TRUE);
    gl_.ClearColor(Channel(backgroundColor_, 16), Channel(backgroundColor_, 8), Channel(backgroundColor_, 0),
                   Channel(backgroundColor_, 24));
    GLbitfield bits = 0;
    if (color) bits |= GL_COLOR_BUFFER_BIT;
    if (depth) bits |= GL_DEPTH_BUFFER_BIT;
    gl_.Clear(bits);
    gl_.DepthMask(depthMask_ ? GL_TRUE : GL_FALSE);
}

void GlRenderDevice::ClearWholeWindow() {
    if (context_ == nullptr) return;
    gl_.DepthMask(GL_TRUE);
    const DeviceViewport kept = viewport_;
    SetViewport(DeviceViewport{});
    // Outside the normal view the window is cleared to opaque red instead of the background color.
    const std::uint32_t color = IsRenderFlagSet(kRenderFlagNormalView) ? backgroundColor_ : 0xFFFF0000u;
    gl_.ClearColor(Channel(color, 16), Channel(color, 8), Channel(color, 0), Channel(color, 24));
    gl_.Clear(GL_COLOR_BUFFER_BIT | GL_DEPTH_BUFFER_BIT);
    gl_.DepthMask(depthMask_ ? GL_TRUE : GL_FALSE);
    SetViewport(kept);
}

void GlRenderDevice::CaptureScreenshot() {
    const int width = static_cast<int>(clientArea_[3]);
    const int height = static_cast<int>(clientArea_[2]);
    // Emptied first, so a window with no area leaves an empty screenshot and not the previous one.
    screenshot_ = DeviceScreenshot{};
    if (width <= 0 || height <= 0) return;
    screenshot_.width = width;
    screenshot_.height = height;
    // Widened before multiplying, so a large window cannot overflow int. Each pixel takes four
    // bytes, which also means that rows meet the pack alignment of 4 without padding.
    screenshot_.pixels.resize(static_cast<std::size_t>(width) * static_cast<std::size_t>(height) * 4);
    gl_.PixelStorei(GL_PACK_ALIGNMENT, 4);
    gl_.ReadBuffer(GL_BACK);
    gl_.ReadPixels(0, 0, width, height, GL_BGRA, GL_UNSIGNED_BYTE, screenshot_.pixels.data());
    // OpenGL reads the bottom row first.
    const std::size_t row = static_cast<std::size_t>(width) * 4;
    std::vector<std::uint8_t> swap(row);
    // Swaps rows from the outside in. With a height of 5, rows 0 and 4 then 1 and 3 change places,
    // and the middle row stays.
    for (int i = 0; i < height / 2; ++i) {
        std::uint8_t* const a = screenshot_.pixels.data() + static_cast<std::size_t>(i) * row;
        std::uint8_t* const b = screenshot_.pixels.data() + static_cast<std::size_t>(height - 1 - i) * row;
        std::memcpy(swap.data(), a, row);
        std::memcpy(a, b, row);
        std::memcpy(b, swap.data(), row);
    }
}

void GlRenderDevice::PresentFrame(const int finish) {
    // Taken before the base call, so the capture does not depend on what that call does to the
    // flag.
    const bool requested = screenshotRequested_;
    RenderDevice::PresentFrame(finish);
    if (context_ == nullptr) return;
    // Read before the swap: a swap may leave the back buffer undefined.
    if (requested) CaptureScreenshot();
    // The shift binds tighter than the mask, so this tests the single double-buffer bit of the
    // flags last applied. Without it there is nothing to swap, and a flush sends the commands on.
    if ((applied_.renderFlags >> kRenderFlagDoubleBuffer & 1u) != 0) {
        Windows().SwapGlBuffers(window_);
    } else {
        gl_.Flush();
    }
    if (finish != 0) gl_.Finish();
    // Leaves color and depth cleared for the next frame, after the screenshot and the swap have
    // used this one.
    ClearWholeWindow();
}

int GlRenderDevice::DisplayBitsPerPixel() const {
    // In a window the desktop's depth counts.
    return IsWindowed() ? Windows().GetDesktopBitsPerPixel() : displayMode_.bitsPerPixel;
}

}  // namespace tessera::gl
