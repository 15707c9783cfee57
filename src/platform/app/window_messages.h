#pragma once
// The messages a window procedure receives. The window systems turn their own events into these,
// so the procedures that react to them can be driven by tests without a display.

#include <cstdint>

namespace tessera::platform::app {

enum WindowMessage : std::uint32_t {
    // lParam: the creation parameter given to CreateWindow.
    kWindowCreate = 1,
    kWindowDestroy = 2,
    // lParam: width in the low 16 bits, height in the next 16 (MakeSizeParam).
    kWindowSize = 3,
    kWindowSetFocus = 4,
    kWindowKillFocus = 5,
    kWindowPaint = 6,
    kWindowEraseBackground = 7,
    // wParam: one of the system commands below.
    kWindowSysCommand = 8,
    // The user asks to close the window (its close button, the desktop's quit).
    kWindowClose = 9,
    // wParam: the key (kKeyPrintScreen or the window system's own key code).
    kWindowKeyDown = 10,
    kWindowKeyUp = 11,
};

// System commands of kWindowSysCommand.
inline constexpr std::uintptr_t kSysCommandScreenSave = 1;
inline constexpr std::uintptr_t kSysCommandMonitorPower = 2;

// Keys the program reacts to by name; every other key keeps the window system's code with this
// bit set, so the two never collide.
inline constexpr std::uintptr_t kKeyPrintScreen = 1;
inline constexpr std::uintptr_t kKeySystemCodeBit = std::uintptr_t{1} << 31;

constexpr std::intptr_t MakeSizeParam(const int width, const int height) {
    return static_cast<std::intptr_t>((static_cast<std::uint32_t>(height) & 0xFFFFu) << 16 |
                                      (static_cast<std::uint32_t>(width) & 0xFFFFu));
}
constexpr int SizeParamWidth(const std::intptr_t lParam) {
    return static_cast<int>(static_cast<std::uint32_t>(lParam) & 0xFFFFu);
}
constexpr int SizeParamHeight(const std::intptr_t lParam) {
    return static_cast<int>((static_cast<std::uint32_t>(lParam) >> 16) & 0xFFFFu);
}

}  // namespace tessera::platform::app
