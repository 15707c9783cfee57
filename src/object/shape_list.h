#pragma once
// A short list of shapes, one per pathing layer an object (a building) blocks, with a world origin
// from which cells are addressed.

#include <cstdint>

#include "base/real.h"
#include "pathing/path_grid.h"
#include "pathing/vector2.h"

namespace tessera {

namespace platform::objects {
class MemoryStream;
}

class Agent;
class Shape;

class ShapeList {
  public:
    ShapeList() = default;
    ~ShapeList();
    ShapeList(const ShapeList&) = delete;
    ShapeList& operator=(const ShapeList&) = delete;

    // Clears the list, takes the origin and, unless noShapes is set, makes count shapes for the
    // owner's link: with count > 1, shape i blocks layer bit (layers[i] & 31); with count 1, the
    // shape's mask is layers[0]'s low 24 bits. Count 0 only with noShapes.
    ShapeList& Build(Agent* owner, const Vector2& origin, std::uint32_t count, const std::uint32_t* layers,
                     bool noShapes);
    // Releases every shape through the pathing service and frees the storage.
    void Release();

    // The cell of a world point (clamped to the map) for every shape sharing a bit with the low
    // byte of the layer mask: listed when flag is nonzero, unlisted otherwise.
    void SetCellAt(const Vector2& point, std::uint32_t layerMask, int flag);
    // The point origin + 32 x (x cell, y cell), then as SetCellAt.
    void SetCellAtCell(std::int32_t xCell, std::int32_t yCell, std::uint32_t layerMask, int flag);
    // A world rectangle {y, x, y, x}, corners in any order, given to every shape as its cells.
    void SetRect(const GridRect& rect);

    Shape* FindWithLayer(std::uint32_t layerMask) const;
    Shape* First() const { return count_ != 0 ? shapes_[0] : nullptr; }
    // +1 (raise) or -1 on every shape's lift count; returns the count of entries.
    std::uint32_t AdjustLiftCounts(bool raise);

    // int16 count, each shape as an engine-object reference, origin x, origin y.
    bool Save(platform::objects::MemoryStream& stream) const;
    // False (the stream failed) for a count that the remaining bytes cannot hold or a shape
    // reference that does not name a live shape.
    bool Load(platform::objects::MemoryStream& stream);

    void Reserve(std::uint32_t n);
    void FreeStorage();

    std::uint32_t Capacity() const { return capacity_; }
    std::uint32_t Count() const { return count_; }
    Shape* At(std::uint32_t i) const { return i < count_ ? shapes_[i] : nullptr; }
    Vector2 Origin() const { return origin_; }

  private:
    void SetCount(std::uint32_t count);

    std::uint32_t capacity_ = 0;
    std::uint32_t count_ = 0;
    Shape** shapes_ = nullptr;
    Vector2 origin_;
};

}  // namespace tessera
