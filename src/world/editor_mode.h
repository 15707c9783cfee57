#pragma once
// The word that tells shared world code it runs inside the map editor (non-zero) rather than the
// game (0, the default): the editor then applies footprints to the terrain's pathing and skips
// what only the game shows.

namespace tessera {

int GetEditorModeFlag();
void SetEditorModeFlag(int value);

}  // namespace tessera
