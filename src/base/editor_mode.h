#pragma once
// The word that tells shared code it runs inside the map editor (non-zero) rather than the game (0,
// the default): the world then applies footprints to the terrain's pathing and skips what only the
// game shows, and the object-type data fills the lists of the editor's palettes.

namespace tessera {

int GetEditorModeFlag();
void SetEditorModeFlag(int value);

// The editor's water guard (0, the default, or 1), toggled by one of its commands: while it is on,
// cliff edits repair the water after them and the height and level limits keep water in place.
int GetEditorWaterGuard();
void SetEditorWaterGuard(int value);

}  // namespace tessera
