/*
 * Turns the pathing grid into a small graph of the ground's junctions and picks from it a point on
 * the way into an enemy's area. RegionGridOfPathing samples the grid into coarse cells; the
 * RegionMap constructor thins the open ones to lines, makes nodes where three or more lines meet,
 * and links them by walking the lines. These stages share one character grid and depend on their
 * order. RegionMapOfPathing keeps one built map until the cells change. For a point, MarkEnemyArea
 * comes first, then FindEntries, then ChooseEntry, as each reads what the one before left behind.
 */
#include "ai/ai_region_map.h"

#include <algorithm>
#include <memory>
#include <utility>

#include "ai/ai_geometry.h"
#include "base/shared_constants.h"
#include "game/game_random.h"
#include "object/map_rect.h"

namespace tessera {
namespace {

// A cell's character is its whole state while the map is built: open ground is thinned away to '@'
// or stays as part of a line, becoming 'X' at a junction or '+' once a walk has used it.
constexpr char kOpenCell = '.';
constexpr char kBlockedCell = '#';
constexpr char kUncertainCell = '?';
constexpr char kThinnedCell = '@';
constexpr char kJunctionCell = 'X';
constexpr char kWalkedCell = '+';
constexpr std::uint32_t kRandomStream = 13;
// The pathing flag of cells nobody walks on.
constexpr std::uint8_t kNoWalkFlag = 0x02;

// The neighbour of each mask bit: (column, row) offsets.
constexpr std::array<std::array<std::int32_t, 2>, 8> kNeighbour = {
    {{-1, 1}, {0, 1}, {1, 1}, {-1, 0}, {1, 0}, {-1, -1}, {0, -1}, {1, -1}}};
// The mask bits going once round the cell: east, north-east, north, north-west, west, south-west,
// south, south-east (north is row - 1).
constexpr std::array<std::int32_t, 8> kRing = {4, 7, 6, 5, 3, 0, 1, 2};
// The side each thinning sub-pass peels: south, north, west, east.
constexpr std::array<std::int32_t, 4> kPeeledSide = {1, 6, 3, 4};

// A set bit means a closed neighbour, so mask 0 is a cell amid open ground and 255 one with
// nothing open round it.
constexpr bool OpenIn(const std::uint32_t mask, const std::int32_t bit) {
    return (mask & (1u << bit)) == 0;
}

// How many separate open pieces the ring round the cell holds.
constexpr std::int32_t Branches(const std::uint32_t mask) {
    std::int32_t pieces = 0;
    // Counts the steps from a closed cell to an open one, wrapping at the end. With just east and
    // west open (mask 231) there are two; a ring all open or all closed has no such step and gives
    // 0.
    for (std::size_t i = 0; i < kRing.size(); ++i)
        if (!OpenIn(mask, kRing[i]) && OpenIn(mask, kRing[(i + 1) % kRing.size()])) ++pieces;
    return pieces;
}

// Whether the sub-pass that peels the side takes the cell away: the side is not open, one open
// piece lies round the cell (taking it keeps the ground's shape), and it has two to six open
// neighbours (an end of a line, with one, stays; a cell deep inside waits for a later round).
constexpr bool Removable(const std::uint32_t mask, const std::int32_t side) {
    if (OpenIn(mask, side)) return false;
    std::int32_t open = 0;
    for (std::int32_t bit = 0; bit < 8; ++bit) open += OpenIn(mask, bit) ? 1 : 0;
    // A flat southern edge has south and both southern corners closed, mask 7: five open
    // neighbours in one piece, so the south sub-pass takes it. A cell in the middle of a line has
    // two pieces and stays, or the line would be cut.
    return open >= 2 && open <= 6 && Branches(mask) == 1;
}

// Thinning and junction marking look masks up here instead of going round the ring for each cell.
// The first index of removable is the sub-pass, in the order of kPeeledSide.
struct MaskTables {
    std::array<std::array<bool, 256>, 4> removable{};
    std::array<std::int32_t, 256> branches{};
};

constexpr MaskTables MakeTables() {
    MaskTables tables;
    for (std::uint32_t mask = 0; mask < 256; ++mask) {
        tables.branches[mask] = Branches(mask);
        for (std::size_t pass = 0; pass < kPeeledSide.size(); ++pass)
            tables.removable[pass][mask] = Removable(mask, kPeeledSide[pass]);
    }
    return tables;
}

constexpr MaskTables kTables = MakeTables();

// Labels repeat after 62 nodes (0 is 'A', 26 'a', 52 '0', 62 'A' again), so a label does not
// identify a node; NodeAt does.
char LabelOf(const std::int32_t node) {
    const std::int32_t k = node % 62;
    if (k < 26) return static_cast<char>('A' + k);
    if (k < 52) return static_cast<char>('a' + (k - 26));
    return static_cast<char>('0' + (k - 52));
}

}  // namespace

namespace {

// The source is kept beside its map because the map cannot be compared with new cells: building it
// overwrites the classes.
struct KeptRegionMap {
    RegionGridSource source;
    std::unique_ptr<RegionMap> map;
};

KeptRegionMap& Kept() {
    static KeptRegionMap kept;
    return kept;
}

// Exact comparison of the reals is enough here, as an unchanged grid yields them by the same
// arithmetic.
bool SameCells(const RegionGridSource& a, const RegionGridSource& b) {
    return a.width == b.width && a.height == b.height && a.cellSize == b.cellSize &&
           a.origin.x == b.origin.x && a.origin.y == b.origin.y && a.classes == b.classes;
}

}  // namespace

// The pathing grid is sampled anew on each call, and only the costlier thinning and linking are
// saved. The reference holds until a call that finds changed cells or until
// ForgetRegionMapOfPathing, so it should not be stored.
const RegionMap& RegionMapOfPathing() {
    KeptRegionMap& kept = Kept();
    RegionGridSource source = RegionGridOfPathing();
    if (kept.map == nullptr || !SameCells(kept.source, source)) {
        // The map is built before the source is moved from; the other way round it would be built
        // from emptied classes.
        kept.map = std::make_unique<RegionMap>(source);
        kept.source = std::move(source);
    }
    return *kept.map;
}

// Destroys the kept map, so references handed out earlier dangle; the next request builds a new
// one.
void ForgetRegionMapOfPathing() {
    Kept() = KeptRegionMap{};
}

// Without a grid, or with an empty one, the default source is returned as it is.
RegionGridSource RegionGridOfPathing() {
    RegionGridSource source;
    const PathGrid* const grid = GetPathGrid();
    if (grid == nullptr || grid->Width() <= 0 || grid->Height() <= 0) return source;
    const std::int32_t side = std::max(grid->Width(), grid->Height());
    // Rounded up, so that the longer side fits: one cell more than kMaxSide already gives 2. One
    // factor for both axes keeps the coarse cells square.
    const std::int32_t factor = (side + RegionMap::kMaxSide - 1) / RegionMap::kMaxSide;
    source.width = (grid->Width() + factor - 1) / factor;
    source.height = (grid->Height() + factor - 1) / factor;
    source.cellSize = static_cast<Real>(factor) / grid->Scale();
    source.origin = GridToWorldPoint({kRealZero, kRealZero});
    source.classes.resize(static_cast<std::size_t>(source.width * source.height));
    for (std::int32_t row = 0; row < source.height; ++row) {
        for (std::int32_t column = 0; column < source.width; ++column) {
            std::int32_t walkable = 0;
            std::int32_t cells = 0;
            // The last row and column of blocks may stick out of the grid and are cut off at its
            // edge: 5 grid columns at factor 2 make 3 coarse ones, the last covering a single
            // column. Each block still holds at least one cell, so the counts below are never both
            // zero.
            for (std::int32_t r = row * factor; r < std::min((row + 1) * factor, grid->Height()); ++r) {
                for (std::int32_t c = column * factor; c < std::min((column + 1) * factor, grid->Width());
                     ++c) {
                    ++cells;
                    if ((grid->CellFlags(c, r) & kNoWalkFlag) == 0) ++walkable;
                }
            }
            std::uint8_t& cls = source.classes[static_cast<std::size_t>(row * source.width + column)];
            // At factor 2, four walkable cells make an open block, none a blocked one, and one to
            // three an uncertain one, which IsOpen treats as closed.
            cls = walkable == cells ? RegionGridSource::kOpen
                  : walkable == 0   ? RegionGridSource::kBlocked
                                    : RegionGridSource::kUncertain;
        }
    }
    return source;
}

// The grid has the full kMaxSide stride whatever the source's size, and starts out blocked, so
// cells outside the source stay closed.
RegionMap::RegionMap(const RegionGridSource& source)
    : width_(std::clamp(source.width, 0, kMaxSide)),
      height_(std::clamp(source.height, 0, kMaxSide)),
      cellSize_(source.cellSize),
      origin_(source.origin),
      cells_(static_cast<std::size_t>(kMaxSide * kMaxSide), kBlockedCell) {
    // kMaxNodes stands for "no node here": NodeAt then starts its search past the last node and
    // finds nothing.
    columnFirstNode_.fill(kMaxNodes);
    rowFirstNode_.fill(kMaxNodes);
    for (std::int32_t row = 0; row < height_; ++row) {
        for (std::int32_t column = 0; column < width_; ++column) {
            // The source is read with its own, unclamped width; with width_ the rows of a too wide
            // source would slip sideways. Classes missing at the end count as blocked.
            const std::size_t index = static_cast<std::size_t>(row * source.width + column);
            const std::uint8_t cls =
                index < source.classes.size() ? source.classes[index] : RegionGridSource::kBlocked;
            Cell(column, row) = cls == RegionGridSource::kOpen      ? kOpenCell
                                : cls == RegionGridSource::kBlocked ? kBlockedCell
                                                                    : kUncertainCell;
        }
    }
    // Each stage reads the characters the one before wrote. Labels come last because they
    // overwrite the junction marks by which the walks know a node.
    Thin();
    MarkJunctions();
    MakeNodes();
    LinkNodes();
    LabelNodes();
}

char RegionMap::CellAt(const std::int32_t column, const std::int32_t row) const {
    if (!Inside(column, row)) return kBlockedCell;
    return cells_[static_cast<std::size_t>(row * kMaxSide + column)];
}

// Walked and junction cells are still ground, so marking a cell as either leaves its neighbours'
// masks unchanged. Thinned and uncertain cells count as closed.
bool RegionMap::IsOpen(const std::int32_t column, const std::int32_t row) const {
    if (!Inside(column, row)) return false;
    const char c = CellAt(column, row);
    return c == kOpenCell || c == kWalkedCell || c == kJunctionCell;
}

std::uint8_t RegionMap::MaskAt(const std::int32_t column, const std::int32_t row) const {
    std::uint8_t mask = 0;
    for (std::size_t bit = 0; bit < kNeighbour.size(); ++bit)
        if (!IsOpen(column + kNeighbour[bit][0], row + kNeighbour[bit][1]))
            mask |= static_cast<std::uint8_t>(1u << bit);
    return mask;
}

// Peels one side at a time. In a corridor two cells high the south sub-pass takes the lower row;
// the upper row, judged on the same grid, still has open ground to its south and stays. Next time
// its cells have two open pieces round them, so the line survives.
void RegionMap::Thin() {
    // A cell whose neighbourhood has not changed for four sub-passes has met every sub-pass's
    // table with the mask it still has: only cells round a recent removal are looked at again.
    // The first four sub-passes look at every open cell.
    const std::size_t passes = kPeeledSide.size();
    std::vector<std::vector<std::int32_t>> touched(passes);
    for (std::int32_t row = 0; row < height_; ++row)
        for (std::int32_t column = 0; column < width_; ++column)
            if (CellAt(column, row) == kOpenCell) touched[0].push_back(row * kMaxSide + column);
    for (std::size_t pass = 1; pass < passes; ++pass) touched[pass] = touched[0];
    // A cell can be in several lists. The stamp of the current sub-pass marks it as gathered,
    // which saves clearing the array each time.
    std::vector<std::uint32_t> seen(cells_.size(), 0);
    std::uint32_t stamp = 0;
    std::vector<std::int32_t> candidates;
    std::vector<std::int32_t> peel;
    // Ends after four sub-passes in a row took nothing, one for each side; fewer would leave a
    // side untried. It must end, as any other sub-pass takes at least one cell.
    for (std::size_t step = 0, quiet = 0; quiet < passes; ++step) {
        const std::size_t pass = step % passes;
        ++stamp;
        candidates.clear();
        for (const std::vector<std::int32_t>& cells : touched)
            for (const std::int32_t index : cells)
                if (seen[static_cast<std::size_t>(index)] != stamp) {
                    seen[static_cast<std::size_t>(index)] = stamp;
                    candidates.push_back(index);
                }
        // Judged on the grid as it stood when the sub-pass began: the order of the judging does
        // not matter, as nothing is taken away before every candidate was judged.
        peel.clear();
        for (const std::int32_t index : candidates) {
            const std::int32_t column = index % kMaxSide;
            const std::int32_t row = index / kMaxSide;
            if (CellAt(column, row) == kOpenCell && kTables.removable[pass][MaskAt(column, row)])
                peel.push_back(index);
        }
        // Until now this list held the cells round what the same side's previous sub-pass took.
        // They were still due a look, so it is refilled only after the candidates were gathered.
        std::vector<std::int32_t>& near = touched[pass];
        near.clear();
        for (const std::int32_t index : peel) {
            cells_[static_cast<std::size_t>(index)] = kThinnedCell;
            const std::int32_t column = index % kMaxSide;
            const std::int32_t row = index / kMaxSide;
            for (const auto& [dc, dr] : kNeighbour)
                if (Inside(column + dc, row + dr)) near.push_back((row + dr) * kMaxSide + column + dc);
        }
        quiet = peel.empty() ? quiet + 1 : 0;
    }
    // Cells inside open ground on all four sides are no line's part.
    peel.clear();
    for (std::int32_t row = 0; row < height_; ++row)
        for (std::int32_t column = 0; column < width_; ++column)
            if (IsOpen(column + 1, row) && IsOpen(column - 1, row) && IsOpen(column, row + 1) &&
                IsOpen(column, row - 1))
                peel.push_back(row * kMaxSide + column);
    // Where two lines cross, the centre goes. The first cell of each arm then has three open
    // pieces round it, its own line and the two arms beside it, so the crossing yields four
    // junctions rather than one.
    for (const std::int32_t index : peel) cells_[static_cast<std::size_t>(index)] = kThinnedCell;
}

// A T with east, west and south open has mask 229 and three pieces, so it is a junction; a bend or
// a plain line has two.
void RegionMap::MarkJunctions() {
    std::vector<std::int32_t> junctions;
    for (std::int32_t row = 0; row < height_; ++row)
        for (std::int32_t column = 0; column < width_; ++column)
            if (CellAt(column, row) == kOpenCell && kTables.branches[MaskAt(column, row)] >= 3)
                junctions.push_back(row * kMaxSide + column);
    for (const std::int32_t index : junctions) cells_[static_cast<std::size_t>(index)] = kJunctionCell;
}

void RegionMap::MakeNodes() {
    for (std::int32_t row = 0; row < height_; ++row) {
        for (std::int32_t column = 0; column < width_; ++column) {
            // Junctions beyond the node limit stay in the grid without a node: walks end there.
            if (CellAt(column, row) != kJunctionCell || nodes_.size() >= static_cast<std::size_t>(kMaxNodes))
                continue;
            const std::int32_t index = static_cast<std::int32_t>(nodes_.size());
            Node node;
            node.column = column;
            node.row = row;
            nodes_.push_back(node);
            // The lowest node index in each column and row is kept as the starting point for
            // NodeAt.
            columnFirstNode_[static_cast<std::size_t>(column)] =
                std::min(columnFirstNode_[static_cast<std::size_t>(column)], index);
            rowFirstNode_[static_cast<std::size_t>(row)] =
                std::min(rowFirstNode_[static_cast<std::size_t>(row)], index);
        }
    }
}

std::int32_t RegionMap::NodeAt(const std::int32_t column, const std::int32_t row) const {
    if (!Inside(column, row)) return -1;
    // A node at this cell cannot come before the first node of its column or of its row, so the
    // search may start at the later of the two.
    const std::int32_t from = std::max(columnFirstNode_[static_cast<std::size_t>(column)],
                                       rowFirstNode_[static_cast<std::size_t>(row)]);
    for (std::int32_t i = from; i < static_cast<std::int32_t>(nodes_.size()); ++i) {
        const Node& node = nodes_[static_cast<std::size_t>(i)];
        if (node.column == column && node.row == row) return i;
    }
    return -1;
}

Vector2 RegionMap::NodePoint(const std::int32_t node) const {
    const Node& n = nodes_[static_cast<std::size_t>(node)];
    return {GridToWorld(static_cast<Real>(n.column) * cellSize_) + origin_.x,
            GridToWorld(static_cast<Real>(n.row) * cellSize_) + origin_.y};
}

// Records one direction only. All slots are searched for the target before a free one is taken, so
// two lines between the same nodes share a slot at the cheaper cost. With every slot taken, a
// further link is dropped.
void RegionMap::RecordLink(const std::int32_t from, const std::int32_t to, const std::int32_t cost) {
    Node& node = nodes_[static_cast<std::size_t>(from)];
    for (std::int32_t slot = 0; slot < kLinks; ++slot) {
        if (node.links[static_cast<std::size_t>(slot)] != to) continue;
        node.costs[static_cast<std::size_t>(slot)] =
            std::min(node.costs[static_cast<std::size_t>(slot)], cost);
        return;
    }
    for (std::int32_t slot = 0; slot < kLinks; ++slot) {
        if (node.links[static_cast<std::size_t>(slot)] != -1) continue;
        node.links[static_cast<std::size_t>(slot)] = to;
        node.costs[static_cast<std::size_t>(slot)] = cost;
        return;
    }
}

// Follows a line depth first from a cell next to the node and returns whether it reached another
// node. The start cost covers the step onto that first cell. The stack is explicit, so a long line
// cannot exhaust the call stack.
bool RegionMap::WalkLine(const std::int32_t node, const std::int32_t startColumn, const std::int32_t startRow,
                         const std::int32_t startCost) {
    // Steps from a line cell: the four sides first, then the corners; a cell's walk ends at the
    // first step that reaches a node.
    static constexpr std::array<std::array<std::int32_t, 2>, 8> kSteps = {
        {{1, 0}, {0, 1}, {0, -1}, {-1, 0}, {1, 1}, {1, -1}, {-1, 1}, {-1, -1}}};
    struct Frame {
        std::int32_t column;
        std::int32_t row;
        std::int32_t cost;
        std::size_t nextStep;
    };
    enum class Outcome { kNotFound, kFound, kDescend };
    // What a cell gives on arrival: a node found, nothing, or a line cell to walk on from.
    const auto arrive = [&](const std::int32_t column, const std::int32_t row, const std::int32_t cost,
                            const std::int32_t depth) {
        if (!Inside(column, row)) return Outcome::kNotFound;
        char& cell = Cell(column, row);
        if (cell == kOpenCell) {
            // A walked cell is not entered again, by this walk or a later one, which keeps loops
            // finite.
            cell = kWalkedCell;
            return Outcome::kDescend;
        }
        if (cell != kJunctionCell) return Outcome::kNotFound;
        const std::int32_t other = NodeAt(column, row);
        // Coming back to the walk's own node, or to a junction left without one, counts as a dead
        // end.
        if (other < 0 || other == node) return Outcome::kNotFound;
        RecordLink(node, other, cost);
        // Past depth 1 line cells were used up, so the other node could not walk back along them
        // and gets its link now. A junction right beside this one cost no cells and can be met
        // again on its own turn.
        if (depth > 1) RecordLink(other, node, cost);
        return Outcome::kFound;
    };
    Outcome first = arrive(startColumn, startRow, startCost, 1);
    if (first != Outcome::kDescend) return first == Outcome::kFound;
    std::vector<Frame> frames{{startColumn, startRow, startCost, 0}};
    bool found = false;
    while (!frames.empty()) {
        Frame& top = frames.back();
        // One node found ends the whole walk, not just the current cell: every frame is popped
        // without trying its other steps.
        if (found || top.nextStep >= kSteps.size()) {
            frames.pop_back();
            continue;
        }
        const std::size_t step = top.nextStep++;
        const std::int32_t cost = top.cost + (step < 4 ? kStraightStepCost : kDiagonalStepCost);
        const std::int32_t column = top.column + kSteps[step][0];
        const std::int32_t row = top.row + kSteps[step][1];
        const Outcome outcome = arrive(column, row, cost, static_cast<std::int32_t>(frames.size()) + 1);
        if (outcome == Outcome::kFound) {
            found = true;
        } else if (outcome == Outcome::kDescend) {
            // The push may move the frames and leave top dangling, so its values were all copied
            // beforehand.
            frames.push_back({column, row, cost, 0});
        }
    }
    return found;
}

void RegionMap::LinkNodes() {
    for (std::int32_t i = 0; i < static_cast<std::int32_t>(nodes_.size()); ++i) {
        Node& node = nodes_[static_cast<std::size_t>(i)];
        if (node.linked) continue;
        node.linked = true;
        const std::int32_t c = node.column;
        const std::int32_t r = node.row;
        const bool south = WalkLine(i, c, r + 1, kStraightStepCost);
        const bool north = WalkLine(i, c, r - 1, kStraightStepCost);
        const bool west = WalkLine(i, c - 1, r, kStraightStepCost);
        const bool east = WalkLine(i, c + 1, r, kStraightStepCost);
        // A corner is tried only when neither side next to it led to a node: south-east needs both
        // south and east to have failed. A side that ran into a dead end counts as failed too.
        if (!south) {
            if (!east) WalkLine(i, c + 1, r + 1, kDiagonalStepCost);
            if (!west) WalkLine(i, c - 1, r + 1, kDiagonalStepCost);
        }
        if (!north) {
            if (!east) WalkLine(i, c + 1, r - 1, kDiagonalStepCost);
            if (!west) WalkLine(i, c - 1, r - 1, kDiagonalStepCost);
        }
    }
}

// Neither the grid nor the first-node tables learn of this node, so it is to be addressed by the
// returned index. It is marked linked, as no line leads from it.
std::int32_t RegionMap::AddNodeForTest(const std::int32_t column, const std::int32_t row) {
    Node node;
    node.column = column;
    node.row = row;
    node.linked = true;
    nodes_.push_back(node);
    return static_cast<std::int32_t>(nodes_.size()) - 1;
}

void RegionMap::LabelNodes() {
    for (std::int32_t i = 0; i < static_cast<std::int32_t>(nodes_.size()); ++i) {
        const Node& node = nodes_[static_cast<std::size_t>(i)];
        Cell(node.column, node.row) = LabelOf(i);
    }
}

// Marks add up: nothing here clears those of an earlier call, and earlier base nodes spread again.
void RegionMap::MarkEnemyArea(const std::span<const Vector2> structures) {
    for (const Vector2& structure : structures) {
        const std::int32_t nearest = NearestNode(structure);
        // A structure with no node within reach marks nothing.
        if (nearest < 0) continue;
        nodes_[static_cast<std::size_t>(nearest)].baseNode = true;
        nodes_[static_cast<std::size_t>(nearest)].enemyArea = true;
    }
    // Everything within the area's cost of a base node; a node is walked on again only by a
    // cheaper way, which bounds the work however the links loop.
    std::vector<std::int32_t> cheapest(nodes_.size(), kEnemyAreaCost + 1);
    std::vector<std::pair<std::int32_t, std::int32_t>> work;
    for (std::int32_t i = 0; i < static_cast<std::int32_t>(nodes_.size()); ++i) {
        if (!nodes_[static_cast<std::size_t>(i)].baseNode) continue;
        cheapest[static_cast<std::size_t>(i)] = 0;
        work.emplace_back(i, 0);
    }
    while (!work.empty()) {
        const auto [from, spent] = work.back();
        work.pop_back();
        const Node& node = nodes_[static_cast<std::size_t>(from)];
        for (std::int32_t slot = 0; slot < kLinks; ++slot) {
            const std::int32_t to = node.links[static_cast<std::size_t>(slot)];
            if (to < 0) continue;
            const std::int32_t cost = spent + node.costs[static_cast<std::size_t>(slot)];
            // A cost of exactly kEnemyAreaCost is still inside. A node first reached at 30 and
            // then at 20 is walked on from again, since nodes beyond it may now come within the
            // limit; a later way at 25 is ignored.
            if (cost > kEnemyAreaCost || cost >= cheapest[static_cast<std::size_t>(to)]) continue;
            cheapest[static_cast<std::size_t>(to)] = cost;
            nodes_[static_cast<std::size_t>(to)].enemyArea = true;
            work.emplace_back(to, cost);
        }
    }
}

std::int32_t RegionMap::NearestNode(const Vector2 point) const {
    std::int32_t nearest = -1;
    Real best = kRealZero;
    for (std::int32_t i = 0; i < static_cast<std::int32_t>(nodes_.size()); ++i) {
        const Real d2 = SquaredDistance(NodePoint(i), point);
        // The reach itself is included, and of two nodes equally far the later one wins.
        if (d2 > kNodeReach2 || (nearest >= 0 && d2 > best)) continue;
        nearest = i;
        best = d2;
    }
    return nearest;
}

// Searches for the start without passing through enemy ground. The visited marks must be cleared
// by the caller beforehand and are left set.
bool RegionMap::ReachesStart(const std::int32_t from, const std::int32_t startNode) {
    std::vector<std::int32_t> work{from};
    while (!work.empty()) {
        const std::int32_t at = work.back();
        work.pop_back();
        // Tested before the enemy area, so a start node that lies inside the area still counts as
        // reached.
        if (at == startNode) return true;
        Node& node = nodes_[static_cast<std::size_t>(at)];
        if (node.visited || node.enemyArea) continue;
        node.visited = true;
        // Pushed last first, so that the links are followed in slot order.
        for (std::int32_t slot = kLinks - 1; slot >= 0; --slot)
            if (node.links[static_cast<std::size_t>(slot)] >= 0)
                work.push_back(node.links[static_cast<std::size_t>(slot)]);
    }
    return false;
}

// Collects the enemy nodes from which a link leads to the start by free nodes alone. In a chain
// start, P, Q, R with Q and R in the area, Q is an entry by way of P, while R links only to Q and
// is none. Without MarkEnemyArea first there are no entries.
void RegionMap::FindEntries(const std::int32_t startNode, const Vector2 target) {
    entries_.clear();
    nearEntries_.clear();
    if (startNode < 0) return;
    for (std::int32_t i = 0; i < static_cast<std::int32_t>(nodes_.size()); ++i) {
        if (!nodes_[static_cast<std::size_t>(i)].enemyArea) continue;
        // Cleared once for each candidate, not for each link: what an earlier link visited did not
        // lead to the start, so the next link need not go there again.
        for (Node& node : nodes_) node.visited = false;
        bool reaches = false;
        for (std::int32_t slot = 0; slot < kLinks && !reaches; ++slot) {
            const std::int32_t link =
                nodes_[static_cast<std::size_t>(i)].links[static_cast<std::size_t>(slot)];
            reaches = link >= 0 && ReachesStart(link, startNode);
        }
        if (!reaches) continue;
        entries_.push_back(i);
        if (SquaredDistance(NodePoint(i), target) <= kNearEntry2) nearEntries_.push_back(i);
    }
}

// Entries near the target are preferred, and the others are drawn from only if there are none.
// With no entry at all the point is left as it was and no roll is made.
bool RegionMap::ChooseEntry(Vector2& point) const {
    const std::vector<std::int32_t>& pool = !nearEntries_.empty() ? nearEntries_ : entries_;
    if (pool.empty()) return false;
    const std::int32_t count = static_cast<std::int32_t>(pool.size());
    const std::int32_t drawn = static_cast<std::int32_t>(RollDice(kRandomStream, 1, count, 0, 1.0f));
    // The roll counts from 1: with three entries a 3 picks index 2. The clamp keeps the index
    // inside the pool whatever is rolled.
    point = NodePoint(pool[static_cast<std::size_t>(std::clamp(drawn, 1, count) - 1)]);
    return true;
}

}  // namespace tessera
