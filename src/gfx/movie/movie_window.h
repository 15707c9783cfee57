#pragma once
// The full-screen movie window: it plays a movie with its subtitles in a loop of its own, while
// the rendering device is shut down, until the movie ends or the user dismisses it (Enter, Escape,
// Space, a mouse button let go, closing the window, or the window losing the focus).
//
// With a screen the movie runs in real time. Without one (headless) nobody watches, so the loop
// runs on a clock of its own that moves a fixed step per turn: the movie plays to its end at once
// and every run shows the same pictures.

#include <memory>
#include <string>

#include "platform/movie/movie_decoder.h"

namespace tessera::movie {

// The picture size assumed when the movie does not give one.
inline constexpr int kDefaultMovieWidth = 800;
inline constexpr int kDefaultMovieHeight = 368;
inline constexpr int kSubtitleFontHeight = 30;
inline constexpr int kSubtitleLineSpacing = 32;
// How often the shown subtitles are looked at.
inline constexpr double kSubtitleUpdateSeconds = 0.1;
// The clock step of a loop turn without a screen.
inline constexpr double kHeadlessStepSeconds = 0.02;
// Read when no subtitle file (or an empty name) is given.
inline constexpr const char* kDefaultSubtitleFile = "intro.subtitles";

// The video fills the window's width at its own aspect, centred vertically; the subtitles start
// below it.
struct MovieLayout {
    int videoTop = 0;
    int videoHeight = 0;
    int subtitleTop = 0;
};
MovieLayout ComputeMovieLayout(int windowWidth, int windowHeight, int sourceWidth, int sourceHeight);

// Reads and opens the movie, then plays it (below); 0 for an empty name or a movie that cannot
// be opened, which is logged.
int RunMovieWindow(const char* movieFile, const char* subtitleFile, bool mute);
// Plays an opened movie: switches the display, opens the window, runs the loop, restores the
// display. 1 once the window has closed.
int RunMovieWindow(std::unique_ptr<platform::movie::MovieDecoder> movie, const std::string& movieName,
                   const char* subtitleFile, bool mute);

// Reads a movie file (archives first, then a plain path) and opens it; null with `error` set.
std::unique_ptr<platform::movie::MovieDecoder> OpenMovieFile(const char* movieFile, std::string* error);

}  // namespace tessera::movie
