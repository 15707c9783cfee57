#pragma once
// The command-line start: a map named with -launch-text starts a single-player game at the end
// of the start-up, once (until the front end's main menu runs it, the entry does); a replay file
// named there (by its extension) is played back instead.

namespace tessera {

// True when no map is named or its game started; false (the error log names the map) when the
// named map cannot start a game.
bool RunCommandLineGame();

}  // namespace tessera
