#pragma once
// What a tool palette page has chosen to paint or place: twelve words, exchanged by value between
// the pages, the palette tree and the world view's tool.

#include <array>
#include <cstdint>

namespace tessera {

struct ToolRecord;

inline constexpr std::int32_t kChoiceValueUnset = static_cast<std::int32_t>(0xDEADBEEFu);
// The float nearest to the unset word read as a signed integer.
inline constexpr float kChoiceRealUnset = -559038720.0f;

enum ChoiceKind : std::int32_t {
    kChoiceNone = -1,
    kChoiceIndex = 1,
    kChoiceDoodad = 3,
    kChoiceUnit = 4,
    kChoiceRegion = 5,
    kChoiceTerrain = 6,
};

// The region record's first value when the region page draws regions.
inline constexpr std::int32_t kRegionDrawingChoice = 1;

struct ChoiceRecord {
    std::int32_t kind = kChoiceNone;
    std::int32_t brushSize = 0;
    std::int32_t brushShape = 0;
    std::array<std::int32_t, 5> values{kChoiceValueUnset, kChoiceValueUnset, kChoiceValueUnset,
                                       kChoiceValueUnset, kChoiceValueUnset};
    std::array<float, 4> reals{kChoiceRealUnset, kChoiceRealUnset, kChoiceRealUnset, kChoiceRealUnset};

    // The record as a pattern: same kind, and every set value or real of this one equal to the
    // other's (reals within a small tolerance); the brush words never count.
    bool Matches(const ChoiceRecord& other) const;
};

// The tool palette page of an edit mode: terrain 0, units 2, doodads 1, regions 3, cameras 4;
// -1 for no mode.
std::int32_t PalettePageOfEditMode(std::int32_t mode);

// The world view's tool for a terrain choice (the combined terrain tool: tile code, cliff
// operation and cliff code, height operation) with the record's brush; any other record, or a
// terrain choice of nothing, gives no tool.
ToolRecord TerrainToolOfChoice(const ChoiceRecord& choice);
// The world view's tool of any choice: terrain as above, a unit choice places its type for its
// owner, a doodad choice lays its type with the doodad brush, a region choice of drawing draws
// regions; anything else gives no tool (clicks select).
ToolRecord ToolOfChoice(const ChoiceRecord& choice);

}  // namespace tessera
