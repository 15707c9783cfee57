/*
 * Opens SDL's video subsystem and wraps it as a WindowSystem whose windows report to callback
 * procedures. Window handles are the SDL window pointers themselves, and one map ties each handle
 * to its procedure and user data, so that map decides which windows take part. PumpMessages drains
 * SDL's event queue, Translate turns an event into a message number with packed parameters, and
 * Send calls the window's procedure directly. Some calls, such as creating, resizing or destroying
 * a window, also send messages themselves before they return. OpenSdlWindowSystem must succeed
 * first: it initialises the subsystem that the object's destructor shuts down.
 */
#include "platform/app/sdl_window_system.h"

#include <SDL.h>

#include <cstdlib>
#include <cstring>
#include <map>

#include "platform/app/input_events.h"
#include "platform/app/pinned_libraries.h"
#include "platform/app/typed_text.h"
#include "platform/app/window_messages.h"
#include "platform/support/debug_log.h"

namespace tessera::platform::app {
namespace {

using support::DebugLog;
using support::LogLevel;

// What is kept for one window. A null procedure is allowed and means the window's messages are
// dropped; userData belongs to the caller and is only stored and handed back.
struct SdlWindowRecord {
    WindowProcedure procedure = nullptr;
    void* userData = nullptr;
};

// The handle carries the SDL pointer itself, so this is a plain cast that checks nothing. Whether
// a handle is still alive is answered by looking it up in windows_.
SDL_Window* AsSdl(const WindowHandle window) {
    return static_cast<SDL_Window*>(window);
}

// Bits per pixel as a desktop reports them: 32 for four-byte pixels, whatever their padding.
int BitsOf(const Uint32 format) {
    const int bytes = SDL_BYTESPERPIXEL(format);
    // Two-byte formats keep their exact depth, so RGB565 gives 16 and RGB555 gives 15. A 24-bit
    // colour stored in four bytes gives 4 * 8 = 32, while a packed three-byte format gives 24.
    return bytes == 2 ? SDL_BITSPERPIXEL(format) : bytes * 8;
}

}  // namespace

// Named keys are matched first, then the ranges that can be computed. The letter test has to come
// before the printable range, which would otherwise pass letters on in lower case.
std::intptr_t SdlInterfaceKeyParam(const std::int32_t sym) {
    // Left and right modifiers share one code, as do the two Enter keys, so a receiver cannot tell
    // them apart from this value.
    switch (sym) {
        case SDLK_LSHIFT:
        case SDLK_RSHIFT:
            return MakeKeyParam(kInterfaceKeyShift);
        case SDLK_LCTRL:
        case SDLK_RCTRL:
            return MakeKeyParam(kInterfaceKeyControl);
        case SDLK_LALT:
        case SDLK_RALT:
            return MakeKeyParam(kInterfaceKeyAlt);
        case SDLK_ESCAPE:
            return MakeKeyParam(kInterfaceKeyEscape);
        case SDLK_RETURN:
        case SDLK_KP_ENTER:
            return MakeKeyParam(kInterfaceKeyEnter);
        case SDLK_BACKSPACE:
            return MakeKeyParam(kInterfaceKeyBackspace);
        case SDLK_TAB:
            return MakeKeyParam(kInterfaceKeyTab);
        case SDLK_LEFT:
            return MakeKeyParam(kInterfaceKeyLeft);
        case SDLK_UP:
            return MakeKeyParam(kInterfaceKeyUp);
        case SDLK_RIGHT:
            return MakeKeyParam(kInterfaceKeyRight);
        case SDLK_DOWN:
            return MakeKeyParam(kInterfaceKeyDown);
        case SDLK_INSERT:
            return MakeKeyParam(kInterfaceKeyInsert);
        case SDLK_DELETE:
            return MakeKeyParam(kInterfaceKeyDelete);
        case SDLK_PAGEUP:
            return MakeKeyParam(kInterfaceKeyPageUp);
        case SDLK_PAGEDOWN:
            return MakeKeyParam(kInterfaceKeyPageDown);
        case SDLK_HOME:
            return MakeKeyParam(kInterfaceKeyHome);
        case SDLK_END:
            return MakeKeyParam(kInterfaceKeyEnd);
        case SDLK_PAUSE:
            return MakeKeyParam(kInterfaceKeyPause);
        default:
            break;
    }
    // SDL numbers these keys consecutively from SDLK_F1, so an offset is enough: SDLK_F3 becomes
    // kInterfaceKeyF1 + 2.
    if (sym >= SDLK_F1 && sym < SDLK_F1 + kInterfaceFunctionKeys)
        return MakeKeyParam(kInterfaceKeyF1 + static_cast<std::uint32_t>(sym - SDLK_F1));
    // SDL names a letter key by its lower-case character, whatever Shift is doing; the result is
    // the upper-case code, so SDLK_c (0x63) becomes 0x43, 'C'.
    if (sym >= SDLK_a && sym <= SDLK_z) return MakeKeyParam(static_cast<std::uint32_t>(sym - SDLK_a + 'A'));
    // The keypad's digits do not run in order: 1 to 9, then 0.
    if (sym == SDLK_KP_0) return MakeKeyParam(kInterfaceKeyKeypad0);
    // The extra 1 makes up for counting from SDLK_KP_1: keypad 5 is 4 past it and becomes
    // kInterfaceKeyKeypad0 + 5.
    if (sym >= SDLK_KP_1 && sym <= SDLK_KP_9)
        return MakeKeyParam(kInterfaceKeyKeypad0 + 1 + static_cast<std::uint32_t>(sym - SDLK_KP_1));
    // What remains here is space, digits and punctuation, whose SDL codes are their ASCII
    // characters.
    if (sym >= 0x20 && sym < 0x7F) return MakeKeyParam(static_cast<std::uint32_t>(sym));
    // Zero does not suppress the key message: Translate still sends it, with the SDL code in
    // wParam.
    return 0;
}

namespace {

// Button bits: 1 left, 2 right, 4 middle.
std::uint32_t ButtonBit(const Uint8 button) {
    switch (button) {
        case SDL_BUTTON_LEFT:
            return 1;
        case SDL_BUTTON_RIGHT:
            return 2;
        case SDL_BUTTON_MIDDLE:
            return 4;
        default:
            return 0;
    }
}

// SDL's own mask has middle as 2 and right as 4, the reverse of the bits used here, so the mask
// cannot be passed through. Left and right held together are 5 in SDL and 3 in the result.
std::uint32_t HeldButtons(const Uint32 state) {
    return ((state & SDL_BUTTON_LMASK) != 0 ? 1u : 0u) | ((state & SDL_BUTTON_RMASK) != 0 ? 2u : 0u) |
           ((state & SDL_BUTTON_MMASK) != 0 ? 4u : 0u);
}

// The point as fractions of the window's client area.
std::intptr_t PointOf(const WindowHandle window, const int x, const int y) {
    int width = 0;
    int height = 0;
    // Mouse positions arrive in window units, so they are divided by the window size and not by
    // the drawable size in pixels. At 800 by 600, the point (400, 150) becomes (0.5, 0.25).
    SDL_GetWindowSize(static_cast<SDL_Window*>(window), &width, &height);
    // Keeps the divisions below from dividing by zero; a window without an area reports its top
    // left corner.
    if (width <= 0 || height <= 0) return MakePointParam(0.0f, 0.0f);
    return MakePointParam(static_cast<float>(x) / static_cast<float>(width),
                          static_cast<float>(y) / static_cast<float>(height));
}

class SdlWindowSystem : public WindowSystem {
  public:
    // Windows still open are destroyed without a kWindowDestroy message, so procedures are not
    // called during teardown. The subsystem is shut down last because destroying a window still
    // needs it, and this balances the SDL_InitSubSystem in OpenSdlWindowSystem.
    ~SdlWindowSystem() override {
        for (auto& [window, record] : windows_) {
            ForgetSdlWindow(window);
            SDL_DestroyWindow(AsSdl(window));
        }
        SDL_QuitSubSystem(SDL_INIT_VIDEO);
    }

    const char* Name() const override { return "sdl"; }
    bool HasDisplay() const override { return true; }
    bool CanCreateGlContexts() const override { return true; }

    WindowHandle CreateWindow(const WindowCreateInfo& info) override {
        const int width = info.width > 0 ? info.width : kDefaultWindowWidth;
        const int height = info.height > 0 ? info.height : kDefaultWindowHeight;
        // SDL reads these attributes when it creates an OpenGL window, so they have to be set
        // before SDL_CreateWindow.
        SetGlAttributes(32, 24);
        // The window starts hidden and stays so until ShowWindow, which lets the procedure handle
        // its first messages before anything appears.
        Uint32 flags = SDL_WINDOW_OPENGL | SDL_WINDOW_HIDDEN;
        flags |= info.popup ? SDL_WINDOW_BORDERLESS : SDL_WINDOW_RESIZABLE;
        // A popup opens at the desktop's origin without a border; other windows are centred and
        // can be resized.
        const int position = info.popup ? 0 : SDL_WINDOWPOS_CENTERED;
        SDL_Window* const window = SDL_CreateWindow(info.title != nullptr ? info.title : "", position,
                                                    position, width, height, flags);
        if (window == nullptr) {
            DebugLog(LogLevel::kError, "cannot create a window: %s", SDL_GetError());
            return nullptr;
        }
        // Send finds the procedure through this map, so the record must exist before the first
        // message. It also lets the procedure call SetWindowUserData while it handles
        // kWindowCreate.
        windows_[window] = SdlWindowRecord{info.procedure, nullptr};
        AdoptSdlWindow(window);
        Send(window, kWindowCreate, 0, reinterpret_cast<std::intptr_t>(info.creationParameter));
        // The first size follows kWindowCreate and holds the requested size after the defaults are
        // applied: a width of 0 is reported as kDefaultWindowWidth.
        Send(window, kWindowSize, 0, MakeSizeParam(width, height));
        return window;
    }

    bool PresentPixels(const WindowHandle window, const std::uint8_t* const rgba, const int width,
                       const int height) override {
        if (windows_.find(window) == windows_.end() || rgba == nullptr || width <= 0 || height <= 0) return false;
        // Fetched anew on each call because SDL invalidates a window's surface when the window is
        // resized. It belongs to the window and must not be freed here.
        SDL_Surface* const target = SDL_GetWindowSurface(AsSdl(window));
        if (target == nullptr) return false;
        // RGBA bytes in memory are the packed format whose lowest byte is red.
        SDL_Surface* const source = SDL_CreateRGBSurfaceWithFormatFrom(
            const_cast<std::uint8_t*>(rgba), width, height, 32, width * 4, SDL_PIXELFORMAT_ABGR8888);
        if (source == nullptr) return false;
        // The image is stretched over the whole window with no regard for its proportions. The
        // window is updated only if the blit succeeded.
        const bool shown = SDL_BlitScaled(source, nullptr, target, nullptr) == 0 &&
                           SDL_UpdateWindowSurface(AsSdl(window)) == 0;
        SDL_FreeSurface(source);
        return shown;
    }

    void SetCursorVisible(const bool visible) override { SDL_ShowCursor(visible ? SDL_ENABLE : SDL_DISABLE); }

    void DestroyWindow(const WindowHandle window) override {
        if (windows_.find(window) == windows_.end()) return;
        // Sent while the record still exists, so the procedure can read its user data one last
        // time. Once the record is erased, events still queued for this window are dropped by
        // FromId.
        Send(window, kWindowDestroy, 0, 0);
        windows_.erase(window);
        ForgetSdlWindow(window);
        SDL_DestroyWindow(AsSdl(window));
    }

    void ShowWindow(const WindowHandle window, const WindowShow show) override {
        if (windows_.find(window) == windows_.end()) return;
        switch (show) {
            case WindowShow::kHidden:
                SDL_HideWindow(AsSdl(window));
                break;
            case WindowShow::kNormal:
                SDL_ShowWindow(AsSdl(window));
                // Showing a window does not undo a minimised or maximised state, so kNormal needs
                // the restore as well.
                SDL_RestoreWindow(AsSdl(window));
                break;
            case WindowShow::kMaximized:
                SDL_ShowWindow(AsSdl(window));
                SDL_MaximizeWindow(AsSdl(window));
                break;
            case WindowShow::kMinimized:
                SDL_MinimizeWindow(AsSdl(window));
                break;
        }
    }

    void RaiseWindow(const WindowHandle window) override {
        if (windows_.find(window) != windows_.end()) SDL_RaiseWindow(AsSdl(window));
    }

    void SetWindowBounds(const WindowHandle window, const int left, const int top, const int width,
                         const int height) override {
        if (windows_.find(window) == windows_.end()) return;
        int oldWidth = 0;
        int oldHeight = 0;
        // The old size is read before the change so that a pure move sends no kWindowSize.
        SDL_GetWindowSize(AsSdl(window), &oldWidth, &oldHeight);
        SDL_SetWindowPosition(AsSdl(window), left, top);
        SDL_SetWindowSize(AsSdl(window), width, height);
        // Tells the procedure the new size before this call returns, without waiting for
        // PumpMessages. SDL may queue a size event of its own too, so handling the same size twice
        // must be harmless.
        if (oldWidth != width || oldHeight != height)
            Send(window, kWindowSize, 0, MakeSizeParam(width, height));
    }

    bool GetClientRect(const WindowHandle window, WindowRect* const rect) override {
        if (windows_.find(window) == windows_.end() || rect == nullptr) return false;
        int x = 0;
        int y = 0;
        int w = 0;
        int h = 0;
        // Position and size are combined into edges in desktop coordinates: a window at (100, 50)
        // with an 800 by 600 drawable gives left 100, top 50, right 900, bottom 650. Right and
        // bottom lie just outside the area.
        SDL_GetWindowPosition(AsSdl(window), &x, &y);
        SDL_GL_GetDrawableSize(AsSdl(window), &w, &h);
        *rect = WindowRect{x, y, x + w, y + h};
        return true;
    }

    void SetWindowUserData(const WindowHandle window, void* const data) override {
        const auto found = windows_.find(window);
        if (found != windows_.end()) found->second.userData = data;
    }

    void* GetWindowUserData(const WindowHandle window) override {
        const auto found = windows_.find(window);
        return found != windows_.end() ? found->second.userData : nullptr;
    }

    // Procedures run inside this call, on the calling thread, one event after another until the
    // queue is empty. SDL expects events to be polled on the thread that initialised video.
    void PumpMessages() override {
        SDL_Event event;
        while (SDL_PollEvent(&event) != 0) Translate(event);
    }

    bool HasDisplayDevice(const int display) override {
        // SDL returns a negative count on failure, which makes this false for any display number.
        return display >= 0 && display < SDL_GetNumVideoDisplays();
    }

    bool GetDisplaySettings(const int display, const int modeNumber,
                            DisplaySettings* const settings) override {
        SDL_DisplayMode mode{};
        // SDL rejects a mode number past the end of its list, so a caller can list modes by
        // counting up from 0 until this returns false. On failure the settings are left untouched.
        if (settings == nullptr || modeNumber < 0 || SDL_GetDisplayMode(display, modeNumber, &mode) != 0) {
            return false;
        }
        *settings = DisplaySettings{mode.w, mode.h, BitsOf(mode.format), mode.refresh_rate};
        return true;
    }

    int GetDesktopBitsPerPixel() override {
        SDL_DisplayMode mode{};
        return SDL_GetDesktopDisplayMode(0, &mode) == 0 ? BitsOf(mode.format) : 32;
    }

    bool ChangeDisplaySettings(const WindowHandle window, const int display, const int modeNumber) override {
        if (windows_.find(window) == windows_.end()) return false;
        // A negative mode number means leaving fullscreen; the display argument is then ignored.
        if (modeNumber < 0) return SDL_SetWindowFullscreen(AsSdl(window), 0) == 0;
        SDL_DisplayMode mode{};
        if (SDL_GetDisplayMode(display, modeNumber, &mode) != 0) return false;
        // The mode must be set before entering fullscreen, because SDL_WINDOW_FULLSCREEN switches
        // to the mode stored for the window. Mode numbers are the same ones GetDisplaySettings
        // takes.
        if (SDL_SetWindowDisplayMode(AsSdl(window), &mode) != 0) return false;
        return SDL_SetWindowFullscreen(AsSdl(window), SDL_WINDOW_FULLSCREEN) == 0;
    }

    bool GetGammaRamp(const WindowHandle window, std::uint16_t* const ramp) override {
        if (windows_.find(window) == windows_.end() || ramp == nullptr) return false;
        // The ramp is one array of 768 values: 256 for red, then 256 for green, then 256 for blue.
        // SetGammaRamp reads the same layout.
        return SDL_GetWindowGammaRamp(AsSdl(window), ramp, ramp + 256, ramp + 512) == 0;
    }

    bool SetGammaRamp(const WindowHandle window, const std::uint16_t* const ramp) override {
        if (windows_.find(window) == windows_.end() || ramp == nullptr) return false;
        return SDL_SetWindowGammaRamp(AsSdl(window), ramp, ramp + 256, ramp + 512) == 0;
    }

    bool ClipCursor(const WindowHandle window, const WindowRect* const rect) override {
        if (windows_.find(window) == windows_.end()) return false;
        // A null rectangle lifts the confinement.
        if (rect == nullptr) return SDL_SetWindowMouseRect(AsSdl(window), nullptr) == 0;
        int x = 0;
        int y = 0;
        SDL_GetWindowPosition(AsSdl(window), &x, &y);
        // The caller's rectangle is in desktop coordinates while SDL wants it relative to the
        // window. For a window at (100, 50), a rectangle starting at (150, 80) becomes one
        // starting at (50, 30), with its width and height unchanged.
        const SDL_Rect local{rect->left - x, rect->top - y, rect->Width(), rect->Height()};
        return SDL_SetWindowMouseRect(AsSdl(window), &local) == 0;
    }

    bool GetCursorPosition(ScreenPoint* const point) override {
        if (point == nullptr) return false;
        SDL_GetGlobalMouseState(&point->x, &point->y);
        return true;
    }

    bool SetCursorPosition(const ScreenPoint& point) override {
        return SDL_WarpMouseGlobal(point.x, point.y) == 0;
    }

    GlContextHandle CreateGlContext(const WindowHandle window, const int colorBits,
                                    const int depthBits) override {
        if (windows_.find(window) == windows_.end()) return nullptr;
        SetGlAttributes(colorBits, depthBits);
        // The context is not recorded in this object, so the caller owns it and has to end it
        // through DeleteGlContext. SDL also makes a new context current on the calling thread.
        SDL_GLContext context = SDL_GL_CreateContext(AsSdl(window));
        if (context == nullptr)
            DebugLog(LogLevel::kError, "cannot create an OpenGL context: %s", SDL_GetError());
        else
            PinLoadedLibraries();  // the driver the context loaded stays mapped until exit
        return context;
    }

    bool MakeGlContextCurrent(const WindowHandle window, const GlContextHandle context) override {
        // A null context releases the current one; the window is then passed as null too.
        return SDL_GL_MakeCurrent(context != nullptr ? AsSdl(window) : nullptr, context) == 0;
    }

    void DeleteGlContext(const GlContextHandle context) override {
        if (context != nullptr) SDL_GL_DeleteContext(context);
    }

    void SwapGlBuffers(const WindowHandle window) override {
        if (windows_.find(window) != windows_.end()) SDL_GL_SwapWindow(AsSdl(window));
    }

    void* GetGlProcAddress(const char* const name) override { return SDL_GL_GetProcAddress(name); }

  private:
    // These settings are global to SDL and affect only windows and contexts created afterwards, so
    // they are set again before each creation.
    static void SetGlAttributes(const int colorBits, const int depthBits) {
        // A depth of 16 or less asks for 5 bits per channel, anything above for 8. These are
        // minimums, so SDL may choose a deeper format.
        const int channel = colorBits <= 16 ? 5 : 8;
        SDL_GL_SetAttribute(SDL_GL_RED_SIZE, channel);
        SDL_GL_SetAttribute(SDL_GL_GREEN_SIZE, channel);
        SDL_GL_SetAttribute(SDL_GL_BLUE_SIZE, channel);
        SDL_GL_SetAttribute(SDL_GL_DEPTH_SIZE, depthBits);
        SDL_GL_SetAttribute(SDL_GL_DOUBLEBUFFER, 1);
        // The compatibility profile keeps OpenGL's older fixed-function calls available.
        SDL_GL_SetAttribute(SDL_GL_CONTEXT_PROFILE_MASK, SDL_GL_CONTEXT_PROFILE_COMPATIBILITY);
    }

    std::intptr_t Send(const WindowHandle window, const std::uint32_t message, const std::uintptr_t wParam,
                       const std::intptr_t lParam) {
        const auto found = windows_.find(window);
        if (found == windows_.end() || found->second.procedure == nullptr) return 0;
        // The call is synchronous and the procedure may destroy its own window, so the record must
        // not be used after it.
        return found->second.procedure(window, message, wParam, lParam);
    }

    // Events can outlive their window, and SDL may know windows that this object did not create.
    // Both cases give null here, and Translate drops the event. Null itself is never a key,
    // because CreateWindow returns before recording a failed window.
    WindowHandle FromId(const Uint32 id) const {
        SDL_Window* const window = SDL_GetWindowFromID(id);
        return windows_.find(window) != windows_.end() ? window : nullptr;
    }

    void Translate(const SDL_Event& event) {
        switch (event.type) {
            case SDL_WINDOWEVENT: {
                const WindowHandle window = FromId(event.window.windowID);
                if (window == nullptr) return;
                switch (event.window.event) {
                    // SDL sends this event for size changes made by the user and by the program
                    // alike. SDL_WINDOWEVENT_RESIZED is left to the default case, since it would
                    // repeat the message for user changes.
                    case SDL_WINDOWEVENT_SIZE_CHANGED:
                        Send(window, kWindowSize, 0, MakeSizeParam(event.window.data1, event.window.data2));
                        return;
                    case SDL_WINDOWEVENT_FOCUS_GAINED:
                        Send(window, kWindowSetFocus, 0, 0);
                        return;
                    case SDL_WINDOWEVENT_FOCUS_LOST:
                        Send(window, kWindowKillFocus, 0, 0);
                        return;
                    case SDL_WINDOWEVENT_EXPOSED:
                        Send(window, kWindowPaint, 0, 0);
                        return;
                    case SDL_WINDOWEVENT_CLOSE:
                        // Only a request: the window stays open until somebody calls
                        // DestroyWindow.
                        Send(window, kWindowClose, 0, 0);
                        return;
                    default:
                        return;
                }
            }
            case SDL_QUIT:
                for (auto& [window, record] : windows_) Send(window, kWindowClose, 0, 0);
                return;
            case SDL_KEYDOWN:
            case SDL_KEYUP: {
                const WindowHandle window = FromId(event.key.windowID);
                if (window == nullptr) return;
                // wParam holds SDL's key code with kKeySystemCodeBit added, except that Print
                // Screen has a code of its own. The interface's code for the same key travels
                // separately in lParam.
                const std::uintptr_t key =
                    event.key.keysym.sym == SDLK_PRINTSCREEN
                        ? kKeyPrintScreen
                        : (static_cast<std::uintptr_t>(event.key.keysym.sym) | kKeySystemCodeBit);
                // Holding a key gives one kWindowKeyDown, then a kWindowKeyRepeat for each
                // automatic repeat, then one kWindowKeyUp.
                const std::uint32_t message =
                    event.type == SDL_KEYUP ? kWindowKeyUp : (event.key.repeat != 0 ? kWindowKeyRepeat : kWindowKeyDown);
                Send(window, message, key, SdlInterfaceKeyParam(event.key.keysym.sym));
                return;
            }
            case SDL_MOUSEMOTION: {
                const WindowHandle window = FromId(event.motion.windowID);
                if (window == nullptr) return;
                // No button changes during a move, so the first part is 0 and only the held
                // buttons are given.
                Send(window, kWindowMouseMove, MakeButtonParam(0, HeldButtons(event.motion.state)),
                     PointOf(window, event.motion.x, event.motion.y));
                return;
            }
            case SDL_MOUSEBUTTONDOWN:
            case SDL_MOUSEBUTTONUP: {
                const WindowHandle window = FromId(event.button.windowID);
                if (window == nullptr) return;
                // A button event names only the button that changed, so the others are asked from
                // SDL. Pressing right while left is held gives a changed bit of 2 and a held value
                // of 3. Extra buttons still send a message, with a changed bit of 0.
                const std::uint32_t held = HeldButtons(SDL_GetMouseState(nullptr, nullptr));
                Send(window, event.type == SDL_MOUSEBUTTONDOWN ? kWindowMouseDown : kWindowMouseUp,
                     MakeButtonParam(ButtonBit(event.button.button), held),
                     PointOf(window, event.button.x, event.button.y));
                return;
            }
            case SDL_MOUSEWHEEL: {
                const WindowHandle window = FromId(event.wheel.windowID);
                if (window == nullptr) return;
                int x = 0;
                int y = 0;
                // The pointer position is asked from SDL's mouse state instead of being taken from
                // the wheel event.
                SDL_GetMouseState(&x, &y);
                // One step counts as 120, so two steps up give 240. A step down gives -120, which
                // wraps in the unsigned wParam, so the receiver must convert it back to a signed
                // value. Horizontal movement is not passed on.
                const std::intptr_t movement = static_cast<std::intptr_t>(event.wheel.y) * 120;
                Send(window, kWindowMouseWheel, static_cast<std::uintptr_t>(movement), PointOf(window, x, y));
                return;
            }
            case SDL_TEXTINPUT: {
                const WindowHandle window = FromId(event.text.windowID);
                if (window == nullptr) return;
                // One message per character of the UTF-8 text, with its whole code point.
                for (const std::uint32_t code : TypedCharacters(event.text.text)) {
                    Send(window, kWindowCharacter, code, 0);
                }
                return;
            }
            default:
                return;
        }
    }

    // Every window that CreateWindow made and DestroyWindow has not yet removed. Most methods
    // check a handle here before passing it to SDL, so an entry must be erased before its SDL
    // window is destroyed.
    std::map<WindowHandle, SdlWindowRecord> windows_;
};

bool IsScreenlessDriver(const char* const name) {
    // A null name means that SDL has no video driver running, which counts as having no screen.
    return name == nullptr || std::strcmp(name, "offscreen") == 0 || std::strcmp(name, "dummy") == 0 ||
           std::strcmp(name, "evdev") == 0;
}

}  // namespace

std::unique_ptr<WindowSystem> OpenSdlWindowSystem(const bool allowScreenless) {
    // Without a display server there is nothing to show a window on; a console's own screen is
    // not taken over.
    if (!allowScreenless && std::getenv("DISPLAY") == nullptr && std::getenv("WAYLAND_DISPLAY") == nullptr) {
        return nullptr;
    }
    if (SDL_InitSubSystem(SDL_INIT_VIDEO) != 0) {
        // Logged at debug level only, because the caller learns of the failure from the null
        // result.
        DebugLog(LogLevel::kDebug, "no SDL video: %s", SDL_GetError());
        return nullptr;
    }
    // The driver is known only after initialisation, so this test cannot come earlier. Allowing
    // screenless drivers skips the name test, but at least one display is still required.
    if ((!allowScreenless && IsScreenlessDriver(SDL_GetCurrentVideoDriver())) ||
        SDL_GetNumVideoDisplays() < 1) {
        // No SdlWindowSystem exists yet to do this in its destructor, so the initialisation above
        // has to be undone here.
        SDL_QuitSubSystem(SDL_INIT_VIDEO);
        return nullptr;
    }
    // From here on the object is responsible for shutting the video subsystem down, so a
    // successful open is matched by exactly one quit.
    return std::make_unique<SdlWindowSystem>();
}

}  // namespace tessera::platform::app
