#pragma once
// The in-game menu controller's pages are the game menu, the save and load dialog and the
// options menu: registering their classes under their definitions' names makes the
// controller's pages of these classes.

namespace tessera {

void RegisterGameMenuFrames();

}  // namespace tessera
