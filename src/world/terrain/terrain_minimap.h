#pragma once
// The map editor's minimap picture of the terrain: one colour per grid point, the ground tile's
// average colour (or the cliff type's beside cliffs), blight, water tinted by its depth, the map's
// edge, the selection and the pathing data. Terrain::RenderMinimapImage fills a rectangle of the
// editor's image; the editor's minimap window owns the image and asks for what it needs.

#include <cstdint>

namespace tessera {

enum MinimapFlag : std::uint32_t {
    kMinimapTiles = 0x001,
    kMinimapWater = 0x002,
    kMinimapPathing = 0x004,
    // The terrain's own display options decide instead of the four bits given, and the selection
    // is highlighted.
    kMinimapTerrainOptions = 0x100,
    // The alternative default colour; pathing colours blend only where their answer asks for it.
    kMinimapAlternative = 0x200,
    kMinimapBlight = 0x400,
};

// Each channel of c moved towards over by alpha / 255 of over's alpha; c's own alpha stays.
std::uint32_t BlendMinimapColour(std::uint32_t c, std::uint32_t over);

}  // namespace tessera
