/*
 * Copies a region into a plain record, reduces several records to the values they share, puts
 * edited values back, and works out limits and grid positions for bounds. Data runs from
 * ReadRegionProperties into a vector of records, through FindSharedProperties to the fields, and
 * back through ApplyRegionPropertyEdits, which changes the records and not a Region. Nothing is
 * kept between calls.
 */
#include "editor/document/parts/region_properties.h"

#include <cmath>

#include "editor/document/parts/region.h"

namespace tessera {
namespace {

// The value when every record's field is within the tolerance of the first record's.
std::optional<float> SharedBound(const std::vector<RegionProperties>& records,
                                 float RegionProperties::*field) {
    // The list must not be empty; FindSharedProperties returns before this for an empty one.
    const float first = records.front().*field;
    for (const RegionProperties& record : records) {
        // Each value is measured against the first, not against its neighbours: 0, 0.0009 and
        // -0.0009 are shared as 0, though the last two lie 0.0018 apart.
        if (std::fabs(record.*field - first) > kRegionPropertiesTolerance) return std::nullopt;
    }
    return first;
}

void SetBound(const std::optional<float>& value, RegionProperties& record, float RegionProperties::*field) {
    if (value.has_value()) record.*field = *value;
}

}  // namespace

RegionProperties ReadRegionProperties(const Region& region) {
    const WorldRect rect = region.GetWorldRect();
    RegionProperties record;
    record.bottom = rect.minY;
    record.left = rect.minX;
    record.top = rect.maxY;
    record.right = rect.maxX;
    record.weather = region.Weather();
    record.name = region.Name().substr(0, kRegionPropertiesNameSize - 1);
    record.sound = region.SoundName().substr(0, kRegionPropertiesSoundSize - 1);
    record.colour = region.Colour();
    return record;
}

SharedRegionProperties FindSharedProperties(const std::vector<RegionProperties>& records) {
    SharedRegionProperties shared;
    if (records.empty()) return shared;
    const RegionProperties& first = records.front();
    shared.left = SharedBound(records, &RegionProperties::left);
    shared.right = SharedBound(records, &RegionProperties::right);
    shared.bottom = SharedBound(records, &RegionProperties::bottom);
    shared.top = SharedBound(records, &RegionProperties::top);
    shared.colour = first.colour;
    shared.weather = first.weather;
    shared.sound = first.sound;
    for (const RegionProperties& record : records) {
        // Comparing with first, not with shared, keeps a colour already set to 0 from affecting
        // later comparisons.
        if (record.colour != first.colour) shared.colour = 0;
        if (record.weather != first.weather) shared.weather.reset();
        if (record.sound != first.sound) shared.sound.reset();
    }
    return shared;
}

void ApplyRegionPropertyEdits(const RegionPropertyEdits& edits, std::vector<RegionProperties>& records) {
    for (RegionProperties& record : records) {
        if (records.size() == 1 && edits.name.has_value())
            record.name = edits.name->substr(0, kRegionPropertiesNameSize - 1);
        SetBound(edits.left, record, &RegionProperties::left);
        SetBound(edits.right, record, &RegionProperties::right);
        SetBound(edits.bottom, record, &RegionProperties::bottom);
        SetBound(edits.top, record, &RegionProperties::top);
        // The top byte decides: 0x80aabbcc replaces the colour, while 0x00aabbcc leaves it alone.
        if ((edits.colour >> 24) != 0) record.colour = edits.colour;
        if (edits.weather.has_value()) record.weather = *edits.weather;
        if (edits.sound.has_value()) record.sound = edits.sound->substr(0, kRegionPropertiesSoundSize - 1);
    }
}

RegionBoundRanges ComputeBoundRanges(const WorldRect& map, const float step,
                                     const SharedRegionProperties& fields) {
    RegionBoundRanges ranges;
    // With a right field of 64 and a step of 32, left may go up to 32; without one, the map's
    // right edge takes the place of 64.
    ranges.left = {map.minX, fields.right.value_or(map.maxX) - step};
    ranges.right = {fields.left.value_or(map.minX) + step, map.maxX};
    ranges.bottom = {map.minY, fields.top.value_or(map.maxY) - step};
    ranges.top = {fields.bottom.value_or(map.minY) + step, map.maxY};
    return ranges;
}

float SnapToRegionGrid(const float value, const float step) {
    // Adding a half before floor rounds negatives to the nearest step too: with step 32, -49 gives
    // floor(-1.03) = -2, so -64. A halfway value goes up, -48 to -32. The step must not be 0.
    return step * std::floor(value / step + 0.5f);
}

}  // namespace tessera
