#pragma once
// The game's fog grid: per cell three 16-bit player masks (layer A: players who see the cell,
// layer B: players who have explored it, layer C: the third mask the placement test reads), and
// two switches that decide what the masks mean (the fog state table below).
//
// This is the first form of the grid: one cell that every player sees and has explored, so every
// point is visible (fog state 4) to everyone. The sight of units fills the real grid later; the
// queries stay as they are.

#include <array>
#include <cstdint>
#include <vector>

#include "base/real.h"

namespace tessera {

// Fog states of a point for a player.
inline constexpr int kFogUnexplored = 1;
inline constexpr int kFogMasked = 2;
inline constexpr int kFogVisible = 4;

enum class VisionLayer : std::uint8_t { kA = 0, kB = 1, kC = 2 };

class VisionGrid {
  public:
    VisionGrid();

    // Fog state table, by k = switch A + 2 x switch B: whether layer A holds a player bit / a
    // bit is missing from layer B / otherwise:
    //   k 0: 4 4 4    k 1: 4 4 1    k 2: 4 2 2    k 3: 4 2 1
    bool FogSwitchA() const { return fogSwitchA_; }
    bool FogSwitchB() const { return fogSwitchB_; }
    void SetFogSwitches(bool a, bool b) {
        fogSwitchA_ = a;
        fogSwitchB_ = b;
    }
    std::uint32_t Columns() const { return columns_; }
    std::uint32_t Rows() const { return rows_; }
    // The cell of a point, each axis clamped into the grid.
    void CellOfPoint(Real x, Real y, std::uint32_t& column, std::uint32_t& row) const;
    std::uint16_t Word(VisionLayer layer, std::uint32_t column, std::uint32_t row) const;
    // Layers A and B at the point's cell, with the bits of players 12 to 15 always set.
    void ReadMasks(Real x, Real y, std::uint16_t& a, std::uint16_t& b) const;
    int FogState(std::uint16_t a, std::uint16_t b, std::uint16_t bits) const;
    int FogStateAtPoint(Real x, Real y, std::uint16_t bits) const;
    // The players who see the point (layer A).
    std::uint16_t PlayersSeeingPoint(Real x, Real y) const;

    // Saved form: the two switches. The layers follow from the units' sight and are made again.
    template <typename Io, typename Self>
    static void Transfer(Io& io, Self& self) {
        io.Bool(self.fogSwitchA_);
        io.Bool(self.fogSwitchB_);
    }

  private:
    std::uint32_t CellIndex(std::uint32_t column, std::uint32_t row) const {
        return (row << rowShift_) + column;
    }

    bool fogSwitchA_ = false;
    bool fogSwitchB_ = false;
    Real originX_ = 0;
    Real originY_ = 0;
    Real scaleX_ = 0;  // cells per world unit
    Real scaleY_ = 0;
    std::uint32_t columns_ = 1;
    std::uint32_t rows_ = 1;
    std::uint32_t rowShift_ = 0;
    std::array<std::vector<std::uint16_t>, 3> layers_;
};

}  // namespace tessera
