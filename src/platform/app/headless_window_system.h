#pragma once
// The window system without a screen. Windows are records with a size, a show state and a
// procedure; display modes come from a table; gamma ramps, display switches and cursor clips are
// kept but change nothing. With OpenGL enabled each window's context draws into an EGL pbuffer of
// the window's client size. Every request is recorded as one line of text, so tests can follow
// what a caller asked of the window system.

#include <deque>
#include <map>
#include <memory>
#include <string>
#include <vector>

#include "platform/app/window_system.h"

namespace tessera::platform::app {

struct EglTarget;

struct HeadlessOptions {
    // Off-screen OpenGL contexts through EGL (when the system has it).
    bool openGl = false;
    // The modes of display 0, in enumeration order.
    std::vector<DisplaySettings> modes = {{800, 600, 32, 60}, {1024, 768, 32, 60}, {640, 480, 32, 60}};
    bool hasDisplayDevice = true;
    int desktopBitsPerPixel = 32;
    // The desktop itself; a full-screen window sits at its origin.
    WindowRect desktop{0, 0, 1920, 1080};
    // Where a framed window's client area starts.
    ScreenPoint windowOrigin{100, 100};
    bool clipCursorFails = false;
};

class HeadlessWindowSystem : public WindowSystem {
  public:
    explicit HeadlessWindowSystem(HeadlessOptions options = {});
    ~HeadlessWindowSystem() override;

    const char* Name() const override { return "headless"; }
    bool HasDisplay() const override { return false; }
    bool CanCreateGlContexts() const override;

    WindowHandle CreateWindow(const WindowCreateInfo& info) override;
    void DestroyWindow(WindowHandle window) override;
    void ShowWindow(WindowHandle window, WindowShow show) override;
    void RaiseWindow(WindowHandle window) override;
    void SetWindowBounds(WindowHandle window, int left, int top, int width, int height) override;
    bool GetClientRect(WindowHandle window, WindowRect* rect) override;
    void SetWindowUserData(WindowHandle window, void* data) override;
    void* GetWindowUserData(WindowHandle window) override;
    void PumpMessages() override;

    bool HasDisplayDevice(int display) override;
    bool GetDisplaySettings(int display, int modeNumber, DisplaySettings* settings) override;
    int GetDesktopBitsPerPixel() override { return options_.desktopBitsPerPixel; }
    bool ChangeDisplaySettings(WindowHandle window, int display, int modeNumber) override;
    bool GetGammaRamp(WindowHandle window, std::uint16_t* ramp) override;
    bool SetGammaRamp(WindowHandle window, const std::uint16_t* ramp) override;
    bool ClipCursor(WindowHandle window, const WindowRect* rect) override;
    bool GetCursorPosition(ScreenPoint* point) override;
    bool SetCursorPosition(const ScreenPoint& point) override;

    GlContextHandle CreateGlContext(WindowHandle window, int colorBits, int depthBits) override;
    bool MakeGlContextCurrent(WindowHandle window, GlContextHandle context) override;
    void DeleteGlContext(GlContextHandle context) override;
    void SwapGlBuffers(WindowHandle window) override;
    void* GetGlProcAddress(const char* name) override;
    bool PresentPixels(WindowHandle window, const std::uint8_t* rgba, int width, int height) override;
    void SetCursorVisible(bool visible) override;

    // The last picture PresentPixels showed (RGBA, top row first) and how many it showed.
    struct Picture {
        int width = 0;
        int height = 0;
        std::vector<std::uint8_t> rgba;
    };
    const Picture& LastPresentedPicture() const { return picture_; }
    int PresentedPictureCount() const { return presented_; }

    // What was asked, one line a request ("ShowWindow(maximized)", "ClipCursor(2, 2, 1022, 766)").
    const std::vector<std::string>& Calls() const { return calls_; }
    void ClearCalls() { calls_.clear(); }
    // Queues a message for the window; PumpMessages delivers it.
    void PostMessage(WindowHandle window, std::uint32_t message, std::uintptr_t wParam = 0,
                     std::intptr_t lParam = 0);
    // Sends a message to the window's procedure at once; its answer, 0 for an unknown window.
    std::intptr_t SendMessage(WindowHandle window, std::uint32_t message, std::uintptr_t wParam = 0,
                              std::intptr_t lParam = 0);
    WindowShow GetShowState(WindowHandle window) const;
    std::size_t WindowCount() const { return windows_.size(); }
    // The mode number display 0 was switched to, -1 for the desktop's own mode.
    int GetCurrentModeNumber() const { return currentMode_; }
    const std::vector<std::uint16_t>& GetCurrentGammaRamp() const { return gamma_; }
    const WindowRect* GetCursorClip() const { return clipped_ ? &clip_ : nullptr; }

  private:
    struct Window;
    struct Context;
    struct Message {
        WindowHandle window;
        std::uint32_t message;
        std::uintptr_t wParam;
        std::intptr_t lParam;
    };

    Window* Find(WindowHandle window) const;
    void Record(std::string line) { calls_.push_back(std::move(line)); }

    HeadlessOptions options_;
    std::map<WindowHandle, std::unique_ptr<Window>> windows_;
    std::map<GlContextHandle, std::unique_ptr<Context>> contexts_;
    std::deque<Message> queue_;
    std::vector<std::string> calls_;
    int currentMode_ = -1;
    std::vector<std::uint16_t> gamma_;
    bool clipped_ = false;
    WindowRect clip_;
    ScreenPoint cursor_;
    Picture picture_;
    int presented_ = 0;
};

}  // namespace tessera::platform::app
