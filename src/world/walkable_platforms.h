#pragma once
// The walkable platforms of the world (bridges and the like): surfaces that raise the ground
// height and the pathing level where they stand, and that world picks can hit. The world facade
// asks them through this list; until platforms are placed on the map, the list holds none.

#include <cstdint>
#include <memory>

#include "base/vector3.h"

namespace tessera {

class PlatformList {
  public:
    virtual ~PlatformList() = default;
    // The highest platform surface under (x, y).
    virtual bool GetPlatformHeight(float /*x*/, float /*y*/, float& /*height*/) const { return false; }
    // The level of the highest platform covering a pathing cell.
    virtual bool GetPlatformCellLevel(std::int32_t /*col*/, std::int32_t /*row*/,
                                      std::int32_t& /*level*/) const {
        return false;
    }
    // The nearest platform hit of the ray from start towards through.
    virtual bool RayTest(const Vector3& /*start*/, const Vector3& /*through*/, float& /*distance*/) const {
        return false;
    }
};

}  // namespace tessera
