#pragma once
// While a replay plays, the watcher may look through any player's eyes: that player becomes the
// game's local player for the view (fog, selection marks, the resource bar, the panels).

namespace tessera {

class GameUI;

// Nothing without a game or for a player index outside 0 to 11.
void ObservePlayer(GameUI& ui, int player);
// The next player after the local one (11 wraps to 0) who takes part; -1 when there is none.
int NextObservablePlayer();

}  // namespace tessera
