/*
 * Keeps an array of pointers to grid shapes and applies cell edits, layer lookups and lift changes
 * across them. Build releases any earlier shapes, sizes the array and asks the grid for new ones,
 * whose flag words carry the layers that SetCellAt and FindWithLayer later match against. The
 * array is owned here but the shapes are the grid's, so Release gives them back while FreeStorage
 * and the destructor drop only the array. Entries may be null, after a failed creation or a Build
 * without shapes, and the loops skip them.
 */
#include "object/shape_list.h"

#include <algorithm>
#include <cstring>

#include "base/real_math.h"
#include "object/agent_link.h"
#include "object/handle_table.h"
#include "object/map_rect.h"
#include "pathing/cell_index.h"
#include "pathing/shape.h"
#include "platform/objects/memory_stream.h"
#include "platform/support/memory.h"

namespace tessera {

namespace {

using platform::objects::MemoryStream;

constexpr const char* kShapeListTag = "ShapeList";
// int16 count, then per shape an index and serial, then two Reals.
constexpr std::uint32_t kShapeRefBytes = 8;

// Any object of the shape category is accepted, without a check of its class code; null stays
// null.
Shape* AsShape(HandleObject* object) {
    return object != nullptr && object->category == kCategoryShape ? static_cast<Shape*>(object) : nullptr;
}

}  // namespace

ShapeList::~ShapeList() {
    // The shapes belong to the engine (a world reset releases them); only the storage is ours.
    FreeStorage();
}

// Resets the count and capacity with the pointer, so the list is empty and can be filled again. To
// give the shapes back as well, Release has to be called instead.
void ShapeList::FreeStorage() {
    platform::support::MemFree(shapes_);
    shapes_ = nullptr;
    capacity_ = 0;
    count_ = 0;
}

void ShapeList::Reserve(std::uint32_t n) {
    if (n <= capacity_) return;
    const std::size_t bytes = static_cast<std::size_t>(n) * sizeof(Shape*);
    // In place first; when the block must move, a new one with the old entries copied.
    void* grown = platform::support::MemRealloc(shapes_, bytes, kShapeListTag, __LINE__,
                                                platform::support::kMemResizeInPlace);
    if (grown == nullptr) {
        grown = platform::support::MemAlloc(bytes, kShapeListTag, __LINE__);
        // The list is left exactly as it was when memory runs out. Nothing is returned, so a
        // caller has to compare the capacity, as SetCount does.
        if (grown == nullptr) return;
        // Must come before the free below, since the old block is the source of the copy.
        if (shapes_ != nullptr) std::memcpy(grown, shapes_, std::min(count_, capacity_) * sizeof(Shape*));
        platform::support::MemFree(shapes_);
    }
    shapes_ = static_cast<Shape**>(grown);
    // Only slots past the old entries are cleared. With 2 entries and n = 5, slots 2 to 4 become
    // null and 0 and 1 are kept.
    std::fill(shapes_ + std::min(count_, capacity_), shapes_ + n, nullptr);
    capacity_ = n;
}

// A change to a new nonzero count clears every slot, including old entries, without releasing
// their shapes. An equal count changes nothing, and a failed reservation leaves the old count
// standing.
void ShapeList::SetCount(std::uint32_t count) {
    if (count == count_) return;
    if (count == 0) {
        FreeStorage();
        return;
    }
    Reserve(count);
    if (capacity_ < count) return;
    std::fill(shapes_, shapes_ + count, nullptr);
    count_ = count;
}

ShapeList& ShapeList::Build(Agent* owner, const Vector2& origin, std::uint32_t count,
                            const std::uint32_t* layers, bool noShapes) {
    // A list built again gives its old shapes back first, so none is left behind in the grid.
    Release();
    SetCount(count);
    origin_ = origin;
    // Also reached with count_ at 0 when the storage could not be reserved, so slot 0 is not
    // touched below. With noShapes the slots stay null for Load to fill.
    if (noShapes || count_ == 0) return *this;
    PathGrid* const grid = GetPathGrid();
    if (grid == nullptr || layers == nullptr) return *this;
    AgentLink* const ownLink = GetAgentLink(owner);
    HandleObject* const link =
        ownLink != nullptr && ownLink->category == kCategoryAgentLink ? ownLink : nullptr;
    if (count_ == 1) {
        Shape* const shape = grid->NewShape(link);
        if (shape != nullptr) {
            // Here layers[0] is a mask, not a layer number: 6 sets bits 1 and 2, so one shape
            // blocks both layers. Bits outside kKeptBits are dropped from the new shape's word
            // first.
            shape->SetFlagWord((shape->FlagWord() & Shape::kKeptBits) | (layers[0] & Shape::kLayerMask) |
                               Shape::kCreatedBit);
        }
        shapes_[0] = shape;
        return *this;
    }
    for (std::uint32_t i = 0; i < count_; ++i) {
        Shape* const shape = grid->NewShape(link);
        if (shape != nullptr) {
            // Here each entry is a layer number: layers {1, 2} give the shapes bits 0x2 and 0x4.
            // The & 31 keeps the shift within the 32-bit word, and the existing bits all stay.
            shape->SetFlagWord(shape->FlagWord() | (1u << (layers[i] & 31u)) | Shape::kCreatedBit);
        }
        shapes_[i] = shape;
    }
    return *this;
}

void ShapeList::Release() {
    PathGrid* const grid = GetPathGrid();
    // Slots are emptied before the shape is handed to the grid, so the list never holds a pointer
    // to a released shape. Without a grid, the shapes are dropped and only the storage is freed.
    for (std::uint32_t i = 0; i < count_; ++i) {
        Shape* const shape = shapes_[i];
        shapes_[i] = nullptr;
        if (shape == nullptr) continue;
        if (grid != nullptr) {
            grid->ReleaseShape(shape);
        }
    }
    FreeStorage();
}

void ShapeList::SetCellAt(const Vector2& point, std::uint32_t layerMask, int flag) {
    Vector2 clamped = point;
    // A point off the map is moved to its edge, so it marks an edge cell instead of being ignored.
    ClampPointToMap(clamped);
    const std::int32_t col = GridToCell(RealIntegerPart(WorldToGridX(clamped.x)));
    const std::int32_t row = GridToCell(RealIntegerPart(WorldToGridY(clamped.y)));
    const std::uint32_t layers = layerMask & 0xFFu;
    for (std::uint32_t i = 0; i < count_; ++i) {
        Shape* const shape = shapes_[i];
        // Mask bits above the low byte count for nothing here: 0x100 becomes 0 and matches no
        // shape.
        if (shape == nullptr || (shape->FlagWord() & layers) == 0 || shape->Grid() == nullptr) continue;
        shape->Grid()->SetShapeCell(col, row, *shape, flag != 0);
    }
}

void ShapeList::SetCellAtCell(std::int32_t xCell, std::int32_t yCell, std::uint32_t layerMask, int flag) {
    // With the origin at (64, 96), cell (2, 1) gives the point (128, 128). It is clamped like any
    // other point, so a cell beyond the map lands on the edge.
    const Vector2 point{origin_.x + GridToWorld(static_cast<Real>(xCell)),
                        origin_.y + GridToWorld(static_cast<Real>(yCell))};
    SetCellAt(point, layerMask, flag);
}

void ShapeList::SetRect(const GridRect& rect) {
    // The corners are sorted on each axis separately, so y0 above y1 with x0 below x1 still gives
    // a proper rectangle.
    const Real y0 = WorldToGridY(std::min(rect.y0, rect.y1));
    const Real x0 = WorldToGridX(std::min(rect.x0, rect.x1));
    const Real y1 = WorldToGridY(std::max(rect.y0, rect.y1));
    const Real x1 = WorldToGridX(std::max(rect.x0, rect.x1));
    const CellSpan rows = CellRange(y0, y1);
    const CellSpan columns = CellRange(x0, x1);
    const CellRect cells{rows.first, columns.first, rows.end, columns.end};
    // Layers are not consulted here, unlike in SetCellAt: every shape that has a grid gets the
    // same cells.
    for (std::uint32_t i = 0; i < count_; ++i) {
        Shape* const shape = shapes_[i];
        if (shape == nullptr || shape->Grid() == nullptr) continue;
        shape->Grid()->SetShapeRect(*shape, cells);
    }
}

// The earliest match in list order wins. Null is returned for a mask whose low byte is 0.
Shape* ShapeList::FindWithLayer(std::uint32_t layerMask) const {
    const std::uint32_t layers = layerMask & 0xFFu;
    for (std::uint32_t i = 0; i < count_; ++i) {
        Shape* const shape = shapes_[i];
        if (shape != nullptr && (shape->FlagWord() & layers) != 0) return shape;
    }
    return nullptr;
}

std::uint32_t ShapeList::AdjustLiftCounts(bool raise) {
    for (std::uint32_t i = 0; i < count_; ++i) {
        if (shapes_[i] != nullptr) shapes_[i]->AdjustLiftCount(raise);
    }
    // Null entries are included, so this can exceed the number of shapes actually changed.
    return count_;
}

bool ShapeList::Save(MemoryStream& stream) const {
    stream.WriteInt16(static_cast<std::int16_t>(count_));
    for (std::uint32_t i = 0; i < count_; ++i) {
        const Shape* const shape = shapes_[i];
        // A null slot is saved as -1, -1, the pair that Load turns back into null, so the other
        // shapes keep their positions.
        stream.WriteInt32(shape != nullptr ? shape->index : -1);
        stream.WriteInt32(shape != nullptr ? shape->serial : -1);
    }
    stream.WriteFloat(origin_.x);
    stream.WriteFloat(origin_.y);
    return true;
}

bool ShapeList::Load(MemoryStream& stream) {
    const std::int16_t stored = stream.ReadInt16();
    if (stream.Failed()) return false;
    // A count the remaining bytes cannot hold is refused before anything is reserved.
    if (stored < 0 || static_cast<std::uint64_t>(stored) * kShapeRefBytes + 8 > stream.Remaining()) {
        stream.MarkFailed();
        return false;
    }
    const auto count = static_cast<std::uint32_t>(stored);
    // References are gathered in a separate vector, so a stream that fails partway leaves the list
    // and origin unchanged.
    std::vector<Shape*> loaded(count, nullptr);
    for (Shape*& shape : loaded) {
        const std::int32_t index = stream.ReadInt32();
        const std::int32_t serial = stream.ReadInt32();
        if (index == -1 && serial == -1) continue;
        shape = AsShape(LookupHandle(index, serial));
        // A reference to anything but a live shape cannot be a saved list.
        if (shape == nullptr) stream.MarkFailed();
    }
    const Real x = stream.ReadFloat();
    const Real y = stream.ReadFloat();
    if (stream.Failed()) return false;
    if (count != count_) SetCount(count);
    // SetCount reports nothing when memory runs out, so the count is checked before the copy below
    // writes into shapes_.
    if (count_ != count) {
        stream.MarkFailed();
        return false;
    }
    std::copy(loaded.begin(), loaded.end(), shapes_);
    origin_ = {x, y};
    return true;
}

}  // namespace tessera
