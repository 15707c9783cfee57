#pragma once
// The minimap picture of the running game: the terrain of the whole map, a square of its owner's
// colour for every unit the local player may see, and the local player's fog in the alpha.

#include <array>
#include <cstdint>
#include <vector>

#include "object/object_handle.h"

#include "ui/game/minimap/minimap_colours.h"
#include "ui/game/minimap/minimap_image.h"

namespace tessera {

class Game;
class Terrain;

// The layout of the terrain's playable area (the camera's bounds) in a frame of that size.
MinimapLayout GameMinimapLayout(const Game& game, const Terrain& terrain, float frameWidth,
                                float frameHeight);
// The terrain picture, kept by the image; made once per map, since the ground rarely changes.
void RenderGameMinimapTerrain(Terrain& terrain, const MinimapLayout& layout, MinimapImage& image);

// The minimap picture the loaded map carries (minimap_names::kMapPictureSuffix): false, with out
// untouched, without one, or for a picture that does not load or is not 256 x 256.
bool LoadMapMinimapPicture(std::vector<std::uint32_t>& out);
// The map's own picture when it has one, else the picture made from the terrain.
void SetGameMinimapTerrain(Terrain& terrain, const MinimapLayout& layout, MinimapImage& image);

// What the minimap's toggles switch: the terrain picture (else black), the units, the player
// colours (else the relation colours), the fog, the tint of the tint grid; and the blink.
struct MinimapDrawOptions {
    bool showTerrain = true;
    bool showUnits = true;
    bool playerColours = true;
    bool showFog = true;
    bool cellTint = false;
    bool blinkOn = false;
};

// A hero drawn over the picture as a sprite: its frame point and whether it flashes.
struct MinimapHeroBlip {
    float x = 0.0f;
    float y = 0.0f;
    bool flashing = false;
};
using MinimapHeroBlips = std::array<std::vector<MinimapHeroBlip>, kMinimapSlots>;

// The icons of marked units and of their ghosts (kMinimapIconSize square): a gold mine's, another
// marked structure's and a circle of power's. A unit whose icon is empty is drawn as a square.
struct MinimapIcons {
    std::vector<std::uint32_t> mine;
    std::vector<std::uint32_t> marked;
    std::vector<std::uint32_t> power;
};
// The icons the minimap's constants name; one that is missing or of another size stays empty.
MinimapIcons LoadMinimapIcons();

// What the picture marks besides the units: their icons, and the ghosts the local view shows;
// and the units it draws (the world view's roster), every unit of the map when null.
struct MinimapMarks {
    const MinimapIcons* icons = nullptr;
    const std::vector<ObjectHandle>* ghosts = nullptr;
    const std::vector<ObjectHandle>* units = nullptr;
};

// The terrain picture again with the units and the fog of now over it; the heroes the local
// player may see go into heroes by their owner's slot, and colours gets the slot colours used.
void RenderGameMinimapUnits(const Game& game, const MinimapLayout& layout, const MinimapDrawOptions& options,
                            MinimapImage& image, MinimapHeroBlips& heroes, MinimapSlotColours& colours,
                            const MinimapMarks& marks = {});
// Both, with the toggles as a new game has them.
void RenderGameMinimap(const Game& game, Terrain& terrain, const MinimapLayout& layout, MinimapImage& image,
                       MinimapHeroBlips& heroes);

}  // namespace tessera
