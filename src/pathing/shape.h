#pragma once
// A shape: a set of cells on the path grid claimed by the link of an agent (a body's collision
// shape, a region, one pathing layer of a building). An engine object with a handle; the grid lists
// its cell part in every cell it covers.

#include <cstdint>

#include "pathing/handle_object.h"
#include "pathing/path_grid.h"

namespace tessera {

inline constexpr TypeCode kCategoryShape = CodeFromString("^pma");
inline constexpr TypeCode kShapeClassCode = CodeFromString("^pmr");

class Shape final : public HandleObject {
  public:
    // Bits 0..23 of the flag word: the layers the shape blocks.
    static constexpr std::uint32_t kLayerMask = 0x00FFFFFFu;
    static constexpr std::uint32_t kCreatedBit = 0x01000000u;
    static constexpr std::uint32_t kKeptBits = 0x7E000000u;
    static constexpr std::uint32_t kTopBit = 0x80000000u;

    explicit Shape(PathGrid* grid);
    ~Shape() override;

    PathGrid* Grid() const { return grid_; }
    // The cell part: what traces lift out of the grid.
    GridOccupant& Cells() { return cells_; }
    const GridOccupant& Cells() const { return cells_; }

    std::uint32_t FlagWord() const { return flagWord_; }
    // The low 24 bits also become the cell part's blocking mask.
    void SetFlagWord(std::uint32_t word);
    // Keeps bits 24..30, takes bits 0..23 from the mask and clears bit 31.
    void ReplaceLayerMask(std::uint32_t mask);

    std::int32_t LiftCount() const { return cells_.lift; }
    void AdjustLiftCount(bool raise) { cells_.lift += raise ? 1 : -1; }

    // The cell box around every cell the shape covers (empty when it covers none).
    CellRect Bounds() const;

    // The grid is going away before the shape: forget it.
    void DetachFromGrid();

  private:
    PathGrid* grid_;
    GridOccupant cells_;
    std::uint32_t flagWord_ = kCreatedBit;
};

// Shapes' own state (flag word, lift count, cells) in the engine's save passes; shapes referred
// to by others are saved as their handles.
void RegisterShapeSaveHooks();

class WorldEngine;
// The in-use shape of the engine that the handle names (index and serial), or null.
Shape* FindShape(const WorldEngine& engine, std::int32_t index, std::int32_t serial);

}  // namespace tessera
