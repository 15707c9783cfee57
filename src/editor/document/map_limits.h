#pragma once
// The object limits of a map: a fixed table of rows by map size, each with one limit per object
// category, and the counts of the placed objects by category. A count equal to its limit is
// allowed; one more exceeds it.
//
// Categories: 0 units, 1 buildings, 2 items, 3 start locations, 4 destructables inside the
// playable area, 5 every other doodad and destructable, 6 not counted yet (always 0).

#include <array>
#include <cstdint>
#include <span>

namespace tessera {

class MapDocument;

inline constexpr int kLimitCategoryCount = 7;

struct MapLimitRow {
    // A side length in cells: the row holds maps of at most size x size cells.
    std::int32_t size = 0;
    std::array<std::int32_t, kLimitCategoryCount> limits{};
};

using ObjectCounts = std::array<std::int32_t, kLimitCategoryCount>;

std::span<const MapLimitRow> MapLimitRows();
// The first row whose size x size is at least width x height; the last row for larger maps.
const MapLimitRow& SelectLimitRow(std::int32_t width, std::int32_t height);
// Bit i set when count i is above limit i.
std::uint32_t ExceededLimits(const ObjectCounts& counts, const MapLimitRow& row);
// The unit layer's objects, then the doodad layer's, by category.
ObjectCounts CountMapObjects(MapDocument& document);
// True when no category of the map exceeds its limit; otherwise, unless quiet, one message names
// every exceeded category with its count and limit.
bool CheckObjectLimits(MapDocument& document, bool quiet);

}  // namespace tessera
