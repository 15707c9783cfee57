#pragma once

#include <cstdint>

namespace tessera::platform::app {

// Native window handle; null while the program runs without a window.
using WindowHandle = void*;

enum AppWindowKind : int {
    kMainWindow = 0,
    kActiveWindow = 1,  // the editor's current window
    kMessageBoxOwner = 2,
};

WindowHandle GetAppWindow(int kind);
void SetAppWindow(WindowHandle window);
void SetWindowTitle(WindowHandle window, const char* text);
// The title last set (empty when none).
const char* GetWindowTitle();

// Bracket around full-screen movie playback.
void BeginMoviePlayback();
void EndMoviePlayback();
bool IsMoviePlaying();

// Forgets the windows, the title and the movie state.
void ResetWindows();

// The system message (first word of library event 9) that the print-screen key becomes.
inline constexpr std::uint32_t kScreenshotKeyMessage = 0x212;

// The framework's window procedure, handed to the device as the window's procedure: closing the
// window is a close request (PostCloseRequest), the print-screen key posts library event 9 with
// kScreenshotKeyMessage; everything else is ignored.
using WindowProcedure = std::intptr_t (*)(WindowHandle window, std::uint32_t message, std::uintptr_t wParam,
                                          std::intptr_t lParam);
std::intptr_t AppWindowProcedure(WindowHandle window, std::uint32_t message, std::uintptr_t wParam,
                                 std::intptr_t lParam);

}  // namespace tessera::platform::app
