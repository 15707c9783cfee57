#pragma once
// The regions the map's editor keeps ("map.regions"), as the game reads them: each region's id and
// world rectangle. The placed waygates name the region they lead to by its id.

#include <cstdint>
#include <vector>

namespace tessera {

namespace platform::objects {
class MemoryStream;
}

struct MapRegionRect {
    std::int32_t id = -1;
    float minX = 0;
    float minY = 0;
    float maxX = 0;
    float maxY = 0;
};

// False (the stream failed) for a damaged part or one of a version without world rectangles.
bool ReadMapRegionRects(platform::objects::MemoryStream& stream, std::vector<MapRegionRect>& regions);
// The open map's regions; empty (and true) when the map has none, false for a damaged part.
bool LoadMapRegionRects(std::vector<MapRegionRect>& regions);
// The region with the id, or null.
const MapRegionRect* FindMapRegion(const std::vector<MapRegionRect>& regions, std::int32_t id);

}  // namespace tessera
