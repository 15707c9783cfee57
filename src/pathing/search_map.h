#pragma once
// What the path search reads of the grid for one kind of mover: the cells it may stand in, kept
// as bits twice (by rows, and by columns), so that a straight run of cells is scanned 64 at a
// time, and the connected areas of those cells, so that the search knows at once whether a goal
// can be reached at all.
//
// A mover is described by its path flags (the top byte of its path mask: a cell whose flags or
// stamps share a bit with them is closed) and its clearance (k rings of free cells around every
// cell it stands in, for bodies wider than a cell). Cells outside the grid are closed.
//
// Everything here is derived from the grid alone: SearchMaps rebuilds a map whenever the grid's
// change serial moved since the map was built, so two games with equal grids read equal maps
// whatever they searched before (nothing of it is saved).

#include <cstdint>
#include <memory>
#include <vector>

namespace tessera {

class PathGrid;

class SearchMap {
  public:
    // The widest clearance a map is made for.
    static constexpr int kMaxClearance = 3;

    SearchMap(std::uint8_t flags, int clearance) : flags_(flags), clearance_(clearance) {}

    void Build(const PathGrid& grid);

    std::uint8_t Flags() const { return flags_; }
    int Clearance() const { return clearance_; }
    std::uint32_t BuiltSerial() const { return builtSerial_; }
    std::int32_t Width() const { return width_; }
    std::int32_t Height() const { return height_; }
    bool Contains(std::int32_t col, std::int32_t row) const {
        return col >= 0 && row >= 0 && col < width_ && row < height_;
    }

    bool Free(std::int32_t col, std::int32_t row) const {
        return Contains(col, row) && ((Line(0, row)[Word(col)] >> Bit(col)) & 1) != 0;
    }
    // 64 cells of a line from position `pos` on: bit i is the cell at pos + i (1 = free). Lines
    // are rows (orientation 0, positions are columns) or columns (orientation 1, positions are
    // rows); the line may be one outside the grid on either side and the position up to 128
    // cells outside, all of which read closed.
    std::uint64_t Bits(int orientation, std::int32_t line, std::int32_t pos) const {
        const std::uint64_t* const words = Line(orientation, line);
        const std::uint32_t p = static_cast<std::uint32_t>(pos + kPad);
        const std::uint32_t w = p >> 6;
        const std::uint32_t s = p & 63u;
        std::uint64_t bits = words[w] >> s;
        if (s != 0) bits |= words[w + 1] << (64 - s);
        return bits;
    }

    // The connected area of a free cell (four neighbours, which is what moves without cut corners
    // connect); 0 for a closed cell or one outside.
    std::uint32_t Area(std::int32_t col, std::int32_t row) const;
    // The box of an area's cells: columns col0..col1 and rows row0..row1, inclusive.
    struct Box {
        std::int32_t col0 = 0;
        std::int32_t row0 = 0;
        std::int32_t col1 = -1;
        std::int32_t row1 = -1;
    };
    const Box& AreaBox(std::uint32_t area) const;

  private:
    // Bits before the first cell and after the last of every line.
    static constexpr std::int32_t kPad = 128;

    static std::uint32_t Word(std::int32_t pos) { return static_cast<std::uint32_t>(pos + kPad) >> 6; }
    static std::uint32_t Bit(std::int32_t pos) { return static_cast<std::uint32_t>(pos + kPad) & 63u; }
    const std::uint64_t* Line(int orientation, std::int32_t line) const {
        const std::size_t stride = strides_[orientation];
        return bits_[orientation].data() + static_cast<std::size_t>(line + 1) * stride;
    }
    void SetFree(std::int32_t col, std::int32_t row);
    void BuildAreas() const;

    std::uint8_t flags_;
    int clearance_;
    std::uint32_t builtSerial_ = 0;
    std::int32_t width_ = 0;
    std::int32_t height_ = 0;
    std::size_t strides_[2] = {0, 0};
    std::vector<std::uint64_t> bits_[2];
    // Built on first use after each build.
    mutable std::vector<std::uint32_t> areas_;
    mutable std::vector<Box> boxes_;
    mutable bool areasBuilt_ = false;
};

// The maps of one grid, one per kind of mover asked for, each rebuilt when the grid changed.
class SearchMaps {
  public:
    const SearchMap& Get(const PathGrid& grid, std::uint8_t flags, int clearance);

  private:
    std::vector<std::unique_ptr<SearchMap>> maps_;
};

}  // namespace tessera
