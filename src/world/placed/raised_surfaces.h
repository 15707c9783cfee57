#pragma once
// The raised surfaces of the world: flat tops that structures stand over their footprints at a
// height above the ground. Placed objects marked to stand on raised surfaces stand on the highest
// one under them. Each entry belongs to one widget, which names it by the id it registered it
// under; registering an id again moves its surface.

#include <cstdint>
#include <vector>

#include "world/world_rect.h"

namespace tessera {

class RaisedSurfaceList {
  public:
    void Register(std::int32_t id, const WorldRect& rect, float height);
    // An id that names no surface changes nothing.
    void Remove(std::int32_t id);
    // The height of the highest surface whose rectangle holds the point; false for none.
    bool FindAt(float x, float y, float& height) const;
    std::size_t Count() const { return entries_.size(); }

  private:
    struct Entry {
        std::int32_t id;
        WorldRect rect;
        float height;
    };
    std::vector<Entry> entries_;
};

}  // namespace tessera
