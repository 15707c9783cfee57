#pragma once
// The minimap picture of the running game: the terrain of the whole map, a square of its owner's
// colour for every unit the local player may see, and the local player's fog in the alpha.

#include "ui/game/minimap/minimap_image.h"

namespace tessera {

class Game;
class Terrain;

// The layout of the terrain's playable area (the camera's bounds) in a frame of that size.
MinimapLayout GameMinimapLayout(const Game& game, const Terrain& terrain, float frameWidth, float frameHeight);
// The terrain picture, kept by the image; made once per map, since the ground rarely changes.
void RenderGameMinimapTerrain(Terrain& terrain, const MinimapLayout& layout, MinimapImage& image);
// The terrain picture again with the units and the fog of now over it.
void RenderGameMinimapUnits(const Game& game, const MinimapLayout& layout, MinimapImage& image);
// Both.
void RenderGameMinimap(const Game& game, Terrain& terrain, const MinimapLayout& layout, MinimapImage& image);

}  // namespace tessera
