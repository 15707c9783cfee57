#pragma once
// The markers of a map's preview picture: gold mines, neutral buildings and the players' start
// locations. The editor lists them from the unit layer and saves the list with the map as the
// preview icon file, little-endian, every field 4 bytes:
//
//   int32 version (0; any version is read alike), int32 count, then per icon int32 kind (0 gold
//   mine, 1 neutral building, 2 start location), int32 x, int32 y (its centre in image pixels),
//   uint32 colour (bytes blue, green, red, alpha; the default colour: drawn untinted)

#include <cstdint>
#include <vector>

#include "world/world_rect.h"

namespace tessera {

class MapDocument;
namespace platform::objects {
class MemoryStream;
}

struct PreviewIconEntry {
    std::int32_t kind = 0;
    std::int32_t x = 0;
    std::int32_t y = 0;
    std::uint32_t colour = 0;
};

inline constexpr std::int32_t kIconGoldMine = 0;
inline constexpr std::int32_t kIconNeutralBuilding = 1;
inline constexpr std::int32_t kIconStartLocation = 2;
// The colour of markers drawn with the icon's own colours.
inline constexpr std::uint32_t kUntintedIconColour = 0xFFFFFFFFu;

struct PreviewIcons {
    static int WriteStream(platform::objects::MemoryStream& stream,
                           const std::vector<PreviewIconEntry>& list);
    // 0 for a stream cut short or a count that cannot fit in it; the list then holds nothing.
    static int ReadStream(platform::objects::MemoryStream& stream, std::vector<PreviewIconEntry>& list);
    // baseName plus the icon file's suffix, written whole.
    static bool Save(const char* baseName, const std::vector<PreviewIconEntry>& list);
    // Empties the list first; false when the file is missing or refused.
    static bool Load(const char* baseName, std::vector<PreviewIconEntry>& list);
};

// A world point's pixel in an image rectangle that stands for the world rectangle; image y grows
// downwards while world y grows upwards.
void MapPointToImage(const WorldRect& world, float x, float y, const WorldRect& image, std::int32_t& outX,
                     std::int32_t& outY);
// The markers of the unit layer for a width x height picture (flag 0x80: of the playable area).
void BuildPreviewIcons(MapDocument& document, std::int32_t width, std::int32_t height, std::uint32_t flags,
                       std::vector<PreviewIconEntry>& list);
// The list for the map save's 256 x 256 picture (flags 0x8b), saved beside baseName.
bool SavePreviewIcons(MapDocument& document, const char* baseName);

}  // namespace tessera
