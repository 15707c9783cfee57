#include "ai/ai_way_trace.h"

#include <cstdlib>
#include <functional>
#include <queue>
#include <utility>
#include <vector>

#include "base/real_math.h"
#include "object/map_rect.h"
#include "pathing/cell_index.h"
#include "sim/units/placement/movement_flags.h"

namespace tessera {

std::uint32_t ComputerTraceMask() {
    constexpr std::int32_t kGroundWalker = 1;
    return static_cast<std::uint32_t>(PathFlagsForMoveType(kGroundWalker, true) & 0x7F) << 24;
}

namespace {

// Half a cell: fine enough that no cell of the line is stepped over while its ends are looked for.
constexpr Real kEndSampleStep = 0.5f;
// Walk costs of a straight and a diagonal cell step, in tenths of a cell.
constexpr std::int32_t kStraightCost = 10;
constexpr std::int32_t kDiagonalCost = 14;

struct Line {
    Vector2 from;  // cell coordinates
    Vector2 to;
    Real cells = 0;
};

Line CellLine(const PathGrid& grid, const Vector2& a, const Vector2& b) {
    const Real scale = grid.TraceForwardScale();
    Line line{Vector2::Scale(WorldToGridPoint(a), scale), Vector2::Scale(WorldToGridPoint(b), scale)};
    line.cells = RealSqrt(Vector2::Subtract(line.to, line.from).LengthSquared());
    return line;
}

bool CellOpen(const PathGrid& grid, const std::int32_t col, const std::int32_t row) {
    return grid.TestCell(col, row, ComputerTraceMask()) == 0;
}

bool PointOpen(const PathGrid& grid, const Vector2& p) {
    return CellOpen(grid, CellFloor(p.x), CellFloor(p.y));
}

Vector2 PointAlong(const Line& line, const Real t) {
    return {line.from.x + (line.to.x - line.from.x) * t, line.from.y + (line.to.y - line.from.y) * t};
}

// The fraction of the line where its first open point lies, looked for from `from` (from `to` when
// backwards); -1 when no sample of the line is open.
Real FirstOpenAlong(const PathGrid& grid, const Line& line, const bool backwards) {
    const Real step = line.cells > 0 ? kEndSampleStep / line.cells : 1;
    for (Real t = 0; t < 1; t += step) {
        if (PointOpen(grid, PointAlong(line, backwards ? 1 - t : t))) return t;
    }
    return PointOpen(grid, backwards ? line.from : line.to) ? 1 : -1;
}

// The open ends of the line as fractions; false when the line has no open cell or its open ends
// meet (nothing lies between what it joins).
bool OpenEnds(const PathGrid& grid, const Line& line, Real& start, Real& end) {
    start = FirstOpenAlong(grid, line, false);
    if (start < 0) return false;
    end = 1 - FirstOpenAlong(grid, line, true);
    return start < end;
}

bool TraceOpen(const PathGrid& grid, const Vector2& from, const Vector2& to) {
    // Each step of the tracer enters one cell, so the line takes at most its column and row spans.
    const Real span = RealAbs(to.x - from.x) + RealAbs(to.y - from.y);
    CellPoint stop;
    return grid.TraceLine(from, to, static_cast<int>(span) + 2, ComputerTraceMask(), stop) != -1;
}

// The shortest eight-way walk over open cells (no corner cut), in tenths of a cell; -1 past the
// cap. Ties go to the lower cell index, so two games walk alike.
std::int32_t SearchWalk(const PathGrid& grid, const std::int32_t fromCol, const std::int32_t fromRow,
                        const std::int32_t toCol, const std::int32_t toRow, const std::int32_t cap) {
    const std::int32_t width = grid.Width();
    const std::int32_t height = grid.Height();
    if (!grid.Contains(fromCol, fromRow) || !grid.Contains(toCol, toRow)) return -1;
    const auto index = [width](std::int32_t c, std::int32_t r) { return r * width + c; };
    const auto estimate = [toCol, toRow](std::int32_t c, std::int32_t r) {
        const std::int32_t dx = std::abs(c - toCol);
        const std::int32_t dy = std::abs(r - toRow);
        const std::int32_t low = dx < dy ? dx : dy;
        return kStraightCost * (dx + dy - low) + kDiagonalCost * low;
    };
    std::vector<std::int32_t> cost(static_cast<std::size_t>(width) * static_cast<std::size_t>(height), -1);
    using Entry = std::pair<std::int32_t, std::int32_t>;  // estimate of the whole walk, cell index
    std::priority_queue<Entry, std::vector<Entry>, std::greater<>> open;
    cost[static_cast<std::size_t>(index(fromCol, fromRow))] = 0;
    open.push({estimate(fromCol, fromRow), index(fromCol, fromRow)});
    const std::int32_t goal = index(toCol, toRow);
    while (!open.empty()) {
        const auto [guess, at] = open.top();
        open.pop();
        const std::int32_t col = at % width;
        const std::int32_t row = at / width;
        const std::int32_t walked = cost[static_cast<std::size_t>(at)];
        if (guess != walked + estimate(col, row)) continue;  // a longer entry of a cell reached since
        if (at == goal) return walked;
        if (guess > cap) return -1;
        for (std::int32_t dr = -1; dr <= 1; ++dr) {
            for (std::int32_t dc = -1; dc <= 1; ++dc) {
                if (dc == 0 && dr == 0) continue;
                const std::int32_t c = col + dc;
                const std::int32_t r = row + dr;
                if (!grid.Contains(c, r) || !CellOpen(grid, c, r)) continue;
                const bool diagonal = dc != 0 && dr != 0;
                if (diagonal && (!CellOpen(grid, col + dc, row) || !CellOpen(grid, col, row + dr))) continue;
                const std::int32_t next = walked + (diagonal ? kDiagonalCost : kStraightCost);
                std::int32_t& known = cost[static_cast<std::size_t>(index(c, r))];
                if (known >= 0 && known <= next) continue;
                known = next;
                open.push({next + estimate(c, r), index(c, r)});
            }
        }
    }
    return -1;
}

}  // namespace

bool StraightLineOpen(const Vector2& a, const Vector2& b) {
    const PathGrid* const grid = GetPathGrid();
    if (grid == nullptr) return true;
    const Line line = CellLine(*grid, a, b);
    Real start = 0;
    Real end = 0;
    if (!OpenEnds(*grid, line, start, end)) return true;
    return TraceOpen(*grid, PointAlong(line, start), PointAlong(line, end));
}

std::int32_t WalkLength(const Vector2& a, const Vector2& b, const std::int32_t limit) {
    const PathGrid* const grid = GetPathGrid();
    const Real straight = WorldToGrid(RealSqrt(Vector2::Subtract(a, b).LengthSquared()));
    if (!(straight <= static_cast<Real>(limit))) return -1;
    if (grid == nullptr) return static_cast<std::int32_t>(straight);
    const Line line = CellLine(*grid, a, b);
    Real start = 0;
    Real end = 0;
    if (!OpenEnds(*grid, line, start, end)) return static_cast<std::int32_t>(straight);
    const Vector2 from = PointAlong(line, start);
    const Vector2 to = PointAlong(line, end);
    if (TraceOpen(*grid, from, to)) return static_cast<std::int32_t>(straight);
    // The ends passed over are walked straight; between them, the walk round what blocks.
    const Real scale = grid->TraceForwardScale();
    const Real ends = (start + (1 - end)) * line.cells / scale;
    const Real capCells = (static_cast<Real>(limit) - ends) * scale;
    if (capCells <= 0) return -1;
    const std::int32_t walked =
        SearchWalk(*grid, CellFloor(from.x), CellFloor(from.y), CellFloor(to.x), CellFloor(to.y),
                   static_cast<std::int32_t>(capCells) * kStraightCost);
    if (walked < 0) return -1;
    const Real length = ends + static_cast<Real>(walked) / static_cast<Real>(kStraightCost) / scale;
    if (!(length <= static_cast<Real>(limit))) return -1;
    return static_cast<std::int32_t>(length);
}

}  // namespace tessera
