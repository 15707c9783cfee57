#pragma once
// The records of a map's unit layer part as a game starts with them: each preplaced unit,
// building, item and start location with its place, facing, owner and settings block, read in
// file order without models, footprints or marks (the game makes its own objects of them).

#include <cstdint>
#include <vector>

#include "base/type_code.h"
#include "world/placed/placed_object.h"

namespace tessera::platform::objects {
class MemoryStream;
}

namespace tessera {

struct PlacedUnitRecord {
    TypeCode code = 0;
    float x = 0.0f;
    float y = 0.0f;
    float z = 0.0f;
    float facing = 0.0f;  // radians
    std::int32_t id = 0;
    PlacedObjectSettings settings;
};

// All or nothing: false (records left empty) for a bad magic or version, a bad count or a stream
// that ends early.
bool ReadPlacedUnitRecords(platform::objects::MemoryStream& stream, std::vector<PlacedUnitRecord>& records);
// The unit layer part of the open map; false when it is missing or refused.
bool LoadPlacedUnitRecords(std::vector<PlacedUnitRecord>& records);

}  // namespace tessera
