/*
 * Keeps a process-wide list of adopted windows and a map of owners, and gets positions and sizes
 * from SDL when asked. Handles reach SDL only through AsSdlWindow, which refuses those not on the
 * list, so a foreign pointer is not passed on as an SDL_Window. The list holds raw pointers and
 * owns nothing: a window must be adopted after its creation and forgotten before its destruction.
 * The state has no lock.
 */
#include "platform/app/window_geometry.h"

#include <SDL.h>

#include <algorithm>
#include <map>
#include <vector>

namespace tessera::platform::app {
namespace {

struct Geometry {
    std::vector<WindowHandle> adopted;
    // From window to owner. Neither side has to be adopted, so owners also work for handles that
    // are not SDL windows.
    std::map<WindowHandle, WindowHandle> owners;
};

Geometry& State() {
    static Geometry state;
    return state;
}

SDL_Window* AsSdlWindow(const WindowHandle window) {
    // Shutting down SDL video destroys its windows while their handles may still be listed, so the
    // list alone does not prove that a pointer is usable.
    if (window == nullptr || SDL_WasInit(SDL_INIT_VIDEO) == 0) return nullptr;
    const auto& adopted = State().adopted;
    if (std::find(adopted.begin(), adopted.end(), window) == adopted.end()) return nullptr;
    return static_cast<SDL_Window*>(window);
}

WindowRect FromSdl(const SDL_Rect& rect) {
    // SDL gives a size, WindowRect an exclusive edge: x 100 with w 50 gives right 150, and the
    // last column is 149.
    return WindowRect{rect.x, rect.y, rect.x + rect.w, rect.y + rect.h};
}

}  // namespace

void AdoptSdlWindow(const WindowHandle window) {
    // Adopting a window twice keeps a single entry.
    if (window == nullptr || IsGeometryWindow(window)) return;
    State().adopted.push_back(window);
}

void ForgetSdlWindow(const WindowHandle window) {
    auto& adopted = State().adopted;
    adopted.erase(std::remove(adopted.begin(), adopted.end(), window), adopted.end());
    State().owners.erase(window);
}

bool IsGeometryWindow(const WindowHandle window) {
    const auto& adopted = State().adopted;
    return window != nullptr && std::find(adopted.begin(), adopted.end(), window) != adopted.end();
}

bool GetWindowRectangle(const WindowHandle window, WindowRect* rect) {
    SDL_Window* const sdl = AsSdlWindow(window);
    if (sdl == nullptr || rect == nullptr) return false;
    int x = 0;
    int y = 0;
    int w = 0;
    int h = 0;
    SDL_GetWindowPosition(sdl, &x, &y);
    SDL_GetWindowSize(sdl, &w, &h);
    *rect = WindowRect{x, y, x + w, y + h};
    return true;
}

bool MoveWindowTo(const WindowHandle window, const int left, const int top) {
    SDL_Window* const sdl = AsSdlWindow(window);
    if (sdl == nullptr) return false;
    SDL_SetWindowPosition(sdl, left, top);
    return true;
}

void SetWindowOwner(const WindowHandle window, const WindowHandle owner) {
    if (window == nullptr) return;
    // A null owner removes the entry, so the map holds only real owners and a lookup that finds
    // nothing means none.
    if (owner == nullptr) {
        State().owners.erase(window);
        return;
    }
    State().owners[window] = owner;
}

WindowHandle GetWindowOwner(const WindowHandle window) {
    const auto found = State().owners.find(window);
    return found != State().owners.end() ? found->second : nullptr;
}

bool GetScreenWorkArea(const WindowHandle window, WindowRect* area) {
    if (area == nullptr || SDL_WasInit(SDL_INIT_VIDEO) == 0) return false;
    int display = 0;
    // SDL reports a negative index on failure; max turns that into display 0, the same one used
    // for a window without geometry.
    if (SDL_Window* const sdl = AsSdlWindow(window)) display = std::max(0, SDL_GetWindowDisplayIndex(sdl));
    SDL_Rect bounds{};
    // The result goes to a local first, so a failure leaves the caller's area untouched.
    if (SDL_GetDisplayUsableBounds(display, &bounds) != 0) return false;
    *area = FromSdl(bounds);
    return true;
}

bool GetCursorPosition(ScreenPoint* point) {
    if (point == nullptr || SDL_WasInit(SDL_INIT_VIDEO) == 0) return false;
    int x = 0;
    int y = 0;
    SDL_GetGlobalMouseState(&x, &y);
    *point = ScreenPoint{x, y};
    return true;
}

void ResetWindowGeometry() {
    // Drops only the records; the SDL windows themselves stay open.
    State() = Geometry{};
}

}  // namespace tessera::platform::app
