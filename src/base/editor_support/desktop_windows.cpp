/*
 * Places windows by reading rectangles from the platform, computing the target with the pure
 * rectangle functions and moving the window's top-left corner. A placement whose rectangles, work
 * area or cursor position can't be read is skipped silently. Keeping a window on screen comes
 * after placing it, since it reads the rectangle afresh. RunModalDialog stands apart: it pumps a
 * dialog's events until the close callback fires or the events end.
 */
#include "base/editor_support/desktop_windows.h"

#include "base/editor_support/dialog_services.h"

namespace tessera {
namespace {

namespace app = platform::app;

void MoveTo(const WindowHandle window, const WindowRect& rect) {
    // Only the corner is passed on, so the rectangle's size has no effect here.
    app::MoveWindowTo(window, rect.left, rect.top);
}

// Centres the window on a rectangle when both have geometry.
void CenterOnRect(const WindowHandle window, const WindowRect& target) {
    WindowRect rect;
    if (!app::GetWindowRectangle(window, &rect)) return;
    MoveTo(window, CenteredOn(rect, target));
}

// Shifts [low, high) into [areaLow, areaHigh) by the least amount; when it is longer than the
// area its low edge goes on the area's, so a title bar stays reachable.
int ShiftInto(const int low, const int high, const int areaLow, const int areaHigh) {
    // Tested first, because a range that doesn't fit would otherwise be aligned by its high edge
    // in some positions. For example, -50 to 1150 in the area 5 to 995 shifts by 55, to 5 to 1205.
    if (high - low >= areaHigh - areaLow) return areaLow - low;
    if (low < areaLow) return areaLow - low;
    if (high > areaHigh) return areaHigh - high;
    return 0;
}

WindowRect Offset(const WindowRect& rect, const int dx, const int dy) {
    return WindowRect{rect.left + dx, rect.top + dy, rect.right + dx, rect.bottom + dy};
}

}  // namespace

WindowRect CenteredOnPoint(const WindowRect& window, const int x, const int y) {
    // Integer halving leaves the spare pixel of an odd size on the right: a width of 101 at x 500
    // spans 450 to 551.
    const int left = x - window.Width() / 2;
    const int top = y - window.Height() / 2;
    return WindowRect{left, top, left + window.Width(), top + window.Height()};
}

WindowRect CenteredOn(const WindowRect& window, const WindowRect& other) {
    return CenteredOnPoint(window, other.left + other.Width() / 2, other.top + other.Height() / 2);
}

WindowRect PlacedBeside(const WindowRect& window, const WindowRect& other, const int side) {
    // Centring settles the axis the side leaves alone; each case then shifts the other axis until
    // the edges touch. With other at 200 to 400 and the window centred at 250 to 350, kSideLeft
    // shifts by 200 - 350 = -150, giving 100 to 200.
    const WindowRect centred = CenteredOn(window, other);
    switch (side) {
        case kSideLeft:
            return Offset(centred, other.left - centred.right, 0);
        case kSideRight:
            return Offset(centred, other.right - centred.left, 0);
        case kSideAbove:
            return Offset(centred, 0, other.top - centred.bottom);
        case kSideBelow:
            return Offset(centred, 0, other.bottom - centred.top);
        default:
            return centred;
    }
}

WindowRect KeptOnScreen(const WindowRect& window, const WindowRect& workArea, const bool noMargin) {
    const int margin = noMargin ? 0 : kScreenMargin;
    const WindowRect area{workArea.left + margin, workArea.top + margin, workArea.right - margin,
                          workArea.bottom - margin};
    // The axes are shifted independently, so a window off a corner is corrected on both in one
    // move.
    return Offset(window, ShiftInto(window.left, window.right, area.left, area.right),
                  ShiftInto(window.top, window.bottom, area.top, area.bottom));
}

void CenterWindowOnPoint(const WindowHandle window, const int x, const int y) {
    WindowRect rect;
    if (!app::GetWindowRectangle(window, &rect)) return;
    MoveTo(window, CenteredOnPoint(rect, x, y));
}

void CenterWindowOn(const WindowHandle window, const WindowHandle other) {
    WindowRect target;
    if (!app::GetWindowRectangle(other, &target)) return;
    CenterOnRect(window, target);
}

void CenterWindowOnMain(const WindowHandle window) {
    CenterWindowOn(window, app::GetAppWindow(app::kMainWindow));
}

void CenterWindowOnScreen(const WindowHandle window) {
    WindowRect area;
    if (!app::GetScreenWorkArea(window, &area)) return;
    CenterOnRect(window, area);
}

void CenterWindowOnCursor(const WindowHandle window) {
    ScreenPoint cursor;
    if (!app::GetCursorPosition(&cursor)) return;
    CenterWindowOnPoint(window, cursor.x, cursor.y);
}

void CenterWindowOnOwner(const WindowHandle window) {
    const WindowHandle owner = app::GetWindowOwner(window);
    CenterWindowOn(window, owner != nullptr ? owner : app::GetAppWindow(app::kMainWindow));
    KeepWindowOnScreen(window, true);
}

void PlaceWindowBeside(const WindowHandle window, const WindowHandle other, const int side,
                       const bool keepOnScreen) {
    WindowRect rect;
    WindowRect target;
    // If either rectangle is missing only the move is skipped; the on-screen step below still runs
    // when asked for.
    if (app::GetWindowRectangle(window, &rect) && app::GetWindowRectangle(other, &target)) {
        MoveTo(window, PlacedBeside(rect, target, side));
    }
    if (keepOnScreen) KeepWindowOnScreen(window, true);
}

void KeepWindowOnScreen(const WindowHandle window, const bool noMargin) {
    WindowRect rect;
    WindowRect area;
    if (!app::GetWindowRectangle(window, &rect) || !app::GetScreenWorkArea(window, &area)) return;
    const WindowRect kept = KeptOnScreen(rect, area, noMargin);
    // A window already inside the area gets no move at all.
    if (kept != rect) MoveTo(window, kept);
}

int RunModalDialog(DialogEventLoop& dialog) {
    // Stays -1 when the events end first, so a dialog that closes with -1 can't be told apart from
    // that case.
    int result = -1;
    bool closed = false;
    dialog.SetCloseCallback([&](const int value) {
        result = value;
        closed = true;
    });
    // closed is tested before each call, so no event is processed after the one that closed the
    // dialog.
    while (!closed && dialog.ProcessEvents()) {
    }
    // The callback refers to this frame's locals.
    dialog.SetCloseCallback(nullptr);
    return result;
}

}  // namespace tessera
