/*
 * Keeps two linked stores: an array of slots with their state and destination, and a grid of bytes
 * that names a slot for each cell. A lookup goes from a point to its cell, from the cell to a slot
 * number, and with that number to the slot's enabled state and destination. The count of enabled
 * slots is kept in step by enabling, freeing and loading. Save writes both stores in a fixed
 * order, and Load reads that order back into a separate table before it replaces this one.
 */
#include "pathing/warp_region_table.h"

#include <algorithm>

#include "pathing/cell_index.h"
#include "platform/objects/memory_stream.h"

namespace tessera {
namespace {

constexpr std::uint32_t kSavedVersion = 1;
constexpr std::uint8_t kSavedUsed = 1;
constexpr std::uint8_t kSavedEnabled = 2;
// Larger than any map's grid: a saved size beyond it is damage, not a grid to allocate.
constexpr std::int64_t kMostCells = std::int64_t{4096} * 4096;

// Slot 0 means no region, so it fails here just as a number past the table does.
bool IsSlot(const std::uint32_t slot) {
    return slot != 0 && slot < WarpRegionTable::kSlots;
}

}  // namespace

std::uint32_t WarpRegionTable::AllocWarpSlot() {
    for (std::uint32_t slot = 1; slot < kSlots; ++slot) {
        if (slots_[slot].used) continue;
        // Starts from a blank slot, because SetWarpDestination also accepts a slot that is not in
        // use and may have left a point in it.
        slots_[slot] = Slot{};
        slots_[slot].used = true;
        return slot;
    }
    return 0;
}

void WarpRegionTable::FreeWarpSlot(const std::uint32_t slot) {
    if (!IsSlot(slot)) return;
    // Has to come before the reset, which wipes the enabled state this test reads.
    if (slots_[slot].enabled) --enabledCount_;
    slots_[slot] = Slot{};
}

void WarpRegionTable::SetWarpRect(const CellRect& cells, const std::uint32_t slot,
                                  const std::int32_t gridWidth, const std::int32_t gridHeight) {
    // Not IsSlot: slot 0 is valid here and clears the cells. The bound also makes the number fit
    // the byte stored per cell.
    if (slot >= kSlots) return;
    const std::int32_t width = std::max(gridWidth, 0);
    const std::int32_t height = std::max(gridHeight, 0);
    // Both sides are compared, not the cell count: 12 x 9 and 9 x 12 hold equally many cells but
    // place their rows differently.
    if (width != width_ || height != height_) {
        width_ = width;
        height_ = height;
        cells_.assign(static_cast<std::size_t>(width) * static_cast<std::size_t>(height), 0);
    }
    // The end row and column are exclusive. Rows -3 to 2 are cut to 0 and 1, and a rectangle
    // wholly off the grid leaves loops that never run.
    const std::int32_t row0 = std::max(cells.row0, 0);
    const std::int32_t row1 = std::min(cells.row1, height_);
    const std::int32_t col0 = std::max(cells.col0, 0);
    const std::int32_t col1 = std::min(cells.col1, width_);
    for (std::int32_t row = row0; row < row1; ++row) {
        for (std::int32_t col = col0; col < col1; ++col) {
            cells_[static_cast<std::size_t>(col) +
                   static_cast<std::size_t>(row) * static_cast<std::size_t>(width_)] =
                static_cast<std::uint8_t>(slot);
        }
    }
}

void WarpRegionTable::SetWarpEnabled(const std::uint32_t slot, const bool on) {
    // Returning when the state is already as asked keeps the count right: enabling twice must not
    // add two.
    if (!IsSlot(slot) || !slots_[slot].used || slots_[slot].enabled == on) return;
    slots_[slot].enabled = on;
    if (on) {
        ++enabledCount_;
    } else {
        --enabledCount_;
    }
}

bool WarpRegionTable::IsWarpEnabled(const std::uint32_t slot) const {
    // No test for use is needed, since an enabled slot is always a used one: SetWarpEnabled,
    // FreeWarpSlot and Load all keep that rule.
    return IsSlot(slot) && slots_[slot].enabled;
}

void WarpRegionTable::SetWarpDestination(const std::uint32_t slot, const Vector2 point) {
    if (IsSlot(slot)) slots_[slot].destination = point;
}

Vector2 WarpRegionTable::GetWarpDestination(const std::uint32_t slot) const {
    return IsSlot(slot) ? slots_[slot].destination : Vector2{};
}

bool WarpRegionTable::IsWarpSlotUsed(const std::uint32_t slot) const {
    return IsSlot(slot) && slots_[slot].used;
}

std::uint32_t WarpRegionTable::SlotAt(const Vector2 point) const {
    return SlotAtCell(CellFloor(point.x), CellFloor(point.y));
}

std::uint32_t WarpRegionTable::SlotAtCell(const std::int32_t col, const std::int32_t row) const {
    // Before the first SetWarpRect the size is 0 x 0, so this also answers for a table without
    // cells.
    if (col < 0 || row < 0 || col >= width_ || row >= height_) return 0;
    return cells_[static_cast<std::size_t>(col) +
                  static_cast<std::size_t>(row) * static_cast<std::size_t>(width_)];
}

void WarpRegionTable::Clear() {
    *this = WarpRegionTable{};
}

void WarpRegionTable::Save(platform::objects::MemoryStream& stream) const {
    stream.WriteUInt32(kSavedVersion);
    for (std::uint32_t slot = 1; slot < kSlots; ++slot) {
        const Slot& s = slots_[slot];
        stream.WriteUInt8(
            static_cast<std::uint8_t>((s.used ? kSavedUsed : 0) | (s.enabled ? kSavedEnabled : 0)));
        stream.WriteFloat(s.destination.x);
        stream.WriteFloat(s.destination.y);
    }
    stream.WriteInt32(width_);
    stream.WriteInt32(height_);
    // The count goes ahead of the list, so that Load can hold it against the bytes left before it
    // reads a cell.
    const auto named = static_cast<std::uint32_t>(
        std::count_if(cells_.begin(), cells_.end(), [](const std::uint8_t slot) { return slot != 0; }));
    stream.WriteUInt32(named);
    for (std::size_t cell = 0; cell < cells_.size(); ++cell) {
        if (cells_[cell] == 0) continue;
        // The index is col + row * width, so it has meaning just with the width written above:
        // column 4, row 3 at width 12 is 40.
        stream.WriteUInt32(static_cast<std::uint32_t>(cell));
        stream.WriteUInt8(cells_[cell]);
    }
}

bool WarpRegionTable::Load(platform::objects::MemoryStream& stream) {
    // Everything is read into this table and moved over at the very end, so a refusal at any point
    // leaves the current one as it was.
    WarpRegionTable read;
    const auto refuse = [&stream] {
        stream.MarkFailed();
        return false;
    };
    if (stream.ReadUInt32() != kSavedVersion) return refuse();
    for (std::uint32_t slot = 1; slot < kSlots; ++slot) {
        const std::uint8_t flags = stream.ReadUInt8();
        Slot& s = read.slots_[slot];
        s.destination.x = stream.ReadFloat();
        s.destination.y = stream.ReadFloat();
        // Refuses unknown bits, and enabled without used (2), which would count a slot that is not
        // in use. 0, 1 and 3 pass.
        if ((flags & ~(kSavedUsed | kSavedEnabled)) != 0 || flags == kSavedEnabled) return refuse();
        s.used = (flags & kSavedUsed) != 0;
        s.enabled = (flags & kSavedEnabled) != 0;
        if (s.enabled) ++read.enabledCount_;
    }
    read.width_ = stream.ReadInt32();
    read.height_ = stream.ReadInt32();
    const std::uint32_t named = stream.ReadUInt32();
    // Multiplied in 64 bits, as two large 32-bit sizes would overflow before the limit could be
    // checked.
    const std::int64_t cells = std::int64_t{read.width_} * std::int64_t{read.height_};
    // Each named cell takes five bytes: a count beyond what is left is damage.
    if (stream.Failed() || read.width_ < 0 || read.height_ < 0 || cells > kMostCells || named > cells ||
        std::uint64_t{named} * 5 > stream.Remaining()) {
        return refuse();
    }
    read.cells_.assign(static_cast<std::size_t>(cells), 0);
    for (std::uint32_t i = 0; i < named; ++i) {
        const std::uint32_t cell = stream.ReadUInt32();
        const std::uint8_t slot = stream.ReadUInt8();
        // The index is tested first, since the last test reads the cell. As cells start at 0 and
        // slot 0 is refused, a cell that is not 0 was named before. A slot not in use is accepted:
        // the cells of a freed slot keep naming it.
        if (cell >= cells || slot == 0 || read.cells_[cell] != 0) return refuse();
        read.cells_[cell] = slot;
    }
    if (stream.Failed()) return refuse();
    *this = std::move(read);
    return true;
}

}  // namespace tessera
