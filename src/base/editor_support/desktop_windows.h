#pragma once
// Placement of windows on the screen. Each call works on the rectangles the platform reports and
// moves the window with one platform move; a window without geometry (headless) stays put. The
// rules themselves are the pure functions at the end, on rectangles.

#include "platform/app/window_geometry.h"

namespace tessera {

class DialogEventLoop;

using platform::app::ScreenPoint;
using platform::app::WindowHandle;
using platform::app::WindowRect;

// Margin KeepWindowOnScreen keeps from the work area's edges unless told otherwise.
inline constexpr int kScreenMargin = 5;

enum WindowSide : int {
    kSideLeft = 0,
    kSideRight = 1,
    kSideAbove = 2,
    kSideBelow = 3,
};

void CenterWindowOnPoint(WindowHandle window, int x, int y);
void CenterWindowOn(WindowHandle window, WindowHandle other);
void CenterWindowOnMain(WindowHandle window);
void CenterWindowOnScreen(WindowHandle window);
void CenterWindowOnCursor(WindowHandle window);
// On its owner when it has one, else on the main window; then kept on screen without margin.
void CenterWindowOnOwner(WindowHandle window);
// Centred on other, then moved to the given side of it (other sides: stays centred); with
// keepOnScreen then kept on screen without margin.
void PlaceWindowBeside(WindowHandle window, WindowHandle other, int side, bool keepOnScreen);
// Moves the window by the least amount so that it lies inside the work area, inset by
// kScreenMargin unless noMargin is set.
void KeepWindowOnScreen(WindowHandle window, bool noMargin);

// Runs the dialog until it closes: its result, or -1 when its events ended without a close.
int RunModalDialog(DialogEventLoop& dialog);

// --- the rules, on rectangles ---
WindowRect CenteredOnPoint(const WindowRect& window, int x, int y);
WindowRect CenteredOn(const WindowRect& window, const WindowRect& other);
WindowRect PlacedBeside(const WindowRect& window, const WindowRect& other, int side);
// A window larger than the (inset) area keeps its left or top edge on the area's.
WindowRect KeptOnScreen(const WindowRect& window, const WindowRect& workArea, bool noMargin);

}  // namespace tessera
