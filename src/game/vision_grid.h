#pragma once
// The game's fog grid: per cell three 16-bit player masks and two switches that decide what the
// masks mean (the fog state table below).
//
//   layer A  players who see the cell now: the players whose sight sources cover it, widened by
//            shared vision (a source's player gives its sight to every player it shares with)
//   layer B  players who have not explored the cell yet; a bit leaves it when the player first
//            sees the cell and never comes back
//   layer C  players who know the cell as blighted: taken from the ground when the player sees
//            the cell (and while the player keeps seeing it), kept as last seen otherwise
//
// The cells are one vision cell per terrain grid point (a square of kVisionCellSize around it).
// A grid that no map sized is open: one cell that every player sees and has explored, so every
// point is visible to everyone and sight sources change nothing.
//
// Sight sources (units, reveal markers) are stamped as circles of cells around their cell: every
// cell keeps a count per player of the sources covering it. A sight pass visits every source;
// a source is stamped again only when its cell, radius or players changed, and one the pass
// missed is taken away at its end. Counting makes the result independent of the visiting order.

#include <array>
#include <bit>
#include <cmath>
#include <cstdint>
#include <functional>
#include <vector>

#include "base/real.h"
#include "object/object_handle.h"

namespace tessera {

// Fog states of a point for a player.
inline constexpr int kFogUnexplored = 1;
inline constexpr int kFogMasked = 2;
inline constexpr int kFogVisible = 4;

// World units across a vision cell: one terrain square.
inline constexpr std::uint32_t kVisionCellSize = 128;
// World units per step of a sight word (EncodeSightRadius).
inline constexpr std::uint32_t kSightWordUnit = 32;
// The largest grid a saved game may hold, per axis.
inline constexpr std::uint32_t kVisionMaxAxisCells = 1024;
// Every this many sight passes the players who keep seeing a cell learn its blight again.
inline constexpr std::uint32_t kBlightRefreshPasses = 40;

enum class VisionLayer : std::uint8_t { kA = 0, kB = 1, kC = 2 };

// Whether the ground of a vision cell (its terrain grid point) is blighted.
using VisionBlightTest = std::function<bool(std::uint32_t column, std::uint32_t row)>;

// The sight word of a radius: the radius in steps of kSightWordUnit, rounded to the nearest step;
// 0 for a radius not above 0 (or not a number).
std::uint16_t EncodeSightRadius(Real radius);

class VisionGrid {
  public:
    // Open: one cell that every player sees.
    VisionGrid();

    // Fog state table, by k = switch A + 2 x switch B: whether layer A holds a player bit / a
    // bit is in layer B (not explored) / otherwise (explored, not seen now):
    //   k 0: 4 4 4    k 1: 4 4 1    k 2: 4 2 2    k 3: 4 2 1
    bool FogSwitchA() const { return fogSwitchA_; }
    bool FogSwitchB() const { return fogSwitchB_; }
    void SetFogSwitches(bool a, bool b) {
        fogSwitchA_ = a;
        fogSwitchB_ = b;
    }

    // Sizes the grid to columns x rows cells whose first cell is centred on (firstX, firstY):
    // nothing seen, nothing explored, no blight known, no sources. Counts of 0 or above
    // kVisionMaxAxisCells leave the grid open.
    void SizeToMap(Real firstX, Real firstY, std::uint32_t columns, std::uint32_t rows);
    bool IsOpen() const { return open_; }
    std::uint32_t Columns() const { return columns_; }
    std::uint32_t Rows() const { return rows_; }
    // The cell of a point, each axis clamped into the grid.
    void CellOfPoint(Real x, Real y, std::uint32_t& column, std::uint32_t& row) const;
    // 0 outside the grid.
    std::uint16_t Word(VisionLayer layer, std::uint32_t column, std::uint32_t row) const;
    // Layers A and B at the point's cell, with the bits of players 12 to 15 always set.
    void ReadMasks(Real x, Real y, std::uint16_t& a, std::uint16_t& b) const;
    int FogState(std::uint16_t a, std::uint16_t b, std::uint16_t bits) const;
    int FogStateAtPoint(Real x, Real y, std::uint16_t bits) const;
    // The players who see the point (layer A).
    std::uint16_t PlayersSeeingPoint(Real x, Real y) const;

    // --- sight ---
    // Starts a pass. receivers[p] holds the players who see what player p's sources see (p's own
    // bit included); when it differs from the last pass, layer A is worked out again.
    void BeginSightPass(const std::array<std::uint16_t, 16>& receivers, VisionBlightTest blight);
    // The source (a unit or a marker, by handle) sees for the players within the radius of
    // sightWord around (x, y). A source without players or radius sees nothing.
    void SetSightSource(const ObjectHandle& source, std::uint16_t players, Real x, Real y,
                        std::uint16_t sightWord);
    // Takes away every source the pass did not visit; every kBlightRefreshPasses passes the
    // players who see a cell learn its blight again.
    void EndSightPass();
    // The number of sources stamped now.
    std::uint32_t SourceCount() const { return sourceCount_; }

    // CRC-32 of the switches, the size and every layer and count: two games whose grids differ
    // in anything give different hashes.
    std::uint32_t Hash() const;

    // Saved form of the switches.
    template <typename Io, typename Self>
    static void TransferSwitches(Io& io, Self& self) {
        io.Bool(self.fogSwitchA_);
        io.Bool(self.fogSwitchB_);
    }
    // Saved form of the cells: the column and row counts (0 for an open grid), the grid's corner,
    // then the three layers cell by cell. The counts are not saved: the next sight pass
    // stamps every source again, and the grid loaded is rebuilt from them.
    template <typename Io, typename Self>
    static void TransferCells(Io& io, Self& self);

  private:
    // The inline accessors of the sight and ghost passes (game/vision_grid_hot.h).
    friend class VisionGridHotPath;

    // A cell index is below 2^20 (kVisionMaxAxisCells squared); the top bit of a source's cell
    // says that it is stamped there, so that one comparison asks both.
    static constexpr std::uint32_t kStampedBit = 0x80000000u;
    // 16 bytes, four to a cache line: the pass reads every unit's.
    struct Source {
        std::int32_t serial = -1;
        std::uint32_t pass = 0;
        std::uint32_t stampedCell = 0;  // the cell, with kStampedBit while stamped
        std::uint16_t players = 0;
        std::uint16_t sightWord = 0;
        bool Stamped() const { return (stampedCell & kStampedBit) != 0; }
        std::uint32_t Cell() const { return stampedCell & ~kStampedBit; }
    };
    // Per sight word, the half width (in cells) of each row of its circle, from the centre row out.
    using CircleRows = std::vector<std::uint16_t>;

    std::uint32_t CellIndex(std::uint32_t column, std::uint32_t row) const {
        return (row << rowShift_) + column;
    }
    // Open for counts of 0 or above the limit; the switches stay.
    void SizeCells(Real originX, Real originY, std::uint32_t columns, std::uint32_t rows);
    std::size_t StorageCells() const { return static_cast<std::size_t>(rows_) << rowShift_; }
    void Allocate(std::uint16_t a, std::uint16_t b, std::uint16_t c);
    const CircleRows& Circle(std::uint16_t sightWord);
    std::uint16_t Widen(std::uint16_t sourceBits) const {
        return static_cast<std::uint16_t>(widenLow_[sourceBits & 0xFF] | widenHigh_[sourceBits >> 8]);
    }
    void Stamp(const Source& source, int delta);
    // The source's stamp taken away (when it had one) and made again at the cell.
    void RestampSource(const ObjectHandle& handle, std::uint16_t players, std::uint32_t cell,
                       std::uint16_t sightWord);
    void ChangeCell(std::uint32_t index, std::uint16_t players, int delta);
    void Show(std::uint32_t index, std::uint16_t seen);
    void LearnBlight(std::uint32_t index, std::uint16_t players);
    void RewidenAll();
    void ClearSight();

    bool fogSwitchA_ = false;
    bool fogSwitchB_ = false;
    bool open_ = true;
    Real originX_ = 0;
    Real originY_ = 0;
    Real scale_ = 1.0f / static_cast<Real>(kVisionCellSize);  // cells per world unit
    std::uint32_t columns_ = 1;
    std::uint32_t rows_ = 1;
    std::uint32_t rowShift_ = 0;
    std::array<std::vector<std::uint16_t>, 3> layers_;
    // Per cell, the players whose sources cover it, and per cell and player how many do.
    std::vector<std::uint16_t> sourceBits_;
    std::vector<std::uint16_t> counts_;
    std::vector<Source> sources_;  // by handle index
    std::uint32_t sourceCount_ = 0;
    // The stamped sources the running pass has visited: when they are all of them, the pass's end
    // has none to take away and does not walk the sources.
    std::uint32_t visitedStamped_ = 0;
    std::uint32_t pass_ = 0;
    // Set by a load: the next pass starts from no sight and stamps every source again.
    bool rebuild_ = false;
    std::array<std::uint16_t, 16> receivers_{};
    std::array<std::uint16_t, 256> widenLow_{};
    std::array<std::uint16_t, 256> widenHigh_{};
    VisionBlightTest blight_;
    std::vector<CircleRows> circles_;  // by sight word, made on first use
};

template <typename Io, typename Self>
void VisionGrid::TransferCells(Io& io, Self& self) {
    std::uint32_t columns = self.open_ ? 0 : self.columns_;
    std::uint32_t rows = self.open_ ? 0 : self.rows_;
    io.U32(columns);
    io.U32(rows);
    io.Require(columns <= kVisionMaxAxisCells && rows <= kVisionMaxAxisCells &&
               (columns == 0) == (rows == 0));
    auto originX = std::bit_cast<std::uint32_t>(self.originX_);
    auto originY = std::bit_cast<std::uint32_t>(self.originY_);
    io.U32(originX);
    io.U32(originY);
    // An open grid has no corner; a sized one a finite corner.
    io.Require(columns == 0 ? originX == 0 && originY == 0
                            : std::isfinite(std::bit_cast<Real>(originX)) &&
                                  std::isfinite(std::bit_cast<Real>(originY)));
    auto cells = columns * rows;
    io.Count(cells, kVisionMaxAxisCells * kVisionMaxAxisCells, 6);
    if (io.Failed()) return;
    if constexpr (Io::kLoading) {
        self.SizeCells(std::bit_cast<Real>(originX), std::bit_cast<Real>(originY), columns, rows);
        self.rebuild_ = true;
    }
    if (self.open_) return;
    for (auto& layer : self.layers_) {
        for (std::uint32_t row = 0; row < rows; ++row) {
            for (std::uint32_t column = 0; column < columns; ++column)
                io.U16(layer[self.CellIndex(column, row)]);
        }
    }
}

}  // namespace tessera
