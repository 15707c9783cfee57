/*
 * Turns circles of sight into per-cell player masks and answers fog queries from them. A pass runs
 * BeginSightPass, then SetSightSource for each source, then EndSightPass. A changed source has its
 * old circle taken off and a new one put on; ChangeCell counts the covering sources per player,
 * and just a change in who covers the cell goes on, widened by shared vision, to Show, which
 * updates the three layers. The blight test lives from the start of a pass to its end, so stamping
 * belongs between the two.
 */
#include "game/vision_grid.h"

#include <algorithm>
#include <bit>
#include <iterator>
#include <utility>

#include "base/crc32.h"
#include "game/vision_grid_hot.h"

namespace tessera {
namespace {

constexpr std::uint16_t kEveryPlayer = 0xFFFF;
constexpr std::uint16_t kNeutralBits = 0xF000;
constexpr std::uint32_t kPlayers = 16;
// Sight words per vision cell.
constexpr std::uint32_t kWordsPerCell = kVisionCellSize / kSightWordUnit;

}  // namespace

std::uint16_t EncodeSightRadius(const Real radius) {
    return EncodeSightRadiusInline(radius);
}

VisionGrid::VisionGrid() {
    Allocate(kEveryPlayer, 0, 0);
}

// Reads open_, rows_ and rowShift_, so these must be set first. The zeroed receivers_ differ from
// any widened set, which makes the next sight pass build the widening tables.
void VisionGrid::Allocate(const std::uint16_t a, const std::uint16_t b, const std::uint16_t c) {
    const std::size_t cells = StorageCells();
    layers_[0].assign(cells, a);
    layers_[1].assign(cells, b);
    layers_[2].assign(cells, c);
    sourceBits_.assign(open_ ? 0 : cells, 0);
    counts_.assign(open_ ? 0 : cells * kPlayers, 0);
    sources_.clear();
    sourceCount_ = 0;
    visitedStamped_ = 0;
    rebuild_ = false;
    receivers_ = {};
    widenLow_ = {};
    widenHigh_ = {};
}

void VisionGrid::SizeToMap(const Real firstX, const Real firstY, const std::uint32_t columns,
                           const std::uint32_t rows) {
    // The first cell is centred on the first grid point, so the corner lies half a cell before it:
    // for firstX 0 the corner is -64.
    const Real halfCell = static_cast<Real>(kVisionCellSize) / 2;
    SizeCells(firstX - halfCell, firstY - halfCell, columns, rows);
}

void VisionGrid::SizeCells(const Real originX, const Real originY, const std::uint32_t columns,
                           const std::uint32_t rows) {
    open_ = columns == 0 || rows == 0 || columns > kVisionMaxAxisCells || rows > kVisionMaxAxisCells;
    originX_ = open_ ? 0 : originX;
    originY_ = open_ ? 0 : originY;
    columns_ = open_ ? 1 : columns;
    rows_ = open_ ? 1 : rows;
    // Rows are padded to a power of two so that shifts and masks split an index: 100 columns give
    // shift 7 and a stride of 128, 1 column gives shift 0.
    rowShift_ = static_cast<std::uint32_t>(std::bit_width(columns_ - 1));
    if (open_) {
        Allocate(kEveryPlayer, 0, 0);
    } else {
        Allocate(0, kEveryPlayer, 0);
    }
}

void VisionGrid::CellOfPoint(const Real x, const Real y, std::uint32_t& column, std::uint32_t& row) const {
    column = VisionGridHotPath::AxisCell(x, originX_, scale_, columns_);
    row = VisionGridHotPath::AxisCell(y, originY_, scale_, rows_);
}

std::uint16_t VisionGrid::Word(const VisionLayer layer, const std::uint32_t column,
                               const std::uint32_t row) const {
    // Without the column check, a column past the edge would read padding or a cell of a later
    // row.
    if (column >= columns_ || row >= rows_) return 0;
    return layers_[static_cast<std::uint32_t>(layer)][CellIndex(column, row)];
}

void VisionGrid::ReadMasks(const Real x, const Real y, std::uint16_t& a, std::uint16_t& b) const {
    std::uint32_t column = 0;
    std::uint32_t row = 0;
    CellOfPoint(x, y, column, row);
    // With these bits set in a, FogState gives players 12 to 15 the visible state at every point;
    // the stored layers stay as they are.
    a = static_cast<std::uint16_t>(Word(VisionLayer::kA, column, row) | kNeutralBits);
    b = static_cast<std::uint16_t>(Word(VisionLayer::kB, column, row) | kNeutralBits);
}

int VisionGrid::FogState(const std::uint16_t a, const std::uint16_t b, const std::uint16_t bits) const {
    static constexpr int kTable[4][3] = {
        {kFogVisible, kFogVisible, kFogVisible},
        {kFogVisible, kFogVisible, kFogUnexplored},
        {kFogVisible, kFogMasked, kFogMasked},
        {kFogVisible, kFogMasked, kFogUnexplored},
    };
    const int k = (fogSwitchA_ ? 1 : 0) + (fogSwitchB_ ? 2 : 0);
    if ((a & bits) != 0) return kTable[k][0];
    // One asked player who has explored the cell is enough for the middle column. With bits 0b11,
    // a 0 and b 0b01, player 1 has explored it, so k 3 gives kFogMasked. Empty bits fall through
    // to the last column.
    if ((bits & static_cast<std::uint16_t>(~b)) != 0) return kTable[k][1];
    return kTable[k][2];
}

int VisionGrid::FogStateAtPoint(const Real x, const Real y, const std::uint16_t bits) const {
    std::uint16_t a = 0;
    std::uint16_t b = 0;
    ReadMasks(x, y, a, b);
    return FogState(a, b, bits);
}

std::uint16_t VisionGrid::PlayersSeeingPoint(const Real x, const Real y) const {
    return VisionGridHotPath::PlayersSeeingCell(*this, VisionGridHotPath::CellOf(*this, x, y));
}

// Row dy of the circle of sight word w holds the cells dx whose centres lie within the radius:
// dx^2 + dy^2 <= (w / kWordsPerCell)^2, in whole numbers so that every machine makes the same.
const VisionGrid::CircleRows& VisionGrid::Circle(const std::uint16_t sightWord) {
    // Growing the table may move its entries, so a reference returned earlier must not be used
    // after a call with a larger word.
    if (circles_.size() <= sightWord) circles_.resize(static_cast<std::size_t>(sightWord) + 1);
    CircleRows& rows = circles_[sightWord];
    // A made circle has at least its centre row, so empty means not made yet; word 0 stays empty
    // and covers no cell.
    if (!rows.empty() || sightWord == 0) return rows;
    const std::int64_t limit = static_cast<std::int64_t>(sightWord) * sightWord;
    const std::int64_t perCell = static_cast<std::int64_t>(kWordsPerCell) * kWordsPerCell;
    // Word 10 is 2.5 cells: limit 100 and perCell 16 give half widths 2, 2, 1 for dy 0, 1, 2, and
    // dy 3 stops the loop since 144 exceeds 100.
    for (std::int64_t dy = 0; perCell * dy * dy <= limit; ++dy) {
        std::int64_t dx = 0;
        while (perCell * ((dx + 1) * (dx + 1) + dy * dy) <= limit) ++dx;
        rows.push_back(static_cast<std::uint16_t>(dx));
    }
    return rows;
}

// Just the sign of delta counts. Each removal must match an earlier addition for the same cell and
// players, or the unsigned count wraps below zero.
void VisionGrid::ChangeCell(const std::uint32_t index, const std::uint16_t players, const int delta) {
    std::uint16_t bits = sourceBits_[index];
    const std::uint16_t before = bits;
    std::uint16_t* const counts = &counts_[static_cast<std::size_t>(index) * kPlayers];
    // Clears the lowest set bit each round, so 0b0101 visits players 0 and 2.
    for (std::uint32_t left = players; left != 0; left &= left - 1) {
        const auto player = static_cast<std::uint32_t>(std::countr_zero(left));
        const auto bit = static_cast<std::uint16_t>(1u << player);
        if (delta > 0) {
            if (counts[player]++ == 0) bits |= bit;
        } else if (--counts[player] == 0) {
            bits = static_cast<std::uint16_t>(bits & ~bit);
        }
    }
    if (bits == before) return;
    sourceBits_[index] = bits;
    Show(index, Widen(bits));
}

// Layer A of the cell becomes seen; the players who gained sight explore it and learn its blight.
void VisionGrid::Show(const std::uint32_t index, const std::uint16_t seen) {
    std::uint16_t& a = layers_[0][index];
    // Taken before a is overwritten. Players who lose sight change layer A alone: what they
    // explored and their last known blight stay.
    const auto gained = static_cast<std::uint16_t>(seen & ~a);
    a = seen;
    if (gained == 0) return;
    layers_[1][index] = static_cast<std::uint16_t>(layers_[1][index] & ~gained);
    LearnBlight(index, gained);
}

void VisionGrid::LearnBlight(const std::uint32_t index, const std::uint16_t players) {
    std::uint16_t& c = layers_[2][index];
    // Undoes CellIndex: with shift 7, index 261 is column 5, row 2. An empty test counts as no
    // blight, so a call outside a pass would wipe what the players know.
    const bool blighted = blight_ && blight_(index & ((1u << rowShift_) - 1), index >> rowShift_);
    c = blighted ? static_cast<std::uint16_t>(c | players) : static_cast<std::uint16_t>(c & ~players);
}

// A removal must get the source with the very cell, players and sight word it was stamped with, as
// the circle is worked out again from them.
void VisionGrid::Stamp(const Source& source, const int delta) {
    const CircleRows& circle = Circle(source.sightWord);
    const auto column = static_cast<std::int64_t>(source.Cell() & ((1u << rowShift_) - 1));
    const auto row = static_cast<std::int64_t>(source.Cell() >> rowShift_);
    // An empty circle gives a reach of -1, and the loop does not run.
    const auto reach = static_cast<std::int64_t>(circle.size()) - 1;
    for (std::int64_t dy = -reach; dy <= reach; ++dy) {
        const std::int64_t r = row + dy;
        if (r < 0 || r >= rows_) continue;
        const std::int64_t half = circle[static_cast<std::size_t>(dy < 0 ? -dy : dy)];
        // Clipped to the grid: column 1 with half width 2 covers columns 0 to 3.
        const std::int64_t first = column - half < 0 ? 0 : column - half;
        const std::int64_t last = column + half >= columns_ ? columns_ - 1 : column + half;
        for (std::int64_t c = first; c <= last; ++c) {
            ChangeCell(CellIndex(static_cast<std::uint32_t>(c), static_cast<std::uint32_t>(r)),
                       source.players, delta);
        }
    }
}

// sourceBits_ holds coverage before sharing, so new receivers apply without stamping a source
// again; players who gain sight by sharing also explore the cell.
void VisionGrid::RewidenAll() {
    for (std::uint32_t row = 0; row < rows_; ++row) {
        for (std::uint32_t column = 0; column < columns_; ++column) {
            const std::uint32_t index = CellIndex(column, row);
            Show(index, Widen(sourceBits_[index]));
        }
    }
}

// Layers B and C stay, so exploration and known blight survive. The sources go with the counts, or
// a later removal would take off a stamp no longer counted.
void VisionGrid::ClearSight() {
    std::fill(layers_[0].begin(), layers_[0].end(), std::uint16_t{0});
    std::fill(sourceBits_.begin(), sourceBits_.end(), std::uint16_t{0});
    std::fill(counts_.begin(), counts_.end(), std::uint16_t{0});
    sources_.clear();
    sourceCount_ = 0;
    visitedStamped_ = 0;
}

void VisionGrid::BeginSightPass(const std::array<std::uint16_t, 16>& receivers, VisionBlightTest blight) {
    if (open_) return;
    ++pass_;
    visitedStamped_ = 0;
    blight_ = std::move(blight);
    if (rebuild_) {
        ClearSight();
        rebuild_ = false;
    }
    std::array<std::uint16_t, 16> widened = receivers;
    for (std::uint32_t p = 0; p < kPlayers; ++p)
        widened[p] = static_cast<std::uint16_t>(widened[p] | (1u << p));
    // Compared after each player's own bit is added, so leaving that bit out of the argument does
    // not count as a change.
    if (widened == receivers_) return;
    receivers_ = widened;
    // Two tables of 256 entries widen a 16-bit mask in two lookups. If player 0 shares with player
    // 3, receivers_[0] is 0b1001 and so is widenLow_[1].
    for (std::uint32_t bits = 0; bits < 256; ++bits) {
        std::uint16_t low = 0;
        std::uint16_t high = 0;
        for (std::uint32_t p = 0; p < 8; ++p) {
            if ((bits & (1u << p)) == 0) continue;
            low = static_cast<std::uint16_t>(low | receivers_[p]);
            high = static_cast<std::uint16_t>(high | receivers_[p + 8]);
        }
        widenLow_[bits] = low;
        widenHigh_[bits] = high;
    }
    RewidenAll();
}

void VisionGrid::SetSightSource(const ObjectHandle& handle, const std::uint16_t players, const Real x,
                                const Real y, const std::uint16_t sightWord) {
    VisionGridHotPath::SetSightSourceAtCell(*this, handle, players, VisionGridHotPath::CellOf(*this, x, y),
                                            sightWord);
}

void VisionGrid::RestampSource(const ObjectHandle& handle, const std::uint16_t players,
                               const std::uint32_t cell, const std::uint16_t sightWord) {
    const auto at = static_cast<std::size_t>(handle.index);
    if (sources_.size() <= at) sources_.resize(at + 1);
    Source& source = sources_[at];
    // A source visited twice in a pass is counted once.
    if (source.Stamped() && source.pass == pass_) --visitedStamped_;
    source.pass = pass_;
    if (source.Stamped()) {
        // Must come before the fields below are overwritten, since the old circle is found from
        // them. A reused handle index goes the same way, so the former object's stamp leaves its
        // slot.
        Stamp(source, -1);
        source.stampedCell = source.Cell();
        --sourceCount_;
    }
    source.serial = handle.serial;
    source.stampedCell = cell;
    source.players = players;
    source.sightWord = sightWord;
    // Such a source keeps its slot and pass but stays unstamped and out of both totals.
    if (players == 0 || sightWord == 0) return;
    source.stampedCell = cell | kStampedBit;
    Stamp(source, +1);
    ++sourceCount_;
    ++visitedStamped_;
}

void VisionGrid::EndSightPass() {
    if (open_) return;
    // Stops once the totals agree: with 5 stamped and 4 visited, the walk ends right after the
    // missed one is taken off.
    for (auto at = sources_.begin(); visitedStamped_ != sourceCount_ && at != sources_.end(); ++at) {
        Source& source = *at;
        if (!source.Stamped() || source.pass == pass_) continue;
        Stamp(source, -1);
        source.stampedCell = source.Cell();
        --sourceCount_;
    }
    // Show teaches blight just to players who gain sight, so those who keep watching a cell would
    // otherwise hold an outdated bit.
    if (blight_ && pass_ % kBlightRefreshPasses == 0) {
        for (std::uint32_t row = 0; row < rows_; ++row) {
            for (std::uint32_t column = 0; column < columns_; ++column) {
                const std::uint32_t index = CellIndex(column, row);
                if (layers_[0][index] != 0) LearnBlight(index, layers_[0][index]);
            }
        }
    }
    blight_ = nullptr;
}

std::uint32_t VisionGrid::Hash() const {
    std::uint32_t crc = 0;
    const std::uint32_t head[] = {fogSwitchA_ ? 1u : 0u,
                                  fogSwitchB_ ? 1u : 0u,
                                  open_ ? 1u : 0u,
                                  columns_,
                                  rows_,
                                  std::bit_cast<std::uint32_t>(originX_),
                                  std::bit_cast<std::uint32_t>(originY_)};
    TableCrc32Words32(head, std::size(head), crc);
    for (const auto& layer : layers_) TableCrc32Words16(layer.data(), layer.size(), crc);
    TableCrc32Words16(counts_.data(), counts_.size(), crc);
    return crc;
}

}  // namespace tessera
