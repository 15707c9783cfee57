#pragma once
// The destructables of a new game's placed-objects file go to the game, which makes each one
// where the map placed it.

#include <cstdint>

#include "base/port.h"
#include "base/type_code.h"

namespace tessera {

// What the game's maker receives for a destructable of the placed-objects file.
struct DestructableHookRecord {
    TypeCode code = 0;  // first character in the most significant byte
    float x = 0.0f;
    float y = 0.0f;
    float facing = 0.0f;  // degrees
    float scaleA = 0.0f;
    std::int32_t variation = 0;
    float scaleB = 0.0f;
    std::int32_t placement = 0;  // the file record's explicit-height flag
    float z = 0.0f;
};
// The game's maker of the destructables that a new game's placed-objects file holds, installed
// with the game's hooks; with the defaults those destructables are neither made nor kept by the
// layer.
class PlacedDestructableMaking {
  public:
    virtual ~PlacedDestructableMaking() = default;
    virtual void Make(const DestructableHookRecord& /*record*/) const {}
};
using PlacedDestructablePort = Port<const PlacedDestructableMaking>;

}  // namespace tessera
