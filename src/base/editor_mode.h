#pragma once
// The word that tells shared code it runs inside the map editor (non-zero) rather than the game (0,
// the default): the world then applies footprints to the terrain's pathing and skips what only the
// game shows, and the object-type data fills the lists of the editor's palettes.

namespace tessera {

int GetEditorModeFlag();
void SetEditorModeFlag(int value);

}  // namespace tessera
