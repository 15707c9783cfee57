#pragma once
// A network game from the command line, on the front end's game start as a game set up on the
// screens would be: -host MAP hosts the map over TCP on -port and starts it once -players
// participants (the host included) have joined; -join ADDRESS[:PORT] joins the game hosted
// there, which opens the host's map from this machine's data and starts when the host starts it.

namespace tessera {

// True when the command line names no network game or its connect began; false (the error log
// says why) when the game cannot be hosted or joined.
bool RunCommandLineNetworkGame();

}  // namespace tessera
