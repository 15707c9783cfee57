/*
 * Implements the shape object, a handle-bearing set of grid cells, and its part in the engine's
 * two save passes. The first pass carries the flag word and lift count; the second carries cell
 * indices, which are listed again through the grid. RegisterShapeSaveHooks ties these functions to
 * the shape category. The grid refers to the cell part inside each shape, so destruction and
 * detaching must keep the two in step.
 */
#include "pathing/shape.h"

#include <algorithm>
#include <vector>

#include "pathing/engine_save.h"
#include "pathing/handle_slots.h"
#include "pathing/world_engine.h"
#include "platform/objects/memory_stream.h"

namespace tessera {

namespace {

using platform::objects::MemoryStream;

// --- Shapes in the engine's save passes: flag word, lift count and the cells they cover. ---

HandleObject* MakeRestoredShape(WorldEngine& engine, TypeCode /*category*/, TypeCode /*classCode*/) {
    return new Shape(&engine.Grid());
}

// The field order here must match the reads in LoadShape1.
void SaveShape1(const HandleObject& object, MemoryStream& stream) {
    const Shape& shape = static_cast<const Shape&>(object);
    stream.WriteUInt32(shape.FlagWord());
    stream.WriteInt32(shape.LiftCount());
}

void LoadShape1(HandleObject& object, MemoryStream& stream) {
    Shape& shape = static_cast<Shape&>(object);
    const std::uint32_t flagWord = stream.ReadUInt32();
    const std::int32_t lift = stream.ReadInt32();
    // Both values are read before either is applied, so a short stream leaves the shape as it was
    // made.
    if (stream.Failed()) return;
    // Going through the setter also restores the blocking mask, which is not saved itself.
    shape.SetFlagWord(flagWord);
    shape.Cells().lift = lift;
}

// The cells go in the second pass: the grid they index is restored between the passes.
void SaveShape2(const HandleObject& object, MemoryStream& stream) {
    const std::vector<std::uint32_t>& cells = static_cast<const Shape&>(object).Cells().cells;
    stream.WriteUInt32(static_cast<std::uint32_t>(cells.size()));
    for (const std::uint32_t cell : cells) stream.WriteUInt32(cell);
}

void LoadShape2(HandleObject& object, MemoryStream& stream) {
    Shape& shape = static_cast<Shape&>(object);
    const std::uint32_t count = stream.ReadUInt32();
    if (stream.Failed()) return;
    // A count the remaining bytes cannot hold is refused before anything is allocated.
    if (count > stream.Remaining() / 4) {
        stream.MarkFailed();
        return;
    }
    PathGrid* const grid = shape.Grid();
    const std::uint64_t gridCells = grid != nullptr ? static_cast<std::uint64_t>(grid->Width()) *
                                                          static_cast<std::uint64_t>(grid->Height())
                                                    : 0;
    std::vector<std::uint32_t> cells(count);
    for (std::uint32_t& cell : cells) {
        cell = stream.ReadUInt32();
        // An index past the grid would turn into a row outside it. Nothing is listed until every
        // index has passed, so one bad value leaves the grid unchanged.
        if (cell >= gridCells) stream.MarkFailed();
    }
    if (stream.Failed()) return;
    const auto width = static_cast<std::uint32_t>(grid->Width());
    for (const std::uint32_t cell : cells) {
        // An index is row * width + column: with width 20, cell 47 is column 7, row 2.
        grid->SetShapeCell(static_cast<std::int32_t>(cell % width), static_cast<std::int32_t>(cell / width),
                           shape, true);
    }
}

}  // namespace

void RegisterShapeSaveHooks() {
    EngineSaveHooks hooks;
    hooks.make = &MakeRestoredShape;
    hooks.save1 = &SaveShape1;
    hooks.load1 = &LoadShape1;
    hooks.save2 = &SaveShape2;
    hooks.load2 = &LoadShape2;
    RegisterEngineSaveHooks(kCategoryShape, hooks);
}

// The cell part points back at this object, so those pointers hold only while the shape stays at
// its address.
Shape::Shape(PathGrid* grid) : HandleObject(kCategoryShape), grid_(grid) {
    classCode = kShapeClassCode;
    cells_.kind = GridOccupant::kKindShape;
    cells_.holder = this;
    cells_.shape = this;
}

// Unlisting must come before cells_ is destroyed, or the grid would keep listing a dead cell part.
// After DetachFromGrid there is no grid left to tell.
Shape::~Shape() {
    if (grid_ != nullptr) grid_->UnlistAll(cells_);
}

// Later changes to the flag word go through here so that the mask follows: 0x01000003 gives mask
// 0x3.
void Shape::SetFlagWord(std::uint32_t word) {
    flagWord_ = word;
    cells_.mask = word & kLayerMask;
}

// For example, word 0x83000001 with mask 0xFF000006 becomes 0x03000006: the mask's own high bits
// are dropped.
void Shape::ReplaceLayerMask(std::uint32_t mask) {
    SetFlagWord((flagWord_ & (kCreatedBit | kKeptBits)) | (mask & kLayerMask));
}

CellRect Shape::Bounds() const {
    if (grid_ == nullptr || cells_.cells.empty() || grid_->Width() == 0) return {};
    const auto width = static_cast<std::uint32_t>(grid_->Width());
    // Starts inside out, so the first cell sets all four sides. The end sides are exclusive, hence
    // the + 1: cells at columns 3 and 5 of row 2 give columns 3 to 6 and rows 2 to 3.
    CellRect box{INT32_MAX, INT32_MAX, INT32_MIN, INT32_MIN};
    for (const std::uint32_t cell : cells_.cells) {
        const auto col = static_cast<std::int32_t>(cell % width);
        const auto row = static_cast<std::int32_t>(cell / width);
        box.row0 = std::min(box.row0, row);
        box.col0 = std::min(box.col0, col);
        box.row1 = std::max(box.row1, row + 1);
        box.col1 = std::max(box.col1, col + 1);
    }
    return box;
}

Shape* FindShape(const WorldEngine& engine, const std::int32_t index, const std::int32_t serial) {
    const HandleSlots* const slots = engine.Slots();
    if (slots == nullptr) return nullptr;
    const HandleEntry* const entry = slots->Find(index);
    if (entry == nullptr || entry->state != HandleEntry::kInUse) return nullptr;
    HandleObject* const object = entry->object;
    // A slot can hold a different object than the handle meant, so the serial must match too. The
    // category test is what makes the cast below valid.
    if (object->serial != serial || object->category != kCategoryShape) return nullptr;
    return static_cast<Shape*>(object);
}

// The cells are dropped without unlisting them from the grid. Afterwards Bounds is empty and the
// destructor leaves the grid alone.
void Shape::DetachFromGrid() {
    grid_ = nullptr;
    cells_.cells.clear();
}

}  // namespace tessera
