#pragma once
// Window geometry in screen pixels: a window's rectangle, moving it, its owner, the usable area
// of the screen it is on and the cursor position. A handle counts as a window only when it is an
// SDL window adopted here (the code that creates an SDL window adopts it); any other handle, and
// every call without video, has no geometry: queries answer false and nothing moves.

#include "platform/app/windows.h"

namespace tessera::platform::app {

// Edges in screen pixels; right and bottom lie one past the last pixel.
struct WindowRect {
    int left = 0;
    int top = 0;
    int right = 0;
    int bottom = 0;
    int Width() const { return right - left; }
    int Height() const { return bottom - top; }
    bool operator==(const WindowRect&) const = default;
};

struct ScreenPoint {
    int x = 0;
    int y = 0;
    bool operator==(const ScreenPoint&) const = default;
};

// Marks an SDL window (SDL_Window*) as one whose geometry the calls below may use; forget it
// before it is destroyed.
void AdoptSdlWindow(WindowHandle window);
void ForgetSdlWindow(WindowHandle window);
bool IsGeometryWindow(WindowHandle window);

// The window's outer rectangle; false (rect untouched) when the handle has no geometry.
bool GetWindowRectangle(WindowHandle window, WindowRect* rect);
// Puts the window's top-left corner at (left, top); false when the handle has no geometry.
bool MoveWindowTo(WindowHandle window, int left, int top);

// The window a dialog belongs to (null: none).
void SetWindowOwner(WindowHandle window, WindowHandle owner);
WindowHandle GetWindowOwner(WindowHandle window);

// The usable area of the screen the window is on (the first screen for a window without
// geometry); false without video.
bool GetScreenWorkArea(WindowHandle window, WindowRect* area);
// The cursor in screen pixels; false without video.
bool GetCursorPosition(ScreenPoint* point);

// Forgets adopted windows and owners.
void ResetWindowGeometry();

}  // namespace tessera::platform::app
