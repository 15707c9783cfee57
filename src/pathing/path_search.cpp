#include "pathing/path_search.h"

#include <algorithm>
#include <bit>
#include <cmath>

#include "pathing/cell_index.h"

namespace tessera {

namespace {

constexpr std::uint32_t kNoCell = 0xFFFFFFFFu;

// Segment tests work on points in fixed point, 2^16 steps to a cell: exact integer comparisons, so
// a line through a corner is seen touching both cells beside it on every machine.
constexpr std::int64_t kFixedOne = 65536;
constexpr double kFixedLimit = 1099511627776.0;  // 2^40: far outside every grid

std::int64_t ToFixed(Real v) {
    double scaled = std::floor(static_cast<double>(v) * static_cast<double>(kFixedOne));
    if (!(scaled == scaled)) scaled = -kFixedLimit;
    scaled = std::clamp(scaled, -kFixedLimit, kFixedLimit);
    return static_cast<std::int64_t>(scaled);
}

__int128 FloorDiv(__int128 a, __int128 b) {  // b > 0
    __int128 q = a / b;
    if (a % b != 0 && a < 0) --q;
    return q;
}

__int128 CeilDiv(__int128 a, __int128 b) {  // b > 0
    __int128 q = a / b;
    if (a % b != 0 && a > 0) ++q;
    return q;
}

std::int32_t Sign(std::int32_t v) {
    return (v > 0) - (v < 0);
}

Vector2 CentreOf(const CellPoint& cell) {
    return {static_cast<Real>(cell.col) + 0.5f, static_cast<Real>(cell.row) + 0.5f};
}

bool Accepts(const SearchMap& map, const PathQuery& query, std::int32_t col, std::int32_t row) {
    if (!map.Free(col, row)) return false;
    return query.filter == nullptr || query.filter(col, row, query.filterData);
}

std::int64_t SquaredGap(const CellPoint& a, const CellPoint& b) {
    const std::int64_t dc = std::int64_t{a.col} - b.col;
    const std::int64_t dr = std::int64_t{a.row} - b.row;
    return dc * dc + dr * dr;
}

// Nearer first: the squared gap between centres, then the row, then the column.
bool Nearer(std::int64_t gap, const CellPoint& cell, std::int64_t bestGap, const CellPoint& best) {
    if (gap != bestGap) return gap < bestGap;
    if (cell.row != best.row) return cell.row < best.row;
    return cell.col < best.col;
}

// The cell of the box nearest `around` that the test accepts, searched ring by ring from the
// first ring that meets the box to the last; false when none.
template <typename Test>
bool NearestCell(const SearchMap::Box& box, const CellPoint& around, Test accepts, CellPoint& found) {
    if (box.col1 < box.col0 || box.row1 < box.row0) return false;
    const std::int64_t c = around.col;
    const std::int64_t r = around.row;
    const std::int64_t first =
        std::max({std::int64_t{0}, box.col0 - c, c - box.col1, box.row0 - r, r - box.row1});
    const std::int64_t last = std::max(
        {std::abs(c - box.col0), std::abs(c - box.col1), std::abs(r - box.row0), std::abs(r - box.row1)});
    std::int64_t bestGap = -1;
    const auto consider = [&](std::int64_t col, std::int64_t row) {
        const CellPoint cell{static_cast<std::int32_t>(col), static_cast<std::int32_t>(row)};
        if (!accepts(cell.col, cell.row)) return;
        const std::int64_t gap = SquaredGap(cell, around);
        if (bestGap < 0 || Nearer(gap, cell, bestGap, found)) {
            bestGap = gap;
            found = cell;
        }
    };
    for (std::int64_t k = first; k <= last; ++k) {
        // Every cell of ring k lies at least k away: once that passes the best, nothing is nearer.
        if (bestGap >= 0 && k * k > bestGap) break;
        const std::int64_t row0 = std::max<std::int64_t>(r - k, box.row0);
        const std::int64_t row1 = std::min<std::int64_t>(r + k, box.row1);
        const std::int64_t col0 = std::max<std::int64_t>(c - k, box.col0);
        const std::int64_t col1 = std::min<std::int64_t>(c + k, box.col1);
        for (std::int64_t row = row0; row <= row1; ++row) {
            if (row == r - k || row == r + k) {
                for (std::int64_t col = col0; col <= col1; ++col) consider(col, row);
                continue;
            }
            if (c - k >= box.col0) consider(c - k, row);
            if (k != 0 && c + k <= box.col1) consider(c + k, row);
        }
    }
    return bestGap >= 0;
}

CellPoint ClampedCell(const SearchMap& map, const Vector2& p) {
    return {std::clamp(CellFloor(p.x), 0, map.Width() - 1), std::clamp(CellFloor(p.y), 0, map.Height() - 1)};
}

bool InsideGrid(const SearchMap& map, const Vector2& p) {
    return p.x >= 0 && p.y >= 0 && p.x < static_cast<Real>(map.Width()) &&
           p.y < static_cast<Real>(map.Height());
}

}  // namespace

bool SegmentClear(const SearchMap& map, const Vector2& a, const Vector2& b, CellFilterFunction filter,
                  void* filterData) {
    std::int64_t x0 = ToFixed(a.x);
    std::int64_t y0 = ToFixed(a.y);
    std::int64_t x1 = ToFixed(b.x);
    std::int64_t y1 = ToFixed(b.y);
    if (x1 < x0) {
        std::swap(x0, x1);
        std::swap(y0, y1);
    }
    const auto cellOk = [&](std::int64_t col, std::int64_t row) {
        if (col < 0 || row < 0 || col >= map.Width() || row >= map.Height()) return false;
        const auto c = static_cast<std::int32_t>(col);
        const auto r = static_cast<std::int32_t>(row);
        return map.Free(c, r) && (filter == nullptr || filter(c, r, filterData));
    };
    const std::int64_t dx = x1 - x0;
    const std::int64_t dy = y1 - y0;
    // Every column whose closed strip the segment meets, and in it every row whose closed strip
    // the segment's part in that column meets.
    const auto firstColumn = static_cast<std::int64_t>(CeilDiv(x0, kFixedOne)) - 1;
    const auto lastColumn = static_cast<std::int64_t>(FloorDiv(x1, kFixedOne));
    for (std::int64_t col = firstColumn; col <= lastColumn; ++col) {
        __int128 low = 0;
        __int128 high = 0;
        __int128 scale = kFixedOne;
        if (dx == 0) {
            low = std::min(y0, y1);
            high = std::max(y0, y1);
        } else {
            const std::int64_t xa = std::max(col * kFixedOne, x0);
            const std::int64_t xb = std::min((col + 1) * kFixedOne, x1);
            // y at x is (y0 dx + (x - x0) dy) / dx.
            const __int128 ya = static_cast<__int128>(y0) * dx + static_cast<__int128>(xa - x0) * dy;
            const __int128 yb = static_cast<__int128>(y0) * dx + static_cast<__int128>(xb - x0) * dy;
            low = std::min(ya, yb);
            high = std::max(ya, yb);
            scale = static_cast<__int128>(dx) * kFixedOne;
        }
        const auto firstRow = static_cast<std::int64_t>(CeilDiv(low, scale)) - 1;
        const auto lastRow = static_cast<std::int64_t>(FloorDiv(high, scale));
        for (std::int64_t row = firstRow; row <= lastRow; ++row) {
            if (!cellOk(col, row)) return false;
        }
    }
    return true;
}

double PathLength(const std::vector<Vector2>& points) {
    double length = 0;
    for (std::size_t i = 1; i < points.size(); ++i) {
        const double dx = static_cast<double>(points[i].x) - points[i - 1].x;
        const double dy = static_cast<double>(points[i].y) - points[i - 1].y;
        length += std::sqrt(dx * dx + dy * dy);
    }
    return length;
}

void PathSearch::Prepare(const SearchMap& map) {
    width_ = map.Width();
    height_ = map.Height();
    const std::size_t cells = static_cast<std::size_t>(width_) * static_cast<std::size_t>(height_);
    if (nodes_.size() != cells) {
        nodes_.assign(cells, Node{});
        generation_ = 0;
    }
    ++generation_;
    if (generation_ == 0) {
        // The counter went round: no old mark may pass for a new one.
        for (Node& node : nodes_) node.reached = node.closed = 0;
        generation_ = 1;
    }
    open_.clear();
    cells_.clear();
}

std::uint32_t PathSearch::Estimate(const CellPoint& cell) const {
    const auto dc = static_cast<std::uint32_t>(std::abs(cell.col - goal_.col));
    const auto dr = static_cast<std::uint32_t>(std::abs(cell.row - goal_.row));
    const std::uint32_t longer = std::max(dc, dr);
    const std::uint32_t shorter = std::min(dc, dr);
    return kStraightCost * longer + (kDiagonalCost - kStraightCost) * shorter;
}

namespace {

// The open list's order: lower total first, then lower estimate, then lower cell index. Inverted
// for the standard heap, which keeps its greatest element first.
bool Later(const auto& a, const auto& b) {
    if (a.f != b.f) return a.f > b.f;
    if (a.h != b.h) return a.h > b.h;
    return a.cell > b.cell;
}

}  // namespace

void PathSearch::Push(std::uint32_t cell, std::uint32_t g, std::uint32_t parent) {
    Node& node = nodes_[cell];
    if (node.reached == generation_ && g >= node.g) return;
    if (node.closed == generation_) return;
    node.reached = generation_;
    node.g = g;
    node.parent = parent;
    const std::uint32_t h = Estimate(CellAt(cell));
    open_.push_back({g + h, h, cell});
    std::push_heap(open_.begin(), open_.end(), [](const Open& a, const Open& b) { return Later(a, b); });
}

bool PathSearch::PopNext(std::uint32_t& cell) {
    while (!open_.empty()) {
        std::pop_heap(open_.begin(), open_.end(), [](const Open& a, const Open& b) { return Later(a, b); });
        const Open top = open_.back();
        open_.pop_back();
        // An entry left behind when its cell was reached more cheaply later.
        Node& node = nodes_[top.cell];
        if (node.closed == generation_ || top.f - top.h != node.g) continue;
        node.closed = generation_;
        cell = top.cell;
        return true;
    }
    return false;
}

void PathSearch::CollectPath(std::uint32_t end) {
    cells_.clear();
    for (std::uint32_t cell = end; cell != kNoCell; cell = nodes_[cell].parent) cells_.push_back(CellAt(cell));
    std::reverse(cells_.begin(), cells_.end());
}

template <typename Expand>
bool PathSearch::Run(std::uint32_t& expansions, Expand expand) {
    const std::uint32_t goal = IndexOf(goal_);
    Push(IndexOf(start_), 0, kNoCell);
    std::uint32_t cell = 0;
    while (PopNext(cell)) {
        ++expansions;
        if (cell == goal) {
            CollectPath(cell);
            return true;
        }
        expand(cell);
    }
    return false;
}

void PathSearch::ExpandNeighbours(const SearchMap& map, const PathQuery& query, std::uint32_t cell) {
    const CellPoint at = CellAt(cell);
    for (std::int32_t dr = -1; dr <= 1; ++dr) {
        for (std::int32_t dc = -1; dc <= 1; ++dc) {
            if (dc == 0 && dr == 0) continue;
            const CellPoint next{at.col + dc, at.row + dr};
            if (!Accepts(map, query, next.col, next.row)) continue;
            const bool diagonal = dc != 0 && dr != 0;
            if (diagonal &&
                (!Accepts(map, query, at.col + dc, at.row) || !Accepts(map, query, at.col, at.row + dr)))
                continue;
            Push(IndexOf(next), nodes_[cell].g + (diagonal ? kDiagonalCost : kStraightCost), cell);
        }
    }
}

bool PathSearch::JumpStraight(const SearchMap& map, int orientation, std::int32_t line, std::int32_t pos,
                              std::int32_t dir, std::int32_t& found) const {
    // The goal as a (line, position) of this orientation.
    const std::int32_t goalLine = orientation == 0 ? goal_.row : goal_.col;
    const std::int32_t goalPos = orientation == 0 ? goal_.col : goal_.row;
    const bool goalOnLine = goalLine == line;
    if (dir > 0) {
        // Bit i of each window is the cell at p + i. A cell is a jump point when a cell beside it is
        // free while the one behind that is closed (the way can bend there and nowhere else).
        for (std::int32_t p = pos + 1;; p += 64) {
            const std::uint64_t here = map.Bits(orientation, line, p);
            const std::uint64_t forced =
                (map.Bits(orientation, line + 1, p) & ~map.Bits(orientation, line + 1, p - 1)) |
                (map.Bits(orientation, line - 1, p) & ~map.Bits(orientation, line - 1, p - 1));
            const int blocked = here == ~std::uint64_t{0} ? 64 : std::countr_one(here);
            int stop = forced != 0 ? std::countr_zero(forced) : 64;
            if (goalOnLine && goalPos >= p && goalPos - p < 64) stop = std::min(stop, goalPos - p);
            if (stop < blocked) {
                found = p + stop;
                return true;
            }
            if (blocked < 64) return false;
        }
    }
    // Going down: bit j of each window is the cell at p - 63 + j, scanned from bit 63 down.
    for (std::int32_t p = pos - 1;; p -= 64) {
        const std::uint64_t here = map.Bits(orientation, line, p - 63);
        const std::uint64_t forced =
            (map.Bits(orientation, line + 1, p - 63) & ~map.Bits(orientation, line + 1, p - 62)) |
            (map.Bits(orientation, line - 1, p - 63) & ~map.Bits(orientation, line - 1, p - 62));
        const int blocked = here == ~std::uint64_t{0} ? 64 : std::countl_one(here);
        int stop = forced != 0 ? std::countl_zero(forced) : 64;
        if (goalOnLine && goalPos <= p && p - goalPos < 64) stop = std::min(stop, p - goalPos);
        if (stop < blocked) {
            found = p - stop;
            return true;
        }
        if (blocked < 64) return false;
    }
}

bool PathSearch::JumpDiagonal(const SearchMap& map, std::int32_t col, std::int32_t row, std::int32_t dc,
                              std::int32_t dr, CellPoint& found) const {
    for (;;) {
        if (!map.Free(col + dc, row) || !map.Free(col, row + dr) || !map.Free(col + dc, row + dr))
            return false;
        col += dc;
        row += dr;
        if (col == goal_.col && row == goal_.row) {
            found = {col, row};
            return true;
        }
        std::int32_t ignored = 0;
        if (JumpStraight(map, 0, row, col, dc, ignored) || JumpStraight(map, 1, col, row, dr, ignored)) {
            found = {col, row};
            return true;
        }
    }
}

void PathSearch::Relax(std::uint32_t from, CellPoint to, std::uint32_t steps, bool diagonal) {
    Push(IndexOf(to), nodes_[from].g + steps * (diagonal ? kDiagonalCost : kStraightCost), from);
}

void PathSearch::ExpandJumps(const SearchMap& map, std::uint32_t cell) {
    const CellPoint at = CellAt(cell);
    const std::int32_t col = at.col;
    const std::int32_t row = at.row;
    const auto straight = [&](std::int32_t dc, std::int32_t dr) {
        std::int32_t found = 0;
        if (dr == 0) {
            if (map.Free(col + dc, row) && JumpStraight(map, 0, row, col, dc, found))
                Relax(cell, {found, row}, static_cast<std::uint32_t>(std::abs(found - col)), false);
        } else if (map.Free(col, row + dr) && JumpStraight(map, 1, col, row, dr, found)) {
            Relax(cell, {col, found}, static_cast<std::uint32_t>(std::abs(found - row)), false);
        }
    };
    const auto diagonal = [&](std::int32_t dc, std::int32_t dr) {
        CellPoint found;
        if (JumpDiagonal(map, col, row, dc, dr, found))
            Relax(cell, found, static_cast<std::uint32_t>(std::abs(found.col - col)), true);
    };
    const std::uint32_t parent = nodes_[cell].parent;
    if (parent == kNoCell) {
        for (const std::int32_t d : {-1, 1}) {
            straight(d, 0);
            straight(0, d);
        }
        for (const std::int32_t dr : {-1, 1}) {
            for (const std::int32_t dc : {-1, 1}) diagonal(dc, dr);
        }
        return;
    }
    const CellPoint from = CellAt(parent);
    const std::int32_t dc = Sign(col - from.col);
    const std::int32_t dr = Sign(row - from.row);
    if (dc != 0 && dr != 0) {
        // A diagonal arrival has no forced neighbours when corners may not be cut.
        straight(dc, 0);
        straight(0, dr);
        diagonal(dc, dr);
    } else if (dr == 0) {
        straight(dc, 0);
        for (const std::int32_t side : {-1, 1}) {
            if (!map.Free(col - dc, row + side) && map.Free(col, row + side)) {
                straight(0, side);
                diagonal(dc, side);
            }
        }
    } else {
        straight(0, dr);
        for (const std::int32_t side : {-1, 1}) {
            if (!map.Free(col + side, row - dr) && map.Free(col + side, row)) {
                straight(side, 0);
                diagonal(side, dr);
            }
        }
    }
}

bool PathSearch::Find(const PathGrid& grid, const PathQuery& query, PathResult& result) {
    result = PathResult{};
    result.points.push_back(query.from);
    if (grid.Width() <= 0 || grid.Height() <= 0) return false;
    const SearchMap& map = maps_.Get(grid, query.flags, query.clearance);
    const auto accepts = [&](std::int32_t c, std::int32_t r) { return Accepts(map, query, c, r); };

    // The start: the mover's cell, or the free cell nearest it when it stands in a closed one.
    CellPoint start = ClampedCell(map, query.from);
    if (!InsideGrid(map, query.from) || !accepts(start.col, start.row)) {
        CellPoint free;
        const SearchMap::Box grid{0, 0, map.Width() - 1, map.Height() - 1};
        if (!NearestCell(grid, start, accepts, free)) return false;
        start = free;
        result.points.push_back(CentreOf(start));
    }

    // The goal cell, or the reachable cell nearest it. Without a filter the areas tell at once;
    // with one, the search itself finds out.
    const CellPoint goalCell = ClampedCell(map, query.to);
    CellPoint end = goalCell;
    bool reachable = InsideGrid(map, query.to) && accepts(goalCell.col, goalCell.row);
    const bool plain = !query.jump || query.filter != nullptr;
    if (query.filter == nullptr &&
        (!reachable || map.Area(start.col, start.row) != map.Area(goalCell.col, goalCell.row))) {
        reachable = false;
        const std::uint32_t area = map.Area(start.col, start.row);
        NearestCell(
            map.AreaBox(area), goalCell,
            [&](std::int32_t c, std::int32_t r) { return map.Area(c, r) == area; }, end);
    }

    Prepare(map);
    start_ = start;
    goal_ = end;
    bool found = plain
                     ? Run(result.expansions, [&](std::uint32_t cell) { ExpandNeighbours(map, query, cell); })
                     : Run(result.expansions, [&](std::uint32_t cell) { ExpandJumps(map, cell); });
    if (!found) {
        // Only a filter can hide the goal from a start of the same area: end at the nearest cell
        // the search reached.
        reachable = false;
        CellPoint best = start;
        std::int64_t bestGap = -1;
        for (std::uint32_t cell = 0; cell < nodes_.size(); ++cell) {
            if (nodes_[cell].closed != generation_) continue;
            const CellPoint p = CellAt(cell);
            const std::int64_t gap = SquaredGap(p, goalCell);
            if (bestGap < 0 || Nearer(gap, p, bestGap, best)) {
                bestGap = gap;
                best = p;
            }
        }
        end = best;
        CollectPath(IndexOf(best));
    }
    result.reachesGoal = reachable;
    result.endCell = end;
    result.cost = nodes_[IndexOf(end)].g;

    std::vector<Vector2> corners;
    corners.reserve(cells_.size() + 2);
    corners.push_back(result.points.back());
    for (const CellPoint& cell : cells_) corners.push_back(CentreOf(cell));
    if (reachable) corners.push_back(query.to);
    result.points.pop_back();
    if (!query.smooth) {
        result.points.insert(result.points.end(), corners.begin(), corners.end());
    } else {
        // Drop each corner while the line from the last kept point to the next corner stays clear;
        // the mover's point and the end always stay.
        result.points.push_back(corners.front());
        std::size_t anchor = 0;
        for (std::size_t i = 1; i + 1 < corners.size(); ++i) {
            if (!SegmentClear(map, corners[anchor], corners[i + 1], query.filter, query.filterData)) {
                result.points.push_back(corners[i]);
                anchor = i;
            }
        }
        if (corners.size() > 1) result.points.push_back(corners.back());
    }
    // Points that repeat add nothing (a mover at its goal's centre, a goal at the cell's centre).
    result.points.erase(std::unique(result.points.begin(), result.points.end()), result.points.end());
    return true;
}

}  // namespace tessera
