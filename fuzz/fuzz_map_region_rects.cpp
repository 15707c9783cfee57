// The game's reader of a map's regions part: arbitrary bytes read as the part. A read that fails
// leaves no regions; one that succeeds gives no more regions than the bytes could hold.
#include <cstddef>
#include <cstdint>
#include <cstdlib>
#include <vector>

#include "platform/objects/memory_stream.h"
#include "world/map/map_region_rects.h"

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
    tessera::platform::objects::MemoryStream in(data, static_cast<std::uint32_t>(size));
    std::vector<tessera::MapRegionRect> regions(1);
    const bool read = tessera::ReadMapRegionRects(in, regions);
    if (!read && !regions.empty()) std::abort();
    if (read && regions.size() * 21 > size) std::abort();
    if (read) (void)tessera::FindMapRegion(regions, 0);
    return 0;
}
