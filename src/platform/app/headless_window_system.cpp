/*
 * Plays the part of a window system in memory: windows and contexts are map entries keyed by the
 * address of their own record, and requests change those records instead of a screen. Handles are
 * looked up rather than dereferenced, so an unknown one ends in an early return or a default
 * answer. Size changes reach the window's procedure at once through SendMessage, while posted
 * messages wait in queue_ for PumpMessages. A window and its context point at each other, and the
 * one that goes first clears the other's pointer. Nothing here locks, so callers must keep to one
 * thread at a time.
 */
#include "platform/app/headless_window_system.h"

#include <cstdio>

#include "platform/app/egl_offscreen.h"
#include "platform/app/window_messages.h"

namespace tessera::platform::app {

// Owned by windows_. Its address is the handle callers hold, and it stays put while the map
// changes because the map holds it through a unique_ptr.
struct HeadlessWindowSystem::Window {
    WindowProcedure procedure = nullptr;
    void* userData = nullptr;
    bool popup = false;
    WindowRect client;
    WindowShow show = WindowShow::kHidden;
    // The context whose pbuffer follows this window's size.
    Context* context = nullptr;
};

// Owned by contexts_, but target is a raw pointer that needs an explicit DestroyEglTarget. The
// window pointer turns null when the window is destroyed first.
struct HeadlessWindowSystem::Context {
    EglTarget* target = nullptr;
    Window* window = nullptr;
};

namespace {

const char* ShowName(const WindowShow show) {
    switch (show) {
        case WindowShow::kHidden:
            return "hidden";
        case WindowShow::kNormal:
            return "normal";
        case WindowShow::kMaximized:
            return "maximized";
        case WindowShow::kMinimized:
            return "minimized";
    }
    return "?";
}

// Cuts the text to 159 characters and a terminator. The values go to snprintf unchecked, so each
// must match its format specifier; a std::string for %s would not do.
std::string Format(const char* format, auto... values) {
    char text[160];
    std::snprintf(text, sizeof text, format, values...);
    return text;
}

// A desktop-like ramp: linear from 0 to 65535.
std::vector<std::uint16_t> LinearRamp() {
    std::vector<std::uint16_t> ramp(kGammaRampSize);
    // The factor 257 spreads 8 bits over 16: entry 128 holds 32896 and entry 255 holds 255 * 257 =
    // 65535. The remainder starts the ramp again at 0 with entry 256.
    for (int i = 0; i < kGammaRampSize; ++i) ramp[i] = static_cast<std::uint16_t>((i % 256) * 257);
    return ramp;
}

}  // namespace

HeadlessWindowSystem::HeadlessWindowSystem(HeadlessOptions options)
    : options_(std::move(options)), gamma_(LinearRamp()) {}

HeadlessWindowSystem::~HeadlessWindowSystem() {
    // Contexts nobody deleted are still in the map, and their targets must be destroyed by hand.
    // Windows get no kWindowDestroy on this path; their records go with the map.
    for (auto& [handle, context] : contexts_) DestroyEglTarget(context->target);
}

bool HeadlessWindowSystem::CanCreateGlContexts() const {
    return options_.openGl && EglAvailable();
}

HeadlessWindowSystem::Window* HeadlessWindowSystem::Find(const WindowHandle window) const {
    const auto found = windows_.find(window);
    return found != windows_.end() ? found->second.get() : nullptr;
}

WindowHandle HeadlessWindowSystem::CreateWindow(const WindowCreateInfo& info) {
    auto window = std::make_unique<Window>();
    window->procedure = info.procedure;
    window->popup = info.popup;
    // Zero or negative sizes take the default, each side on its own: 0 by 300 gives the default
    // width and a height of 300.
    const int width = info.width > 0 ? info.width : kDefaultWindowWidth;
    const int height = info.height > 0 ? info.height : kDefaultWindowHeight;
    const ScreenPoint origin =
        info.popup ? ScreenPoint{options_.desktop.left, options_.desktop.top} : options_.windowOrigin;
    window->client = WindowRect{origin.x, origin.y, origin.x + width, origin.y + height};
    // The handle is taken before the move empties the pointer, and the window is registered before
    // the first message, since SendMessage finds the procedure through windows_.
    const WindowHandle handle = window.get();
    windows_.emplace(handle, std::move(window));
    Record(Format("CreateWindow(%s, %d, %d)", info.popup ? "popup" : "framed", width, height));
    SendMessage(handle, kWindowCreate, 0, reinterpret_cast<std::intptr_t>(info.creationParameter));
    SendMessage(handle, kWindowSize, 0, MakeSizeParam(width, height));
    return handle;
}

void HeadlessWindowSystem::DestroyWindow(const WindowHandle window) {
    Window* const found = Find(window);
    if (found == nullptr) return;
    Record("DestroyWindow");
    // The procedure is told while the window can still be found, so it can read its user data one
    // last time.
    SendMessage(window, kWindowDestroy);
    if (found->context != nullptr) found->context->window = nullptr;
    // Messages still queued are dropped, because a later window could be allocated at the same
    // address and would receive them.
    std::erase_if(queue_, [window](const Message& m) { return m.window == window; });
    windows_.erase(window);
}

void HeadlessWindowSystem::ShowWindow(const WindowHandle window, const WindowShow show) {
    Window* const found = Find(window);
    if (found == nullptr) return;
    Record(Format("ShowWindow(%s)", ShowName(show)));
    found->show = show;
}

void HeadlessWindowSystem::RaiseWindow(const WindowHandle window) {
    if (Find(window) != nullptr) Record("RaiseWindow");
}

void HeadlessWindowSystem::SetWindowBounds(const WindowHandle window, const int left, const int top,
                                           const int width, const int height) {
    Window* const found = Find(window);
    if (found == nullptr) return;
    Record(Format("SetWindowBounds(%d, %d, %d, %d)", left, top, width, height));
    // Compared before the rectangle is replaced. Moving an 800 by 600 window from (100, 100) to
    // (0, 0) stores the new place and stops there, with no message.
    const bool resized = found->client.Width() != width || found->client.Height() != height;
    found->client = WindowRect{left, top, left + width, top + height};
    if (!resized) return;
    // The pbuffer is resized first, so a procedure that draws on kWindowSize already has a target
    // of the new size.
    if (found->context != nullptr) ResizeEglTarget(found->context->target, width, height);
    SendMessage(window, kWindowSize, 0, MakeSizeParam(width, height));
}

bool HeadlessWindowSystem::GetClientRect(const WindowHandle window, WindowRect* const rect) {
    const Window* const found = Find(window);
    if (found == nullptr || rect == nullptr) return false;
    *rect = found->client;
    return true;
}

void HeadlessWindowSystem::SetWindowUserData(const WindowHandle window, void* const data) {
    if (Window* const found = Find(window)) found->userData = data;
}

void* HeadlessWindowSystem::GetWindowUserData(const WindowHandle window) {
    const Window* const found = Find(window);
    return found != nullptr ? found->userData : nullptr;
}

void HeadlessWindowSystem::PostMessage(const WindowHandle window, const std::uint32_t message,
                                       const std::uintptr_t wParam, const std::intptr_t lParam) {
    // The handle is not checked here; for an unknown window the message is dropped at delivery,
    // where SendMessage answers 0.
    queue_.push_back(Message{window, message, wParam, lParam});
}

std::intptr_t HeadlessWindowSystem::SendMessage(const WindowHandle window, const std::uint32_t message,
                                                const std::uintptr_t wParam, const std::intptr_t lParam) {
    const Window* const found = Find(window);
    if (found == nullptr || found->procedure == nullptr) return 0;
    return found->procedure(window, message, wParam, lParam);
}

void HeadlessWindowSystem::PumpMessages() {
    // Messages posted while delivering wait for the next pump, as a real queue's would.
    std::deque<Message> pending;
    pending.swap(queue_);
    // Each delivery looks the window up again, so a message to a window destroyed earlier in the
    // same round goes nowhere. DestroyWindow cannot remove it, as pending is local.
    for (const Message& m : pending) SendMessage(m.window, m.message, m.wParam, m.lParam);
}

WindowShow HeadlessWindowSystem::GetShowState(const WindowHandle window) const {
    const Window* const found = Find(window);
    return found != nullptr ? found->show : WindowShow::kHidden;
}

bool HeadlessWindowSystem::HasDisplayDevice(const int display) {
    return display == 0 && options_.hasDisplayDevice;
}

bool HeadlessWindowSystem::GetDisplaySettings(const int display, const int modeNumber,
                                              DisplaySettings* const settings) {
    // Callers can count modeNumber up from 0 until this gives false: with the three default modes,
    // 0 to 2 succeed and 3 ends the walk. On failure settings stays untouched.
    if (!HasDisplayDevice(display) || modeNumber < 0 ||
        modeNumber >= static_cast<int>(options_.modes.size()) || settings == nullptr) {
        return false;
    }
    *settings = options_.modes[static_cast<std::size_t>(modeNumber)];
    return true;
}

bool HeadlessWindowSystem::ChangeDisplaySettings(WindowHandle /*window*/, const int display,
                                                 const int modeNumber) {
    // Recorded before the check, so a refused request shows up in Calls() too.
    Record(Format("ChangeDisplaySettings(%d, %d)", display, modeNumber));
    // A negative number stands for the desktop's mode and needs no table entry. A number outside
    // the table returns early and leaves currentMode_ as it was.
    if (modeNumber >= 0) {
        DisplaySettings settings;
        if (!GetDisplaySettings(display, modeNumber, &settings)) return false;
    }
    currentMode_ = modeNumber;
    return true;
}

bool HeadlessWindowSystem::GetGammaRamp(WindowHandle /*window*/, std::uint16_t* const ramp) {
    if (ramp == nullptr) return false;
    // Writes the whole ramp, so the caller's array must hold kGammaRampSize values.
    std::copy(gamma_.begin(), gamma_.end(), ramp);
    return true;
}

bool HeadlessWindowSystem::SetGammaRamp(WindowHandle /*window*/, const std::uint16_t* const ramp) {
    if (ramp == nullptr) return false;
    Record("SetGammaRamp");
    gamma_.assign(ramp, ramp + kGammaRampSize);
    return true;
}

bool HeadlessWindowSystem::ClipCursor(WindowHandle /*window*/, const WindowRect* const rect) {
    if (rect == nullptr) {
        Record("ClipCursor(none)");
        clipped_ = false;
        return true;
    }
    Record(Format("ClipCursor(%d, %d, %d, %d)", rect->left, rect->top, rect->right, rect->bottom));
    // A refused clip leaves the earlier one in force.
    if (options_.clipCursorFails) return false;
    clipped_ = true;
    clip_ = *rect;
    return true;
}

bool HeadlessWindowSystem::GetCursorPosition(ScreenPoint* const point) {
    if (point == nullptr) return false;
    *point = cursor_;
    return true;
}

bool HeadlessWindowSystem::SetCursorPosition(const ScreenPoint& point) {
    Record(Format("SetCursorPosition(%d, %d)", point.x, point.y));
    // Stored as given, even when the point lies outside the current clip rectangle.
    cursor_ = point;
    return true;
}

GlContextHandle HeadlessWindowSystem::CreateGlContext(const WindowHandle window, const int colorBits,
                                                      const int depthBits) {
    Window* const found = Find(window);
    Record(Format("CreateGlContext(%d, %d)", colorBits, depthBits));
    if (found == nullptr || !options_.openGl) return nullptr;
    EglTarget* const target =
        CreateEglTarget(found->client.Width(), found->client.Height(), colorBits, depthBits);
    if (target == nullptr) return nullptr;
    auto context = std::make_unique<Context>();
    context->target = target;
    context->window = found;
    found->context = context.get();
    const GlContextHandle handle = context.get();
    contexts_.emplace(handle, std::move(context));
    return handle;
}

bool HeadlessWindowSystem::MakeGlContextCurrent(const WindowHandle window, const GlContextHandle context) {
    if (context == nullptr) {
        Record("MakeGlContextCurrent(none)");
        if (options_.openGl) MakeEglTargetCurrent(nullptr);
        return true;
    }
    Record("MakeGlContextCurrent");
    const auto found = contexts_.find(context);
    // The window must exist, but the context alone decides the target; nothing requires it to be
    // the window the context was made for.
    if (found == contexts_.end() || Find(window) == nullptr) return false;
    return MakeEglTargetCurrent(found->second->target);
}

void HeadlessWindowSystem::DeleteGlContext(const GlContextHandle context) {
    const auto found = contexts_.find(context);
    if (found == contexts_.end()) return;
    Record("DeleteGlContext");
    // Unlinked before the target goes, so a later swap or resize of the window does not reach a
    // destroyed target.
    if (found->second->window != nullptr) found->second->window->context = nullptr;
    DestroyEglTarget(found->second->target);
    contexts_.erase(found);
}

void HeadlessWindowSystem::SwapGlBuffers(const WindowHandle window) {
    const Window* const found = Find(window);
    if (found != nullptr && found->context != nullptr) SwapEglTarget(found->context->target);
}

void* HeadlessWindowSystem::GetGlProcAddress(const char* const name) {
    return options_.openGl ? EglGetProcAddress(name) : nullptr;
}

bool HeadlessWindowSystem::PresentPixels(const WindowHandle window, const std::uint8_t* const rgba, const int width,
                                         const int height) {
    if (Find(window) == nullptr || rgba == nullptr || width <= 0 || height <= 0) return false;
    picture_.width = width;
    picture_.height = height;
    // Widening the width first makes the product a size_t, where int could overflow. A 2 by 2
    // picture copies 16 bytes, and the caller keeps its own buffer.
    picture_.rgba.assign(rgba, rgba + static_cast<std::size_t>(width) * height * 4);
    ++presented_;
    return true;
}

void HeadlessWindowSystem::SetCursorVisible(const bool visible) {
    Record(std::string("SetCursorVisible(") + (visible ? "1" : "0") + ")");
}

}  // namespace tessera::platform::app
