/*
 * Keeps the program's one main window, its title and a movie count in a single static record, and
 * turns window messages into framework requests. SetAppWindow stores a handle that GetAppWindow
 * hands out for each known kind. AppWindowProcedure forwards messages to the input queue and adds
 * the close and print-screen actions.
 */
#include "platform/app/windows.h"

#include <SDL.h>

#include <string>

#include "platform/app/application.h"
#include "platform/app/input_events.h"
#include "platform/app/window_geometry.h"
#include "platform/app/window_messages.h"
#include "platform/objects/event_dispatch.h"
#include "platform/support/debug_log.h"

namespace tessera::platform::app {
namespace {

struct Windows {
    WindowHandle main = nullptr;
    std::string title;
    // A nesting depth: after two begins and one end a movie still counts as playing.
    int moviePlayback = 0;
};

Windows& State() {
    static Windows state;
    return state;
}

}  // namespace

WindowHandle GetAppWindow(const int kind) {
    // One window at most so far: the main window is also the active one and owns message boxes.
    switch (kind) {
        case kMainWindow:
        case kActiveWindow:
        case kMessageBoxOwner:
            return State().main;
        default:
            return nullptr;
    }
}

void SetAppWindow(const WindowHandle window) {
    State().main = window;
}

// Null text becomes an empty title. The handle is cast to SDL_Window only after IsGeometryWindow
// accepts it.
void SetWindowTitle(WindowHandle window, const char* text) {
    State().title = text != nullptr ? text : "";
    // A window on a display shows it.
    if (IsGeometryWindow(window)) SDL_SetWindowTitle(static_cast<SDL_Window*>(window), State().title.c_str());
    support::DebugLog(support::LogLevel::kDebug, "window title: %s", State().title.c_str());
}

const char* GetWindowTitle() {
    // The pointer goes stale at the next SetWindowTitle or ResetWindows.
    return State().title.c_str();
}

void BeginMoviePlayback() {
    ++State().moviePlayback;
}

void EndMoviePlayback() {
    // Surplus ends are ignored, so the depth stays at 0 or above.
    if (State().moviePlayback > 0) {
        --State().moviePlayback;
    }
}

bool IsMoviePlaying() {
    return State().moviePlayback > 0;
}

void ResetWindows() {
    // Drops the handle without destroying the window.
    State() = Windows{};
}

std::intptr_t AppWindowProcedure(WindowHandle /*window*/, const std::uint32_t message,
                                 const std::uintptr_t wParam, const std::intptr_t lParam) {
    // Runs before the switch, so close and print-screen messages pass through here too.
    PostInputOfMessage(message, wParam, lParam);
    switch (message) {
        case kWindowClose:
            PostCloseRequest();
            return 0;
        case kWindowKeyDown:
            if (wParam == kKeyPrintScreen) {
                auto event = objects::LibraryEvent::WithWord(objects::kLibraryEventSystemMessage,
                                                             kScreenshotKeyMessage);
                objects::PostLibraryEvent(event);
            }
            return 0;
        default:
            return 0;
    }
}

}  // namespace tessera::platform::app
