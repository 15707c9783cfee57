#pragma once
// The map's preview picture: the terrain paints the map into one pixel per cell (four per cell
// side under debug flag 1), the picture is scaled into a square with the map's proportions kept
// and centred, filtered, and written in the compressed texture form the game shows in its map
// lists. Pixels are 32-bit words, bytes blue, green, red, alpha.

#include <cstdint>
#include <string>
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

// A picture of the map that the map maker asks for: its file, side, minimap flags and filter.
struct PreviewExportOptions {
    static constexpr std::size_t kMaxFileName = 260;
    std::string fileName;
    std::int32_t size = 256;
    std::uint32_t flags = 0;
    ImageFilterParameters filter;
};
// The flags that paint the filtered base picture, and those of the unfiltered overlay (pathing,
// regions and the other overlays, painted with the alternative colours) laid over it by its alpha.
inline constexpr std::uint32_t kExportBaseFlags = 0x48b;
inline constexpr std::uint32_t kExportOverlayFlags = 0xb4;

// Each colour channel a * over + (1 - a) * base with a = over's alpha / 255; base where over's alpha
// is 0; base's alpha stays.
std::uint32_t BlendExportPixel(std::uint32_t base, std::uint32_t over);

// The base picture and the overlay, each scaled into a size x size square, blended, the markers
// drawn over them with flag 0x40, written as an uncompressed 24-bit picture whole (a temporary file,
// then a rename). False, with nothing written, for an empty or too long file name or a size outside
// 1..4096.
bool ExportPreviewImage(MapDocument& document, const PreviewExportOptions& options);

}  // namespace tessera
