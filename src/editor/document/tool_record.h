#pragma once
// What a click or drag in the world view applies: the palette's current tool, and the kind of
// pointer report that carries it (the press that begins a stroke, a drag step, the release).

#include <cstdint>

namespace tessera {

// A tool word that the tool does not use.
inline constexpr std::int32_t kToolValueNone = static_cast<std::int32_t>(0xDEADBEEFu);

enum ToolType : std::int32_t {
    kToolNone = -1,
    kToolTilePaint = 0,
    kToolHeight = 1,
    kToolCliff = 2,
    kToolDoodadBrush = 3,
    kToolUnitPlacement = 4,
    kToolRegionDrawing = 5,
    kToolCombinedTerrain = 6,
};

struct ToolRecord {
    std::int32_t type = kToolNone;
    std::int32_t brushSize = kToolValueNone;
    std::int32_t brushShape = kToolValueNone;
    // The tile, operation or object type code of the tool.
    std::int32_t code = kToolValueNone;
    // Unit placement: the owning player; the doodad brush: the facing in degrees (-1 random),
    // then in thirdValue the placement mode (the scale mode 0 to 4) and in fourthValue the
    // alternate variant.
    std::int32_t secondValue = kToolValueNone;
    std::int32_t thirdValue = kToolValueNone;
    std::int32_t heightOperation = kToolValueNone;
    std::int32_t tileVariation = kToolValueNone;
    std::int32_t fourthValue = kToolValueNone;
};

// The pointer report of one application (the input dispatcher's flags).
inline constexpr std::uint32_t kToolStrokeStart = 0x1;
inline constexpr std::uint32_t kToolDragStep = 0x2;
inline constexpr std::uint32_t kToolRelease = 0x4;

}  // namespace tessera
