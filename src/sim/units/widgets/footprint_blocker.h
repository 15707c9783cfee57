#pragma once
// What a standing building keeps of its stamped footprint: the point it was stamped at, the path
// flags of each layer it blocks, its rectangle and how often it is lifted out. The blocking itself
// is the footprint's stamps in the path grid's stamp layers.

#include <cstdint>
#include <vector>

#include "pathing/path_grid.h"
#include "pathing/vector2.h"

namespace tessera {

class FootprintBlocker {
  public:
    FootprintBlocker(const Vector2& point, std::vector<std::uint8_t> layerFlags)
        : point_(point), layerFlags_(std::move(layerFlags)) {}

    const Vector2& Point() const { return point_; }
    const std::vector<std::uint8_t>& LayerFlags() const { return layerFlags_; }
    const GridRect& Rect() const { return rect_; }
    void SetRect(const GridRect& rect) { rect_ = rect; }
    // Raised (on) or lowered; above 0 the footprint is ignored by free-cell tests of its own.
    void SetOccupancyLifted(const bool on) { liftCount_ += on ? 1 : -1; }
    std::int32_t LiftCount() const { return liftCount_; }

  private:
    Vector2 point_;
    std::vector<std::uint8_t> layerFlags_;
    GridRect rect_;
    std::int32_t liftCount_ = 0;
};

}  // namespace tessera
