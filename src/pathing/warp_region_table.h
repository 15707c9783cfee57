#pragma once
// The path finder's warp regions: numbered rectangles of grid cells, each with a destination. A
// walker that comes into an enabled region while it walks to a point of that same region is
// carried to the region's destination (pathing/path_move.h). The waygates own their regions.
//
// Slots are 1 to kSlots - 1; slot 0 stands for "no region" and is never handed out. Each cell
// names at most one slot (the rectangle set last). Points and destinations are in grid units.

#include <array>
#include <cstdint>
#include <vector>

#include "pathing/path_grid.h"
#include "pathing/vector2.h"

namespace tessera {

namespace platform::objects {
class MemoryStream;
}

class WarpRegionTable {
  public:
    static constexpr std::uint32_t kSlots = 256;

    // The first free slot, marked used; 0 when every slot is taken.
    std::uint32_t AllocWarpSlot();
    // Clears the slot's use and its enabled state; slot 0 and slots beyond the table are ignored.
    // Its cells keep naming it until they are set to another slot.
    void FreeWarpSlot(std::uint32_t slot);
    // Every cell of the rectangle that lies on the grid names the slot (0 clears them). The
    // table takes the grid's size first; a size that changed clears every cell.
    void SetWarpRect(const CellRect& cells, std::uint32_t slot, std::int32_t gridWidth,
                     std::int32_t gridHeight);
    // Counted once per slot, however often it is enabled; slot 0 and unused slots stay disabled.
    void SetWarpEnabled(std::uint32_t slot, bool on);
    bool IsWarpEnabled(std::uint32_t slot) const;
    void SetWarpDestination(std::uint32_t slot, Vector2 point);
    // (0, 0) for slot 0 and slots beyond the table.
    Vector2 GetWarpDestination(std::uint32_t slot) const;
    bool IsWarpSlotUsed(std::uint32_t slot) const;
    std::uint32_t EnabledCount() const { return enabledCount_; }
    // The slot the cell under the point (grid units) names; 0 off the grid or outside every region.
    std::uint32_t SlotAt(Vector2 point) const;
    std::uint32_t SlotAtCell(std::int32_t col, std::int32_t row) const;

    void Clear();

    // Slots, then the grid size and the cells that name a slot.
    void Save(platform::objects::MemoryStream& stream) const;
    // False (the stream failed, the table unchanged) for a damaged table.
    bool Load(platform::objects::MemoryStream& stream);

  private:
    struct Slot {
        bool used = false;
        bool enabled = false;
        Vector2 destination;
    };
    std::array<Slot, kSlots> slots_{};
    std::uint32_t enabledCount_ = 0;
    std::int32_t width_ = 0;
    std::int32_t height_ = 0;
    std::vector<std::uint8_t> cells_;
};

}  // namespace tessera
