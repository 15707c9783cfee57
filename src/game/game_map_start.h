#pragma once
// A new game on a map: the game object's map start. The previous map goes, the map loads (its
// terrain with every chunk built and its path map), a new game starts on it, and then the map's
// placed objects load with the game-start routine run first (PlacedObjectsGameStartPort): in the game
// that routine installs the world's destructable hook, so the map's placed destructables become
// the game's destructables. A saved game loads its map through WorldLoadState instead.

namespace tessera {

class Game;

// The new game, or null (and no game) when the map cannot be opened.
Game* StartGameOnMap(const char* mapPath);
// The game's end: its objects go while the game, the map and the services they call still
// exist (a unit left for the program's own end would let go of its model after the model
// caches are gone), then the game and the map.
void EndGameOnMap();

}  // namespace tessera
