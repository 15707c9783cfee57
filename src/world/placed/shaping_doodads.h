#pragma once
// The list of terrain-shaping doodads that ends a doodad layer's file: uint32 0 (a version nobody
// checks), uint32 count, then per entry the doodad's code, variation and the origin corner (x, y).
// Until the terrain takes the list over, a layer keeps the entries as they were read and writes
// them back unchanged.

#include <cstdint>
#include <vector>

#include "base/type_code.h"

namespace tessera {

namespace platform::objects {
class MemoryStream;
}

struct ShapingDoodadEntry {
    TypeCode code = 0;
    std::int32_t variation = 0;
    std::int32_t originX = 0;
    std::int32_t originY = 0;

    friend bool operator==(const ShapingDoodadEntry&, const ShapingDoodadEntry&) = default;
};

// Replaces the list; 0 (list untouched) when the stream ends early or the count cannot fit.
int ReadShapingDoodadList(platform::objects::MemoryStream& stream, std::vector<ShapingDoodadEntry>& list);
// Returns 1.
int WriteShapingDoodadList(platform::objects::MemoryStream& stream,
                           const std::vector<ShapingDoodadEntry>& list);

}  // namespace tessera
