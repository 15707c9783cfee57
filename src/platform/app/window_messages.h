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
    // wParam: the key (kKeyPrintScreen or the window system's own key code); lParam: the
    // interface's key code (MakeKeyParam), 0 when the key has none.
    kWindowKeyDown = 10,
    kWindowKeyUp = 11,
    // wParam: the button (low 8 bits) and the buttons held after the event (next 8 bits),
    // MakeButtonParam; lParam: the point as fractions of the client area (MakePointParam).
    kWindowMouseMove = 12,
    kWindowMouseDown = 13,
    kWindowMouseUp = 14,
    // wParam: the wheel's movement, 120 per step, positive away from the user; lParam as above.
    kWindowMouseWheel = 15,
    // wParam: a typed character.
    kWindowCharacter = 16,
    // The key press of kWindowKeyDown repeated by the keyboard.
    kWindowKeyRepeat = 17,
};

// System commands of kWindowSysCommand.
inline constexpr std::uintptr_t kSysCommandScreenSave = 1;
inline constexpr std::uintptr_t kSysCommandMonitorPower = 2;

// Keys the program reacts to by name; every other key keeps the window system's code with this
// bit set, so the two never collide.
inline constexpr std::uintptr_t kKeyPrintScreen = 1;
inline constexpr std::uintptr_t kKeySystemCodeBit = std::uintptr_t{1} << 31;

constexpr std::intptr_t MakeKeyParam(const std::uint32_t interfaceKey) {
    return static_cast<std::intptr_t>(interfaceKey) + 1;
}
// -1 when the key has no interface code.
constexpr std::int64_t KeyParamCode(const std::intptr_t lParam) {
    return static_cast<std::int64_t>(lParam) - 1;
}

constexpr std::uintptr_t MakeButtonParam(const std::uint32_t button, const std::uint32_t held) {
    return (button & 0xFFu) | (held & 0xFFu) << 8;
}
constexpr std::uint32_t ButtonParamButton(const std::uintptr_t wParam) {
    return static_cast<std::uint32_t>(wParam & 0xFFu);
}
constexpr std::uint32_t ButtonParamHeld(const std::uintptr_t wParam) {
    return static_cast<std::uint32_t>((wParam >> 8) & 0xFFu);
}

// x from the left and y from the top, each 0 to 1 in steps of 1/65535.
inline std::intptr_t MakePointParam(const float x, const float y) {
    const auto step = [](const float value) {
        const float clamped = value < 0.0f ? 0.0f : (value > 1.0f ? 1.0f : value);
        return static_cast<std::uint32_t>(clamped * 65535.0f + 0.5f);
    };
    return static_cast<std::intptr_t>(step(y) << 16 | step(x));
}
constexpr float PointParamX(const std::intptr_t lParam) {
    return static_cast<float>(static_cast<std::uint32_t>(lParam) & 0xFFFFu) / 65535.0f;
}
constexpr float PointParamY(const std::intptr_t lParam) {
    return static_cast<float>((static_cast<std::uint32_t>(lParam) >> 16) & 0xFFFFu) / 65535.0f;
}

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
