#pragma once
// What the in-game interface shows of the game's event records, drained after each step: a dead
// hero's display and the interface refreshes, a kill's bounty effect and a revived hero's show
// (the revive art at the hero, its ping on its owner's minimap, its sound).

namespace tessera {

class Game;

// The interface's and the sound side's drains of the game's event queue, once the game exists.
void AttachGameViewEvents(Game& game);

}  // namespace tessera
