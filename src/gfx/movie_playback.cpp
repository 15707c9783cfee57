/*
 * Stands in for movie playback by remembering the requested file name and writing a debug line,
 * with no lock around the shared name.
 */
#include "gfx/movie_playback.h"

#include "base/step_trace.h"
#include "platform/support/debug_log.h"

namespace tessera {
namespace {

std::string& LastRequest() {
    static std::string path;
    return path;
}

}  // namespace

void PlayMovie(int /*unused*/, const char* const movieFile, const char* /*subtitleFile*/, int /*mute*/) {
    TraceStep("PlayMovie");
    // A null name is stored as empty, which then reads like no request.
    LastRequest() = movieFile != nullptr ? movieFile : "";
    platform::support::DebugLog(platform::support::LogLevel::kDebug,
                                "movie playback is not built; skipping %s", LastRequest().c_str());
}

std::string GetLastMovieRequest() {
    return LastRequest();
}

void ResetMoviePlayback() {
    LastRequest().clear();
}

}  // namespace tessera
