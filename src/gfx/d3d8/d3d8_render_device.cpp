// The Direct3D-8-shaped device's runtime, window, device creation, frames, lost devices, gamma,
// rectangles and transforms.
#include "gfx/d3d8/d3d8_render_device.h"

#include <algorithm>
#include <cmath>
#include <cstring>

#include "base/c_random.h"
#include "gfx/d3d8/d3d8_conversions.h"
#include "gfx/gfx_names.h"
#include "platform/app/window_messages.h"
#include "platform/app/window_system.h"
#include "platform/objects/event_dispatch.h"
#include "platform/objects/frame_timing.h"

namespace tessera::d3d8 {
namespace {

namespace app = platform::app;

// Both behaviours ask Direct3D to leave the floating-point unit's precision alone, which it may
// otherwise lower for the calling thread. They differ in who processes the vertices.
constexpr std::uint32_t kHardwareBehavior = api::kCreateHardwareVertexProcessing | api::kCreateFpuPreserve;
constexpr std::uint32_t kSoftwareBehavior = api::kCreateSoftwareVertexProcessing | api::kCreateFpuPreserve;
constexpr std::uint32_t kCapTextureSide = 512;
constexpr float kGammaTolerance = 0.01f;
constexpr float kRampStep = 1.0f / 255.0f;
constexpr float kRampScale = 65535.0f;
constexpr float kGammaDither = 1e-7f;
// The cycling clear colour of the diagnostic view: t = frame x kCycleRate, each channel
// (sin(t k) + 1) x kCycleAmplitude.
constexpr float kCycleRate = 0.05f;
constexpr float kCycleFrequencies[3] = {1.0f, 1.7f, 2.3f};
constexpr float kCycleAmplitude = 127.5f;
// Tab's key code together with the system-key bit, so that the release of a plain Tab does not
// match.
constexpr std::uintptr_t kTabKey = 9 | app::kKeySystemCodeBit;
constexpr std::uint32_t kFocusSet = 7;
constexpr std::uint32_t kFocusKilled = 8;
constexpr std::uint32_t kFocusTabbedAway = 0x105;

app::WindowSystem& Windows() {
    return app::GetWindowSystem();
}

// Copies the sixteen floats as they lie, so both matrix types must keep the same element order.
api::Matrix ToApi(const Matrix4& matrix) {
    api::Matrix out;
    std::memcpy(out.m, matrix.m, sizeof out.m);
    return out;
}

}  // namespace

// The old runtime goes before the new one is loaded. An empty loader leaves the pointer null and
// gives false, just as a loader that fails does.
bool D3d8LoadRuntime(const api::RuntimeLoader& loader, std::unique_ptr<api::Direct3D>* const direct3d) {
    direct3d->reset();
    if (loader) *direct3d = loader(api::kSdkVersion);
    platform::objects::FrameTimingMark(0);
    return *direct3d != nullptr;
}

void D3d8UnloadRuntime(std::unique_ptr<api::Direct3D>* const direct3d) {
    direct3d->reset();
}

D3d8RenderDevice::D3d8RenderDevice(api::RuntimeLoader loader) : loader_(std::move(loader)) {
    // Holds until D3d8CreateDevice has read the device's caps and chosen the kind from them.
    texelOffsetKind_ = 1;
}

D3d8RenderDevice::~D3d8RenderDevice() {
    // After a Shutdown both pointers are null, so nothing is released twice. The qualified name
    // states that this class's version runs, as virtual calls in a destructor go no further down.
    if (window_ != nullptr || device_ != nullptr) D3d8RenderDevice::Shutdown();
}

// The base goes first because the window and the device are built from the display mode it keeps.
// If either step fails, Shutdown takes down whatever was already made.
bool D3d8RenderDevice::Initialize(const app::WindowProcedure procedure, const DisplayMode* const mode,
                                  const int keptWord, const bool hidden) {
    RenderDevice::Initialize(procedure, mode, keptWord, hidden);
    if (!D3d8CreateWindow(mode == nullptr, hidden)) {
        Shutdown();
        return false;
    }
    // Making and showing the window can send size messages that set this flag. Left set, it would
    // make the first windowed BeginFrame reset a device that has just been created.
    sizeChanged_ = false;
    if (!D3d8CreateDevice(keptWord != 0)) {
        Shutdown();
        return false;
    }
    // While this is null, HandleMessage falls back on the default procedure; the game's procedure
    // is entered here once window and device both exist.
    application_ = procedure;
    return true;
}

bool D3d8RenderDevice::D3d8CreateWindow(const bool windowed, const bool keepHidden) {
    app::WindowCreateInfo info;
    info.popup = !windowed;
    info.width = windowed ? 0 : displayMode_.width;
    info.height = windowed ? 0 : displayMode_.height;
    info.title = gfx_names::kDeviceWindowTitle;
    info.procedure = D3d8WindowProc;
    // Comes back as the lParam of the create message, where D3d8WindowProc stores it with the
    // window. Without it the static procedure could not find its device.
    info.creationParameter = this;
    // Messages sent during this call arrive before window_ is assigned, so the handlers work with
    // the handle passed to them.
    window_ = Windows().CreateWindow(info);
    if (window_ == nullptr) return false;
    if (!keepHidden) Windows().ShowWindow(window_, windowed ? app::WindowShow::kNormal : app::WindowShow::kMaximized);
    return true;
}

void D3d8RenderDevice::D3d8DestroyWindow() {
    Windows().DestroyWindow(window_);
}

// Loads the runtime, fills the caps words, then tries hardware and after it software vertex
// processing. Each failing path releases both device and runtime but leaves the window, which
// belongs to the caller.
bool D3d8RenderDevice::D3d8CreateDevice(const bool allowHardware) {
    if (!D3d8LoadRuntime(loader_, &direct3d_) ||
        direct3d_->GetDeviceCaps(api::kDefaultAdapter, api::kDeviceTypeHal, &deviceCaps_) != api::kOk) {
        D3d8ReleaseDevice();
        return false;
    }
    const api::Caps& c = deviceCaps_;
    caps_[0] = std::min<std::uint32_t>(c.maxSimultaneousTextures, kTextureStageCount);
    // Word 1 tells the text engine whether glyphs need half-texel offsets; the editor's texel offsets
    // follow the same rule.
    caps_[1] = c.halfPixelCentres ? 1 : 0;
    texelOffsetKind_ = c.halfPixelCentres ? 0 : 1;
    caps_[2] = 1;
    // Larger limits are cut to 512: a device that reports 2048 still gives 512 here.
    caps_[3] = std::min(c.maxTextureWidth, kCapTextureSide);
    caps_[4] = c.devCaps & api::kDevCapsNPatches;
    caps_[5] = c.caps2 & api::kCaps2FullScreenGamma;
    caps_[6] = (c.textureOpCaps & api::kTexOpCapsAdd) != 0 ? 1 : 0;
    caps_[7] = (c.textureOpCaps & (api::kTexOpCapsDisable | api::kTexOpCapsSelectArg2)) != 0 ? 1 : 0;
    caps_[8] = caps_[9] = (c.textureOpCaps & api::kTexOpCapsModulate2x) != 0 ? 1 : 0;
    // Asked for only while the format is unknown, so a device made again during a full-screen mode
    // keeps the desktop mode found first.
    if (desktopMode_.format == api::kFormatUnknown &&
        direct3d_->GetAdapterDisplayMode(api::kDefaultAdapter, &desktopMode_) != api::kOk) {
        D3d8ReleaseDevice();
        return false;
    }
    api::AdapterIdentifier identifier;
    if (direct3d_->GetAdapterIdentifier(api::kDefaultAdapter, 0, &identifier) == api::kOk) {
        vendorId_ = static_cast<std::uint16_t>(identifier.vendorId);
        deviceId_ = static_cast<std::uint16_t>(identifier.deviceId);
    } else {
        // An adapter that cannot be identified does not stop the creation; its ids are just zero.
        vendorId_ = deviceId_ = 0;
    }
    bool created = false;
    if (allowHardware) {
        hardwareVertexProcessing_ = true;
        created = D3d8TryCreateDevice(kHardwareBehavior);
    }
    if (!created) {
        // SetDisplayMode passes this flag back as allowHardware, so after a fall back to software
        // a later mode switch goes straight to software.
        hardwareVertexProcessing_ = false;
        created = D3d8TryCreateDevice(kSoftwareBehavior);
    }
    if (!created) D3d8ReleaseDevice();
    return created;
}

bool D3d8RenderDevice::D3d8TryCreateDevice(const std::uint32_t behaviorFlags) {
    api::PresentParameters parameters;
    D3d8BuildPresentParameters(&parameters);
    if (direct3d_->CreateDevice(api::kDefaultAdapter, api::kDeviceTypeHal, window_, behaviorFlags, &parameters,
                                &device_) != api::kOk ||
        device_ == nullptr) {
        // Leaves device_ empty for the next attempt, and covers a call that reports success
        // without giving a device.
        device_.reset();
        platform::objects::FrameTimingMark(0);
        return false;
    }
    // Whether 32-bit ARGB textures work depends on the back buffer's format, so this is asked
    // again for each device created.
    accepts32BitTextures_ =
        direct3d_->CheckDeviceFormat(api::kDefaultAdapter, api::kDeviceTypeHal, parameters.backBufferFormat, 0,
                                     api::kResourceTypeTexture, api::kFormatA8R8G8B8) == api::kOk;
    // A new device starts with Direct3D's default states, so the states kept on this side have to
    // be sent before anything is drawn.
    D3d8RestoreDeviceState();
    // From here the device sees the window's messages first.
    Windows().RaiseWindow(window_);
    subclassed_ = true;
    platform::objects::FrameTimingMark(0);
    return true;
}

// Serves both creation and Reset, so the two cannot drift apart. In a window the desktop's format
// is asked for anew each time, as it may have changed since, and the kept one stands in if the
// query fails.
void D3d8RenderDevice::D3d8BuildPresentParameters(api::PresentParameters* const parameters) {
    *parameters = api::PresentParameters{};
    parameters->swapEffect = api::kSwapEffectDiscard;
    parameters->deviceWindow = window_;
    if (IsWindowed()) {
        parameters->windowed = 1;
        api::AdapterMode desktop;
        parameters->backBufferFormat =
            direct3d_->GetAdapterDisplayMode(api::kDefaultAdapter, &desktop) == api::kOk ? desktop.format
                                                                                         : desktopMode_.format;
    } else {
        api::AdapterMode mode;
        direct3d_->EnumAdapterModes(displayMode_.adapter, displayMode_.modeIndex, &mode);
        parameters->backBufferWidth = mode.width;
        parameters->backBufferHeight = mode.height;
        parameters->backBufferFormat = mode.format;
        parameters->backBufferCount = 1;
        parameters->fullScreenRefreshRateInHz = mode.refreshRate;
        parameters->fullScreenPresentationInterval = 0;
    }
    // The device makes this depth buffer itself and makes it again at a Reset, so it is not among
    // the resources released here.
    parameters->enableAutoDepthStencil = 1;
    parameters->autoDepthStencilFormat = api::kFormatD16;
    // CaptureBackBuffer locks the back buffer, which Direct3D 8 allows only when this flag was
    // given.
    parameters->flags = api::kPresentFlagLockableBackBuffer;
}

// Also reached with device_ null when a creation failed, so the release calls must cope with
// having no device. Resources and buffers go before the device that made them.
void D3d8RenderDevice::D3d8DestroyDevice() {
    subclassed_ = false;
    D3d8ReleaseResources(true);
    ReleaseRetainedBuffers();
    device_.reset();
}

void D3d8RenderDevice::D3d8ReleaseDevice() {
    D3d8DestroyDevice();
    D3d8UnloadRuntime(&direct3d_);
}

// The game's procedure is dropped before the window goes, so messages sent by its destruction no
// longer reach the game. A second call finds window_ null and skips the window.
void D3d8RenderDevice::Shutdown() {
    RenderDevice::Shutdown();
    application_ = nullptr;
    D3d8ReleaseDevice();
    if (window_ != nullptr) {
        D3d8DestroyWindow();
        window_ = nullptr;
    }
}

bool D3d8RenderDevice::SetDisplayMode(const DisplayMode* const mode) {
    // Copied before the base overwrites the mode. A width of zero stands for a window, which is
    // why the way back passes null in that case.
    const DisplayMode kept = displayMode_;
    D3d8ReleaseDevice();
    RenderDevice::SetDisplayMode(mode);
    const bool switched = D3d8CreateDevice(hardwareVertexProcessing_);
    if (!switched) {
        RenderDevice::SetDisplayMode(kept.width != 0 ? &kept : nullptr);
        D3d8CreateDevice(hardwareVertexProcessing_);
    }
    // Tells whether the new mode was taken: false is returned even when the old mode has been set
    // up again.
    return switched;
}

void D3d8RenderDevice::SetTextureQuality(const int levelsToSkip) {
    RenderDevice::SetTextureQuality(levelsToSkip);
    // Textures already on the device were built with the former number of skipped levels, so they
    // cannot stay.
    D3d8ReleaseAllTextures();
}

void D3d8RenderDevice::SetTextureDepthOption(const int option) {
    RenderDevice::SetTextureDepthOption(option);
    D3d8ReleaseAllTextures();
}

void D3d8RenderDevice::SetGamma(const float gamma, const bool force) {
    // A change from 1.0 to 1.005 is ignored unless forced.
    if (std::fabs(gamma_ - gamma) < kGammaTolerance && !force) return;
    RenderDevice::SetGamma(gamma, force);
    // The random part is at most 32767 x 1e-7, about 0.0033, so it stays below the tolerance
    // above. It goes into the ramp sent, not into the stored gamma.
    SendGammaRamp(gamma_ + static_cast<float>(CRandomIntInRange(0, 0x7FFF)) * kGammaDither);
}

// Does nothing in a window, without a device, or where the caps lack full-screen gamma.
void D3d8RenderDevice::SendGammaRamp(const float exponent) {
    if (IsWindowed() || device_ == nullptr || (deviceCaps_.caps2 & api::kCaps2FullScreenGamma) == 0) return;
    api::GammaRamp ramp;
    for (int i = 0; i < api::kGammaEntries; ++i) {
        // Entry i is (i / 255) to the power of the exponent, on a 16-bit scale. With exponent 2,
        // entry 128 comes to about 16512; with exponent 1 the ramp is a straight line.
        const float value = std::pow(static_cast<float>(i) * kRampStep, exponent) * kRampScale;
        // Clamped before the cast, since converting an out-of-range float to an integer is
        // undefined. A negative exponent makes entry 0 infinite, which becomes 65535.
        const auto word = static_cast<std::uint16_t>(std::clamp(value, 0.0f, kRampScale));
        const auto at = static_cast<std::size_t>(i);
        ramp.red[at] = ramp.green[at] = ramp.blue[at] = word;
    }
    device_->SetGammaRamp(api::kGammaNoCalibration, ramp);
}

// The order is top, left, bottom, right, so the height is at index 2 and the width at index 3.
void D3d8RenderDevice::GetClientRect(float rect[4]) const {
    if (IsWindowed()) {
        std::copy(clientRect_.begin(), clientRect_.end(), rect);
        return;
    }
    rect[0] = rect[1] = 0.0f;
    rect[2] = static_cast<float>(displayMode_.height);
    rect[3] = static_cast<float>(displayMode_.width);
}

void D3d8RenderDevice::GetClientScreenRect(float rect[4]) const {
    if (!IsWindowed()) return GetClientRect(rect);
    app::WindowRect client;
    if (window_ == nullptr || !Windows().GetClientRect(window_, &client)) {
        std::fill(rect, rect + 4, 0.0f);
        return;
    }
    // The corners (0, 0) and (right, bottom) of the client area, on the screen.
    rect[0] = static_cast<float>(client.top);
    rect[1] = static_cast<float>(client.left);
    // The origin comes from the window system, but the extent comes from the last size message,
    // the same one that TargetWidth and TargetHeight use.
    rect[2] = static_cast<float>(client.top + static_cast<int>(clientRect_[2]));
    rect[3] = static_cast<float>(client.left + static_cast<int>(clientRect_[3]));
}

float D3d8RenderDevice::TargetWidth() const {
    return IsWindowed() ? clientRect_[3] : static_cast<float>(displayMode_.width);
}

float D3d8RenderDevice::TargetHeight() const {
    return IsWindowed() ? clientRect_[2] : static_cast<float>(displayMode_.height);
}

// Gives 1 when the frame can be drawn and 0 when it must be left out. A window with an empty
// client area, as when minimised, gives 0 before sizeChanged_ is cleared, so the pending Reset
// waits until there is an area again.
int D3d8RenderDevice::BeginFrame() {
    if (device_ == nullptr) return 0;
    const api::Result status = device_->TestCooperativeLevel();
    if (IsWindowed()) {
        app::WindowRect client;
        const bool known = window_ != nullptr && Windows().GetClientRect(window_, &client);
        if (!known || client.right - client.left == 0 || client.bottom - client.top == 0 ||
            status == api::kErrDeviceLost)
            return 0;
        if (status == api::kOk && !sizeChanged_) return 1;
        sizeChanged_ = false;
        return ResetDevice() ? 1 : 0;
    }
    if (status == api::kOk) {
        // The window lost the foreground: it goes back on top.
        if (focusState_ == kFocusKilled) Windows().RaiseWindow(window_);
        return 1;
    }
    // A lost full-screen device gives 0 frame after frame until its status turns to "not reset";
    // only then can a Reset succeed.
    if (status == api::kErrDeviceNotReset) return ResetDevice() ? 1 : 0;
    return 0;
}

bool D3d8RenderDevice::ResetDevice() {
    // Direct3D 8 refuses a Reset while resources in its default memory pool are alive, so these go
    // first. A Reset also loses the device's states, hence the restore after success.
    D3d8ReleaseResources(false);
    ReleaseRetainedBuffers();
    api::PresentParameters parameters;
    D3d8BuildPresentParameters(&parameters);
    if (device_->Reset(parameters) != api::kOk) return false;
    D3d8RestoreDeviceState();
    return true;
}

void D3d8RenderDevice::ClearTarget(const bool color, const bool depth) {
    RenderDevice::ClearTarget(color, depth);
    if (device_ == nullptr) return;
    const std::uint32_t flags = (color ? api::kClearTarget : 0) | (depth ? api::kClearZBuffer : 0);
    device_->Clear(flags, backgroundColor_, 1.0f, 0);
}

void D3d8RenderDevice::D3d8ClearAndBeginScene() {
    // A copy, because the next call overwrites viewport_. Clear touches just the current viewport,
    // so the whole target is set for it and the kept one is put back afterwards.
    const DeviceViewport kept = viewport_;
    SetViewport(DeviceViewport{});
    std::uint32_t color = backgroundColor_;
    if (!IsRenderFlagSet(kRenderFlagNormalView)) {
        // On the first such frame t is 0, each sine is 0 and each channel is 127.5 cut to 127: a
        // mid grey. The three frequencies then drive the channels apart.
        const float t = static_cast<float>(clearCycle_) * kCycleRate;
        ++clearCycle_;
        std::uint32_t channels[3];
        for (int i = 0; i < 3; ++i)
            channels[i] = static_cast<std::uint32_t>((std::sin(t * kCycleFrequencies[i]) + 1.0f) * kCycleAmplitude);
        color = 0xFF000000u | std::min(channels[0], 255u) << 16 | std::min(channels[1], 255u) << 8 |
                std::min(channels[2], 255u);
    }
    device_->Clear(api::kClearTarget | api::kClearZBuffer, color, 1.0f, 0);
    SetViewport(kept);
    device_->BeginScene();
}

// Locking the back buffer makes the processor wait until the drawing into it is done, which is
// what a call without keepPixels is for. If a step fails, the former screenshot stays as it was.
void D3d8RenderDevice::CaptureBackBuffer(const bool keepPixels) {
    std::unique_ptr<api::Surface> surface;
    if (device_->GetBackBuffer(0, api::kBackBufferTypeMono, &surface) != api::kOk || surface == nullptr) return;
    const api::SurfaceDesc desc = surface->GetDesc();
    api::LockedRect locked;
    if (surface->LockRect(&locked, api::kLockReadOnly | api::kLockNoSysLock) != api::kOk) return;
    if (keepPixels) {
        screenshot_.width = static_cast<int>(desc.width);
        screenshot_.height = static_cast<int>(desc.height);
        screenshot_.pixels =
            ConvertBackBuffer(desc.format, screenshot_.width, screenshot_.height, locked.pitch, locked.bits);
    }
    surface->UnlockRect();
}

void D3d8RenderDevice::PresentFrame(const int finish) {
    // Copied before the base call, which may change the request.
    const bool requested = screenshotRequested_;
    RenderDevice::PresentFrame(finish);
    if (device_ == nullptr) return;
    device_->EndScene();
    // Has to come after EndScene and before Present: with the discard swap effect the back
    // buffer's contents are undefined once it has been presented.
    if (finish != 0 || requested) CaptureBackBuffer(requested);
    device_->Present();
    // Opens the next scene at once, so the draws that follow are already inside it; the next
    // PresentFrame ends it. A lost device is noticed by the status check in BeginFrame, not here.
    D3d8ClearAndBeginScene();
}

void D3d8RenderDevice::SetViewport(const DeviceViewport& viewport) {
    RenderDevice::SetViewport(viewport);
    // The base keeps the fractions and only the device gets pixels, so the kept viewport can be
    // sent again for a target of another size.
    if (device_ != nullptr) device_->SetViewport(ConvertViewport(viewport, TargetWidth(), TargetHeight()));
}

void D3d8RenderDevice::SetProjectionMatrix(const Matrix4& matrix) {
    // Compared with the kept matrix in its unconverted form, and before the base call replaces it;
    // afterwards the two would match and nothing would be sent.
    if (Matrix4::Equals(matrix, projection_)) return;
    RenderDevice::SetProjectionMatrix(matrix);
    if (device_ == nullptr) return;
    device_->SetTransform(api::kTransformProjection,
                          ToApi(ConvertProjection(matrix, IsRenderFlagSet(kRenderFlagNormalView))));
}

void D3d8RenderDevice::SetViewMatrix(const Matrix4& matrix) {
    if (Matrix4::Equals(matrix, view_)) return;
    RenderDevice::SetViewMatrix(matrix);
    if (device_ != nullptr) device_->SetTransform(api::kTransformView, ToApi(matrix));
}

void D3d8RenderDevice::SetWorldMatrix(const Matrix4& matrix) {
    RenderDevice::SetWorldMatrix(matrix);
    if (device_ != nullptr) device_->SetTransform(api::kTransformWorld, ToApi(matrix));
}

void D3d8RenderDevice::SetTextureMatrix(const int stage, const Matrix4& matrix) {
    RenderDevice::SetTextureMatrix(stage, matrix);
    if (device_ == nullptr || stage < 0 || stage >= kTextureStageCount) return;
    // The texture transforms are numbered in a row, so the stage is added to the first. The range
    // check above keeps a bad stage from naming some other transform.
    device_->SetTransform(api::kTransformTexture0 + static_cast<std::uint32_t>(stage), ConvertTextureMatrix(matrix));
}

std::intptr_t D3d8RenderDevice::D3d8WindowProc(const app::WindowHandle window, const std::uint32_t message,
                                               const std::uintptr_t wParam, const std::intptr_t lParam) {
    if (message == app::kWindowCreate) {
        // Messages that come before this one find no user data and go to the default procedure.
        Windows().SetWindowUserData(window, reinterpret_cast<void*>(lParam));
        return 0;
    }
    auto* const device = static_cast<D3d8RenderDevice*>(Windows().GetWindowUserData(window));
    if (device == nullptr) return app::DefaultWindowProcedure(window, message, wParam, lParam);
    if (device->subclassed_) return device->D3d8SubclassProc(window, message, wParam, lParam);
    return device->HandleMessage(window, message, wParam, lParam);
}

// Keeps track of focus, then passes every message on to HandleMessage, so nothing is swallowed
// here.
std::intptr_t D3d8RenderDevice::D3d8SubclassProc(const app::WindowHandle window, const std::uint32_t message,
                                                 const std::uintptr_t wParam, const std::intptr_t lParam) {
    if (message == app::kWindowSetFocus) focusState_ = kFocusSet;
    if (message == app::kWindowKillFocus) focusState_ = kFocusKilled;
    if (message == app::kWindowKeyUp && wParam == kTabKey) {
        if (focusState_ == kFocusSet) {
            // Switching away: the desktop gets a neutral ramp; the stored gamma stays.
            SendGammaRamp(1.0f);
            platform::objects::LibraryEvent notice(kDeviceSwitchedAwayEvent);
            platform::objects::PostLibraryEvent(notice);
        }
        // Moves the state away from "focus set", so a second release without a new focus message
        // sends no second notice. It also replaces "focus killed", the state in which BeginFrame
        // would raise the full-screen window again.
        focusState_ = kFocusTabbedAway;
    }
    return HandleMessage(window, message, wParam, lParam);
}

std::intptr_t D3d8RenderDevice::HandleMessage(const app::WindowHandle window, const std::uint32_t message,
                                              const std::uintptr_t wParam, const std::intptr_t lParam) {
    switch (message) {
        case app::kWindowEraseBackground:
        case app::kWindowPaint:
            return 0;
        case app::kWindowDestroy:
            Windows().ShowWindow(window, app::WindowShow::kHidden);
            break;
        case app::kWindowSize:
            // Stored as top, left, bottom, right, so the height comes before the width.
            clientRect_ = {0.0f, 0.0f, static_cast<float>(app::SizeParamHeight(lParam)),
                           static_cast<float>(app::SizeParamWidth(lParam))};
            // Only noted here: the Reset itself waits for the next windowed BeginFrame, so several
            // size messages between two frames cost one Reset.
            sizeChanged_ = true;
            break;
        case app::kWindowSysCommand:
            // The screen saver and the monitor's power-down are refused while the game runs.
            if (wParam == app::kSysCommandScreenSave || wParam == app::kSysCommandMonitorPower) return 0;
            break;
        default:
            break;
    }
    // Messages that left the switch by a break, size and destroy among them, still reach the game
    // or the default procedure; those answered with 0 above do not.
    if (application_ != nullptr) return application_(window, message, wParam, lParam);
    return app::DefaultWindowProcedure(window, message, wParam, lParam);
}

}  // namespace tessera::d3d8
