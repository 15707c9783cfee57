#pragma once
// Full-screen movie playback between a shut-down of the rendering device and its return.

#include <string>

namespace tessera {

// Plays a movie file (archives first, then a plain path) with its subtitle file (null or empty
// for the default one); the first word is not used. 1 when the movie played; 0, with the device
// left alone, when the file does not exist or holds no movie that can be decoded (logged).
int PlayMovie(int unused, const char* movieFile, const char* subtitleFile, int mute);
// The movie file of the last request; empty when none was made.
std::string GetLastMovieRequest();
void ResetMoviePlayback();

}  // namespace tessera
