#pragma once
// The record that the region properties dialog exchanges with the region layer, one per edited
// region, and the dialog's model: what the edited records share (the dialog shows only that), how
// the dialog's values go back into the records, and the ranges the four bound fields accept.

#include <cstdint>
#include <optional>
#include <string>
#include <vector>

#include "base/type_code.h"
#include "world/world_rect.h"

namespace tessera {

class Region;

inline constexpr std::size_t kRegionPropertiesNameSize = 128;
inline constexpr std::size_t kRegionPropertiesSoundSize = 100;
// Two bounds closer than this count as the same value.
inline constexpr float kRegionPropertiesTolerance = 0.001f;

struct RegionProperties {
    float bottom = 0.0f;
    float left = 0.0f;
    float top = 0.0f;
    float right = 0.0f;
    TypeCode weather = 0;
    std::string name;
    std::string sound;
    // Alpha in the top byte.
    std::uint32_t colour = 0;

    bool operator==(const RegionProperties&) const = default;
};

RegionProperties ReadRegionProperties(const Region& region);

// A value is set only when every record has it; the colour is 0 (no alpha) when they differ.
struct SharedRegionProperties {
    std::optional<float> left;
    std::optional<float> right;
    std::optional<float> bottom;
    std::optional<float> top;
    std::uint32_t colour = 0;
    std::optional<TypeCode> weather;
    std::optional<std::string> sound;
};

SharedRegionProperties FindSharedProperties(const std::vector<RegionProperties>& records);

// The dialog's values. An unset value leaves the records as they are; a weather of 0 or an empty
// sound clears it; a colour without alpha is no colour.
struct RegionPropertyEdits {
    std::optional<std::string> name;
    std::optional<float> left;
    std::optional<float> right;
    std::optional<float> bottom;
    std::optional<float> top;
    std::uint32_t colour = 0;
    std::optional<TypeCode> weather;
    std::optional<std::string> sound;
};

// The name is taken only when exactly one record is edited; texts are cut to their record sizes.
void ApplyRegionPropertyEdits(const RegionPropertyEdits& edits, std::vector<RegionProperties>& records);

struct BoundRange {
    float minimum = 0.0f;
    float maximum = 0.0f;
};

struct RegionBoundRanges {
    BoundRange left;
    BoundRange right;
    BoundRange bottom;
    BoundRange top;
};

// Each bound stays inside the map and one grid step short of its opposite bound (the field's
// value when it holds one, else the map's edge), so that no rectangle turns inside out.
RegionBoundRanges ComputeBoundRanges(const WorldRect& map, float step, const SharedRegionProperties& fields);

// A value moved to the nearest multiple of the region grid step, as the layer snaps bounds.
float SnapToRegionGrid(float value, float step);

}  // namespace tessera
