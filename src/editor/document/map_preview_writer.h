#pragma once
// The map's preview picture: the terrain paints the map into one pixel per cell (four per cell
// side under debug flag 1), the picture is scaled into a square with the map's proportions kept
// and centred, filtered, and written in the compressed texture form the game shows in its map
// lists. Pixels are 32-bit words, bytes blue, green, red, alpha.

#include <cstdint>
#include <vector>

#include "base/image_filters.h"
#include "world/terrain/texel_rect.h"

namespace tessera {

class MapDocument;

// Sizes pixels to the painted rectangle and fills it: the playable area with flag 0x80, else the
// whole terrain. Returns the rectangle, in minimap cells.
TexelRect PaintLayers(MapDocument& document, std::vector<std::uint32_t>& pixels, std::uint32_t flags);

// Scales a sourceWidth x sourceHeight picture (rows from the map's south edge) into a width x height
// one: the proportions kept, centred, nearest-neighbour steps in 16.16 fixed point, then the
// filters; rows are copied in reverse order, so the map's north edge comes first. Pixels outside
// the fitted picture are 0.
void ScaleIntoImage(const std::vector<std::uint32_t>& source, std::int32_t sourceWidth,
                    std::int32_t sourceHeight, std::vector<std::uint32_t>& destination, std::int32_t width,
                    std::int32_t height, const ImageFilterParameters& filter);

// The preview for the map save: minimap flags 0x8b (0xcb with the markers drawn in), the filter from
// the game text, 256 x 256, written compressed to name with its extension replaced.
bool SavePreviewImage(MapDocument& document, const char* name, bool withIcons);

}  // namespace tessera
