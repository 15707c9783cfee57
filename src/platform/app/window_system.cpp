/*
 * Holds the one window system of the process in a static slot and fills it on first use: SDL if it
 * opens, else a headless one, with OpenGL when EGL is available. Whenever the slot is empty the
 * next GetWindowSystem picks again. There is no lock around the slot.
 */
#include "platform/app/window_system.h"

#include "platform/app/egl_offscreen.h"
#include "platform/app/headless_window_system.h"
#include "platform/app/sdl_window_system.h"
#include "platform/support/debug_log.h"

namespace tessera::platform::app {

// Default for a window system that cannot show pixels; false tells the caller that nothing was
// drawn.
bool WindowSystem::PresentPixels(WindowHandle, const std::uint8_t*, int, int) {
    return false;
}

void WindowSystem::SetCursorVisible(bool) {}
namespace {

using support::DebugLog;
using support::LogLevel;

std::unique_ptr<WindowSystem>& Current() {
    static std::unique_ptr<WindowSystem> system;
    return system;
}

std::unique_ptr<WindowSystem> PickWindowSystem() {
    if (std::unique_ptr<WindowSystem> sdl = OpenSdlWindowSystem()) return sdl;
    std::string why;
    if (EglAvailable(&why)) {
        DebugLog(LogLevel::kInfo, "no display: running headless, drawing off-screen");
        return std::make_unique<HeadlessWindowSystem>(HeadlessOptions{.openGl = true});
    }
    DebugLog(LogLevel::kInfo, "no display and no off-screen drawing (%s): running headless", why.c_str());
    return std::make_unique<HeadlessWindowSystem>();
}

}  // namespace

WindowSystem& GetWindowSystem() {
    std::unique_ptr<WindowSystem>& system = Current();
    if (!system) system = PickWindowSystem();
    return *system;
}

void SetWindowSystem(std::unique_ptr<WindowSystem> system) {
    // The assignment destroys the previous system, so references from an earlier GetWindowSystem
    // end here.
    Current() = std::move(system);
}

void ResetWindowSystem() {
    Current().reset();
}

void PumpWindowMessagesIfAny() {
    // Looks at the slot directly, because GetWindowSystem would open a window system just to find
    // no messages.
    if (Current()) Current()->PumpMessages();
}

std::intptr_t DefaultWindowProcedure(WindowHandle /*window*/, std::uint32_t /*message*/,
                                     std::uintptr_t /*wParam*/, std::intptr_t /*lParam*/) {
    return 0;
}

}  // namespace tessera::platform::app
