/*
 * Runs a movie as one blocking call: the file is opened, the rendering device is shut down, the
 * movie window runs to its end and the device is built again. The path of the latest request is
 * kept in a function-local static that the two small functions at the end read and clear.
 */
#include "gfx/movie/movie_playback.h"

#include "base/step_trace.h"
#include "gfx/device_facade.h"
#include "gfx/movie/movie_window.h"
#include "platform/objects/frame_timing.h"
#include "platform/support/debug_log.h"
#include "platform/support/files.h"

namespace tessera {
namespace {

std::string& LastRequest() {
    static std::string path;
    return path;
}

}  // namespace

int PlayMovie(int /*unused*/, const char* const movieFile, const char* const subtitleFile, const int mute) {
    TraceStep("PlayMovie");
    // Stored before any check, so a request that fails is remembered as well; a null path is
    // stored as empty.
    LastRequest() = movieFile != nullptr ? movieFile : "";
    if (movieFile == nullptr || !platform::support::FileExists(movieFile)) return 0;
    // Opened before the device goes: a file that cannot play leaves the screen as it was.
    std::string error;
    auto movie = movie::OpenMovieFile(movieFile, &error);
    if (movie == nullptr) {
        platform::support::DebugLog(platform::support::LogLevel::kWarning, "movie %s cannot be played: %s",
                                    movieFile, error.c_str());
        return 0;
    }
    ShutdownRenderDevice();
    movie::RunMovieWindow(std::move(movie), movieFile, subtitleFile, mute != 0);
    ReinitializeDevice();
    platform::objects::FrameTimingMark(0);
    return 1;
}

std::string GetLastMovieRequest() {
    return LastRequest();
}

void ResetMoviePlayback() {
    LastRequest().clear();
}

}  // namespace tessera
