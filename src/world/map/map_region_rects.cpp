/*
 * Reads a map's region part into a list of ids with world rectangles. LoadMapRegionRects passes a
 * callback to the part loader, the callback runs ReadMapRegionRects on the stream, and a flag
 * carries damage back out; the flag stays false when the callback is not run.
 */
#include "world/map/map_region_rects.h"

#include "platform/objects/memory_stream.h"
#include "world/map/map_part_files.h"
#include "world/world_names.h"

namespace tessera {
namespace {

using platform::objects::MemoryStream;

constexpr const char* kRegionsExtension = ".regions";
// Versions 2 to 5 keep world rectangles and ids; each later one adds a field after the id.
constexpr std::uint32_t kFirstWorldVersion = 2;
constexpr std::uint32_t kLastVersion = 5;
// Four floats, an empty name and an id.
constexpr std::uint32_t kSmallestRegionBytes = 21;
constexpr std::uint32_t kTextSize = 260;

// Reads a text just to move the stream past it.
bool SkipText(MemoryStream& stream) {
    char text[kTextSize];
    return stream.ReadText(text, sizeof text);
}

}  // namespace

bool ReadMapRegionRects(MemoryStream& stream, std::vector<MapRegionRect>& regions) {
    regions.clear();
    const std::uint32_t version = stream.ReadUInt32();
    std::uint32_t count = 0;
    if (stream.Failed() || version < kFirstWorldVersion || version > kLastVersion ||
        !ReadCount(stream, kSmallestRegionBytes, count)) {
        // A version outside 2 to 5 is no read error in itself, so the stream is marked here.
        stream.MarkFailed();
        return false;
    }
    // Regions gather in a local list, so a failure halfway leaves the caller's list empty, not
    // partly filled.
    std::vector<MapRegionRect> read;
    read.reserve(count);
    for (std::uint32_t i = 0; i < count; ++i) {
        MapRegionRect region;
        region.minX = stream.ReadFloat();
        region.minY = stream.ReadFloat();
        region.maxX = stream.ReadFloat();
        region.maxY = stream.ReadFloat();
        if (!SkipText(stream)) return false;
        region.id = stream.ReadInt32();
        // These later fields are read only to reach the next region.
        if (version >= 3) stream.ReadUInt32();
        if (version >= 4 && !SkipText(stream)) return false;
        if (version >= 5) stream.ReadUInt32();
        if (stream.Failed()) return false;
        read.push_back(region);
    }
    regions = std::move(read);
    return true;
}

bool LoadMapRegionRects(std::vector<MapRegionRect>& regions) {
    regions.clear();
    bool damaged = false;
    struct Target {
        std::vector<MapRegionRect>* regions;
        bool* damaged;
    } target{&regions, &damaged};
    LoadMapPart(
        world_names::kMapPartBaseName, kRegionsExtension,
        [](MemoryStream& stream, int, void* user) {
            auto* const t = static_cast<Target*>(user);
            *t->damaged = !ReadMapRegionRects(stream, *t->regions);
            // Damage travels through the flag; this result is 1 either way.
            return 1;
        },
        &target);
    return !damaged;
}

// The first region with the id wins. The pointer aims into the vector, so it holds only while the
// vector is unchanged.
const MapRegionRect* FindMapRegion(const std::vector<MapRegionRect>& regions, const std::int32_t id) {
    for (const MapRegionRect& region : regions)
        if (region.id == id) return &region;
    return nullptr;
}

}  // namespace tessera
