#pragma once
// Full-screen movie playback. Not built yet: a request is logged and remembered, and the game
// goes on without the movie.

#include <string>

namespace tessera {

// Plays a movie file with its subtitles between a device shut-down and re-initialisation; the
// first word is not used.
void PlayMovie(int unused, const char* movieFile, const char* subtitleFile, int mute);
// The movie file of the last request; empty when none was made.
std::string GetLastMovieRequest();
void ResetMoviePlayback();

}  // namespace tessera
