#pragma once
// Movies from the front end: a campaign's prologue, opening and ending. The front end names a
// movie; the file is NAME.movie in the movie folder of the program's base directory, its subtitles
// NAME.subtitles in the data's movie folder. Playing one takes the screens down, plays the movie
// full screen and brings the same screen row back. The player itself is the program's: it is
// installed through the port below (without it nothing plays).

#include <string>

#include "base/port.h"

namespace tessera {

class FrontEndMoviePlayer {
  public:
    virtual ~FrontEndMoviePlayer() = default;
    // False when the file holds no movie that can be played.
    virtual bool CanPlay(const char* /*file*/) { return false; }
    // Plays it full screen with the subtitle file (one that does not exist shows none); false
    // when it did not play.
    virtual bool Play(const char* /*file*/, const char* /*subtitles*/, bool /*mute*/) { return false; }
};
using FrontEndMoviePort = Port<FrontEndMoviePlayer>;

namespace frontend {

inline constexpr const char* kMovieFolder = "movies";
// Names no file: the movie shows no subtitles.
inline constexpr const char* kNoSubtitles = "movies\\none.subtitles";
// The option that shows subtitles, and the one whose 0 mutes the movie.
inline constexpr int kSubtitlesOption = 26;
inline constexpr int kMovieSoundOption = 21;

// The movie file of a name: base directory, movie folder, NAME.movie. Empty when it cannot be
// formed (an empty name, one that reaches out of the folder, a path too long).
std::string FormatMoviePath(const std::string& name);
// The subtitle file of a name in the data's movie folder.
std::string FormatMovieName(const std::string& name);

// Plays the file at once (the caller has taken the screens down), with the caption when the
// subtitles option is on and muted while the movie sound option is off; false when it did not play.
bool PlayMovie(const char* file, const char* caption);
// Asks for the named movie: the screens go at the next frame, it plays and the current row comes
// back. False, with a message on the current screen that stays as it is, when the movie cannot be
// played (its file is missing or damaged).
bool PlayMovieFromFrontEnd(const std::string& name);
// The name of the movie waiting for the next frame; empty when none waits.
const std::string& PendingFrontEndMovie();

}  // namespace frontend
}  // namespace tessera
