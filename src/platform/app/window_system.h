#pragma once
// The window system: top-level windows and their messages, display modes, gamma ramps, cursor
// clipping and OpenGL contexts. Two implementations: SDL where a display exists, and a headless
// one (no screen; OpenGL off-screen through EGL when the system can) that also records what it
// was asked, for tests. The first use picks one; tests install their own.

#include <cstdint>
#include <memory>
#include <string>

#include "platform/app/window_geometry.h"
#include "platform/app/windows.h"

namespace tessera::platform::app {

enum class WindowShow { kHidden, kNormal, kMaximized, kMinimized };

struct WindowCreateInfo {
    // A borderless window for a full-screen mode; otherwise a framed, resizable one.
    bool popup = false;
    // Client size in pixels; 0 takes the default size.
    int width = 0;
    int height = 0;
    const char* title = "";
    // Receives every message of the window, kWindowCreate (with creationParameter) first.
    WindowProcedure procedure = nullptr;
    void* creationParameter = nullptr;
};

// One mode of a display's own enumeration.
struct DisplaySettings {
    int width = 0;
    int height = 0;
    int bitsPerPixel = 0;
    int refreshHz = 0;
    bool operator==(const DisplaySettings&) const = default;
};

inline constexpr int kGammaRampSize = 3 * 256;
// Default client size of a window created without one.
inline constexpr int kDefaultWindowWidth = 800;
inline constexpr int kDefaultWindowHeight = 600;

using GlContextHandle = void*;

class WindowSystem {
  public:
    virtual ~WindowSystem() = default;
    // "sdl" or "headless".
    virtual const char* Name() const = 0;
    // True when windows appear on a screen.
    virtual bool HasDisplay() const = 0;
    virtual bool CanCreateGlContexts() const = 0;

    // Null on failure. The procedure receives kWindowCreate, then kWindowSize, before this returns.
    virtual WindowHandle CreateWindow(const WindowCreateInfo& info) = 0;
    // Sends kWindowDestroy to the procedure first.
    virtual void DestroyWindow(WindowHandle window) = 0;
    virtual void ShowWindow(WindowHandle window, WindowShow show) = 0;
    // Brings the window to the front and gives it the input focus.
    virtual void RaiseWindow(WindowHandle window) = 0;
    // Moves and sizes the window (client size); sends kWindowSize when the size changes.
    virtual void SetWindowBounds(WindowHandle window, int left, int top, int width, int height) = 0;
    // The client area in screen pixels; false for an unknown window.
    virtual bool GetClientRect(WindowHandle window, WindowRect* rect) = 0;
    virtual void SetWindowUserData(WindowHandle window, void* data) = 0;
    virtual void* GetWindowUserData(WindowHandle window) = 0;
    // Delivers the pending events of every window to its procedure.
    virtual void PumpMessages() = 0;

    // False when the display does not exist.
    virtual bool HasDisplayDevice(int display) = 0;
    // Mode `modeNumber` of the display's enumeration; false past its end.
    virtual bool GetDisplaySettings(int display, int modeNumber, DisplaySettings* settings) = 0;
    virtual int GetDesktopBitsPerPixel() = 0;
    // Switches the display to the mode for the window; modeNumber -1 restores the desktop mode.
    virtual bool ChangeDisplaySettings(WindowHandle window, int display, int modeNumber) = 0;
    // Three ramps of 256 (red, green, blue).
    virtual bool GetGammaRamp(WindowHandle window, std::uint16_t* ramp) = 0;
    virtual bool SetGammaRamp(WindowHandle window, const std::uint16_t* ramp) = 0;
    // Keeps the cursor inside the rectangle (screen pixels); null releases it.
    virtual bool ClipCursor(WindowHandle window, const WindowRect* rect) = 0;
    virtual bool GetCursorPosition(ScreenPoint* point) = 0;
    virtual bool SetCursorPosition(const ScreenPoint& point) = 0;

    // A double-buffered RGBA context for the window; null on failure.
    virtual GlContextHandle CreateGlContext(WindowHandle window, int colorBits, int depthBits) = 0;
    // A null context makes none current.
    virtual bool MakeGlContextCurrent(WindowHandle window, GlContextHandle context) = 0;
    virtual void DeleteGlContext(GlContextHandle context) = 0;
    virtual void SwapGlBuffers(WindowHandle window) = 0;
    // An entry point of the current context's OpenGL; null when unknown.
    virtual void* GetGlProcAddress(const char* name) = 0;

    // Shows a picture of RGBA pixels (top row first) over the window's client area, for a window
    // that draws without a device (the movie window); false when the window cannot show it.
    virtual bool PresentPixels(WindowHandle window, const std::uint8_t* rgba, int width, int height);
    // Shows or hides the mouse cursor over the program's windows.
    virtual void SetCursorVisible(bool visible);
};

// The window system of the process, picked on first use: SDL when a display can be opened, else
// the headless one (with off-screen OpenGL when EGL works). The choice is logged once.
WindowSystem& GetWindowSystem();
// Installs a window system (tests); null forgets it, so the next use picks again.
void SetWindowSystem(std::unique_ptr<WindowSystem> system);
void ResetWindowSystem();
// Delivers pending window messages when a window system is in use; picks none.
void PumpWindowMessagesIfAny();

// What a procedure does with a message it does not handle: nothing, answering 0.
std::intptr_t DefaultWindowProcedure(WindowHandle window, std::uint32_t message, std::uintptr_t wParam,
                                     std::intptr_t lParam);

}  // namespace tessera::platform::app
