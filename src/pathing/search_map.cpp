/*
 * Turns a grid's cell flags into two bitmaps of free cells, one by rows and one by columns, and
 * numbers the connected areas of those cells. SearchMaps::Get finds or makes the map for a flags
 * and clearance pair and has Build refill it when the grid's serial or size no longer matches.
 * Build resets both bitmaps and marks cells through SetFree. Areas wait for the first Area or
 * AreaBox call that needs them, so those const methods may still write to the map.
 */
#include "pathing/search_map.h"

#include <algorithm>

#include "pathing/path_grid.h"

namespace tessera {

// Both bitmaps must be marked together: Free reads the row one, Bits reads either. The caller
// passes a cell inside the grid, as nothing is checked here. Column 5 sits at bit position 133,
// which is word 2, bit 5.
void SearchMap::SetFree(std::int32_t col, std::int32_t row) {
    std::uint64_t* const byRow =
        bits_[0].data() + static_cast<std::size_t>(row + 1) * strides_[0] + Word(col);
    *byRow |= std::uint64_t{1} << Bit(col);
    std::uint64_t* const byColumn =
        bits_[1].data() + static_cast<std::size_t>(col + 1) * strides_[1] + Word(row);
    *byColumn |= std::uint64_t{1} << Bit(row);
}

void SearchMap::Build(const PathGrid& grid) {
    width_ = grid.Width();
    height_ = grid.Height();
    builtSerial_ = grid.ChangeSerial();
    // Numbers from an earlier build no longer fit the cells; clearing the flag makes the next
    // query renumber.
    areasBuilt_ = false;
    // Every line: its cells, both pads and a spare word for windows that read one word past.
    strides_[0] = static_cast<std::size_t>(width_ + 2 * kPad) / 64 + 2;
    // A height of 100 gives 356 / 64 = 5, plus 2: 7 words.
    strides_[1] = static_cast<std::size_t>(height_ + 2 * kPad) / 64 + 2;
    // The two extra lines lie before and after the grid and stay zero, so a scan beside the edge
    // reads closed.
    bits_[0].assign(strides_[0] * static_cast<std::size_t>(height_ + 2), 0);
    bits_[1].assign(strides_[1] * static_cast<std::size_t>(width_ + 2), 0);
    if (width_ == 0 || height_ == 0) return;

    const auto w = static_cast<std::size_t>(width_);
    const auto h = static_cast<std::size_t>(height_);
    std::vector<std::uint8_t> closed(w * h);
    for (std::int32_t row = 0; row < height_; ++row) {
        for (std::int32_t col = 0; col < width_; ++col) {
            // Exactly 1 or 0, because the sums below add these bytes up as counts.
            closed[static_cast<std::size_t>(col) + static_cast<std::size_t>(row) * w] =
                (grid.CellFlags(col, row) & flags_) != 0 ? 1 : 0;
        }
    }
    const int k = std::clamp(clearance_, 0, kMaxClearance);
    if (k == 0) {
        for (std::int32_t row = 0; row < height_; ++row) {
            for (std::int32_t col = 0; col < width_; ++col) {
                if (closed[static_cast<std::size_t>(col) + static_cast<std::size_t>(row) * w] == 0)
                    SetFree(col, row);
            }
        }
        return;
    }
    // A cell is free with clearance k when the square of k rings around it holds no closed cell
    // and lies inside the grid: counted with a table of sums.
    std::vector<std::uint32_t> sums((w + 1) * (h + 1), 0);
    // Entry (c, r) counts the closed cells in columns below c and rows below r. Its first row and
    // column stay zero, so squares touching the grid's edge need no special case.
    for (std::size_t row = 0; row < h; ++row) {
        std::uint32_t line = 0;
        for (std::size_t col = 0; col < w; ++col) {
            line += closed[col + row * w];
            sums[(col + 1) + (row + 1) * (w + 1)] = sums[(col + 1) + row * (w + 1)] + line;
        }
    }
    const auto sum = [&](std::int32_t c0, std::int32_t r0, std::int32_t c1, std::int32_t r1) {
        // Closed cells in columns [c0, c1) and rows [r0, r1).
        const auto at = [&](std::int32_t c, std::int32_t r) {
            return sums[static_cast<std::size_t>(c) + static_cast<std::size_t>(r) * (w + 1)];
        };
        // The corner block is subtracted twice and so added back once. The unsigned steps may wrap
        // below zero, but the final count comes out right.
        return at(c1, r1) - at(c0, r1) - at(c1, r0) + at(c0, r0);
    };
    // These bounds keep the whole square inside the grid: with k = 2 and width 10, columns 2 to 7
    // are tried. A grid narrower than 2k + 1 gets no free cells.
    for (std::int32_t row = k; row + k < height_; ++row) {
        for (std::int32_t col = k; col + k < width_; ++col) {
            if (sum(col - k, row - k, col + k + 1, row + k + 1) == 0) SetFree(col, row);
        }
    }
}

// Testing Free first keeps the index in range and spares closed cells the cost of building areas.
std::uint32_t SearchMap::Area(std::int32_t col, std::int32_t row) const {
    if (!Free(col, row)) return 0;
    if (!areasBuilt_) BuildAreas();
    return areas_[static_cast<std::size_t>(col) +
                  static_cast<std::size_t>(row) * static_cast<std::size_t>(width_)];
}

// Area 0 and unknown numbers give an empty box, its last column and row being -1. An area number
// only has meaning until the next Build.
const SearchMap::Box& SearchMap::AreaBox(std::uint32_t area) const {
    static const Box kNone;
    if (!areasBuilt_) BuildAreas();
    return area != 0 && area < boxes_.size() ? boxes_[area] : kNone;
}

void SearchMap::BuildAreas() const {
    const auto w = static_cast<std::size_t>(width_);
    areas_.assign(w * static_cast<std::size_t>(height_), 0);
    // Area 0 is no area.
    boxes_.assign(1, Box{});
    areasBuilt_ = true;
    // Areas are numbered in scan order of their first cell: the numbers follow from the cells alone.
    std::vector<std::uint32_t> stack;
    std::uint32_t next = 1;
    for (std::int32_t row = 0; row < height_; ++row) {
        for (std::int32_t col = 0; col < width_; ++col) {
            const std::size_t start = static_cast<std::size_t>(col) + static_cast<std::size_t>(row) * w;
            if (areas_[start] != 0 || !Free(col, row)) continue;
            // Cells are numbered when pushed, not when popped, so each enters the stack at most
            // once.
            areas_[start] = next;
            stack.push_back(static_cast<std::uint32_t>(start));
            Box box{col, row, col, row};
            while (!stack.empty()) {
                const std::uint32_t cell = stack.back();
                stack.pop_back();
                // With width 10, cell 37 is column 7, row 3.
                const auto c = static_cast<std::int32_t>(cell % w);
                const auto r = static_cast<std::int32_t>(cell / w);
                box = {std::min(box.col0, c), std::min(box.row0, r), std::max(box.col1, c),
                       std::max(box.row1, r)};
                const std::int32_t around[4][2] = {{c - 1, r}, {c + 1, r}, {c, r - 1}, {c, r + 1}};
                for (const auto& n : around) {
                    // Free also rejects neighbours outside the grid, so the index below stays
                    // valid.
                    if (!Free(n[0], n[1])) continue;
                    const std::size_t index =
                        static_cast<std::size_t>(n[0]) + static_cast<std::size_t>(n[1]) * w;
                    if (areas_[index] != 0) continue;
                    areas_[index] = next;
                    stack.push_back(static_cast<std::uint32_t>(index));
                }
            }
            // Pushed just before the number moves on, so boxes_[n] belongs to area n.
            boxes_.push_back(box);
            ++next;
        }
    }
}

const SearchMap& SearchMaps::Get(const PathGrid& grid, std::uint8_t flags, int clearance) {
    // Clamped before the lookup, so requests for 3 and 5 share one map.
    clearance = std::clamp(clearance, 0, SearchMap::kMaxClearance);
    SearchMap* found = nullptr;
    for (const std::unique_ptr<SearchMap>& map : maps_) {
        if (map->Flags() == flags && map->Clearance() == clearance) {
            found = map.get();
            break;
        }
    }
    if (found == nullptr) {
        maps_.push_back(std::make_unique<SearchMap>(flags, clearance));
        found = maps_.back().get();
        found->Build(grid);
        return *found;
    }
    // Rebuilding happens in place: a reference from an earlier call stays valid but then shows the
    // new cells.
    if (found->BuiltSerial() != grid.ChangeSerial() || found->Width() != grid.Width() ||
        found->Height() != grid.Height()) {
        found->Build(grid);
    }
    return *found;
}

}  // namespace tessera
