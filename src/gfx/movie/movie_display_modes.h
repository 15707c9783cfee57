#pragma once
// The full-screen mode a movie plays in: the first mode of a fixed table that the display offers,
// else the desktop stays as it is and the window takes the default size.

#include <array>

#include "platform/app/window_system.h"

namespace tessera::movie {

struct MovieDisplayMode {
    platform::app::DisplaySettings settings;
    // The display's own number for the mode; -1 when the desktop stays.
    int modeNumber = -1;
};

// The candidates, tried in order.
extern const std::array<platform::app::DisplaySettings, 24> kMovieDisplayModes;
// How often restoring the desktop is tried, 50 milliseconds apart, before it is given up with a
// warning (a display that never answers must not hold the program for ever).
inline constexpr int kDesktopRestoreAttempts = 40;

MovieDisplayMode ChooseMovieDisplayMode(platform::app::WindowSystem& windows);
// Switches the window's display to the chosen mode; false when it stays on the desktop.
bool ApplyMovieDisplayMode(platform::app::WindowSystem& windows, platform::app::WindowHandle window,
                           const MovieDisplayMode& mode);
// Back to the desktop's own mode, retried while it fails; false when every attempt failed.
bool RestoreDesktopMode(platform::app::WindowSystem& windows, platform::app::WindowHandle window);

}  // namespace tessera::movie
