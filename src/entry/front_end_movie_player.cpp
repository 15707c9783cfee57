/*
 * Plays a front-end movie in the movie window, then makes the device window the application's
 * window again and restores its title.
 */
#include "entry/front_end_movie_player.h"

#include <string>

#include "gfx/device_facade.h"
#include "gfx/movie/movie_playback.h"
#include "gfx/movie/movie_window.h"
#include "platform/app/windows.h"
#include "ui/frontend/movies/front_end_movies.h"

namespace tessera {
namespace {

namespace app = platform::app;

class MovieWindowPlayer final : public FrontEndMoviePlayer {
  public:
    bool CanPlay(const char* const file) override { return movie::OpenMovieFile(file, nullptr) != nullptr; }
    bool Play(const char* const file, const char* const subtitles, const bool mute) override {
        const char* const title = app::GetWindowTitle();
        // Copied before playback, so that the title to restore does not depend on the returned
        // pointer staying valid.
        const std::string kept = title != nullptr ? title : "";
        app::BeginMoviePlayback();
        // The result is only kept here, so a movie that fails to play goes through the same
        // restoring steps.
        const bool played = PlayMovie(0, file, subtitles, mute ? 1 : 0) != 0;
        app::SetAppWindow(GetDeviceWindow());
        app::SetWindowTitle(GetDeviceWindow(), kept.c_str());
        app::EndMoviePlayback();
        return played;
    }
};

MovieWindowPlayer& Player() {
    static MovieWindowPlayer player;
    return player;
}

}  // namespace

FrontEndMoviePlayer& MovieWindowMoviePlayer() {
    return Player();
}

}  // namespace tessera
