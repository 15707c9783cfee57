/*
 * Picks, applies and undoes the display mode of a full-screen movie. The mode number found by the
 * choice is what the switch later passes to the window system, with -1 standing for the desktop's
 * own mode in both directions.
 */
#include "gfx/movie/movie_display_modes.h"

#include <chrono>
#include <thread>

#include "platform/support/debug_log.h"

namespace tessera::movie {

using platform::app::DisplaySettings;

// Four-to-three modes first (the movies are made for them), then the common wide ones.
const std::array<DisplaySettings, 24> kMovieDisplayModes = {{
    {1024, 768, 32, 60}, {1024, 768, 32, 75}, {1024, 768, 32, 85}, {1024, 768, 16, 60},
    {1024, 768, 16, 75}, {1024, 768, 16, 85}, {800, 600, 32, 60},  {800, 600, 32, 75},
    {800, 600, 32, 85},  {800, 600, 16, 60},  {800, 600, 16, 75},  {800, 600, 16, 85},
    {1280, 1024, 32, 60}, {1280, 1024, 32, 75}, {1280, 960, 32, 60}, {1152, 864, 32, 60},
    {1280, 720, 32, 60}, {1280, 800, 32, 60}, {1366, 768, 32, 60}, {1600, 900, 32, 60},
    {1920, 1080, 32, 60}, {640, 480, 32, 60}, {640, 480, 16, 60}, {640, 480, 32, 75},
}};

MovieDisplayMode ChooseMovieDisplayMode(platform::app::WindowSystem& windows) {
    MovieDisplayMode chosen;
    chosen.settings = {platform::app::kDefaultWindowWidth, platform::app::kDefaultWindowHeight,
                       windows.GetDesktopBitsPerPixel(), 0};
    // The table is the outer loop, so its order decides and not the display's. If the display
    // lists 800x600x32 at 60 as number 3 and 1024x768x16 at 60 as number 8, number 8 wins because
    // its row comes earlier.
    for (const DisplaySettings& candidate : kMovieDisplayModes) {
        DisplaySettings offered;
        for (int number = 0; windows.GetDisplaySettings(0, number, &offered); ++number) {
            if (offered == candidate) {
                chosen.settings = candidate;
                chosen.modeNumber = number;
                return chosen;
            }
        }
    }
    return chosen;
}

// A negative number is refused before the call, since -1 would ask for the desktop mode.
bool ApplyMovieDisplayMode(platform::app::WindowSystem& windows, const platform::app::WindowHandle window,
                           const MovieDisplayMode& mode) {
    return mode.modeNumber >= 0 && windows.ChangeDisplaySettings(window, 0, mode.modeNumber);
}

bool RestoreDesktopMode(platform::app::WindowSystem& windows, const platform::app::WindowHandle window) {
    // Each failed attempt is followed by a sleep, so giving up takes at least 40 x 50 ms = 2
    // seconds, during which the calling thread is blocked.
    for (int attempt = 0; attempt < kDesktopRestoreAttempts; ++attempt) {
        if (windows.ChangeDisplaySettings(window, 0, -1)) return true;
        std::this_thread::sleep_for(std::chrono::milliseconds(50));
    }
    platform::support::DebugLog(platform::support::LogLevel::kWarning,
                                "movie: the desktop's display mode could not be restored");
    return false;
}

}  // namespace tessera::movie
