#pragma once
// The command-line start: a map named with -launch-text starts a single-player game once, from
// the main menu's first showing; a replay file named there (by its extension) is played back by
// the start-up instead, and so is a map when no main menu could be shown. A network game named
// with -host or -join begins here too (entry/command_line_network_game.h).

namespace tessera {

// True when no map is named or its game started; false (the error log names the map) when the
// named map cannot start a game.
bool RunCommandLineGame();

}  // namespace tessera
