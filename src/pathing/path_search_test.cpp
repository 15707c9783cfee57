/*
 * Checks the grid path search against separately written, slower references: a Dijkstra for the
 * cost, a flood fill for the reachable area and a segment test for the cells a path touches.
 * ReferenceCost, AreaOf and FirstClosedCellTouched rest on Closed, so a change to what Closed
 * counts as blocked shifts the expected answers of many tests at once. Small grids drawn as text
 * have answers that can be read off the drawing, while seeded wall maps supply many requests
 * judged by the references. Requests are built by Query, run through PathSearch::Find and judged
 * by the returned points, end cell, cost and goal flag.
 */
#include "pathing/path_search.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <cmath>
#include <cstring>
#include <memory>
#include <queue>
#include <string>
#include <vector>

#include "pathing/cell_index.h"
#include "pathing/path_grid.h"
#include "pathing/wall_maps.h"

namespace tessera {
namespace {

// The flag as CellFlags returns it. In the raw cell word the same flag sits 24 bits higher, so
// code writing through CellWord uses 0x02000000.
constexpr std::uint8_t kWalk = 0x02;

PathQuery Query(Vector2 from, Vector2 to, bool jump = true, int clearance = 0) {
    PathQuery query;
    query.from = from;
    query.to = to;
    query.flags = kWalk;
    query.clearance = clearance;
    query.jump = jump;
    return query;
}

// Halves are exact in binary floating point, so tests may compare path points with these centres
// by plain equality.
Vector2 Centre(std::int32_t col, std::int32_t row) {
    return {static_cast<Real>(col) + 0.5f, static_cast<Real>(row) + 0.5f};
}

// A grid drawn as text, first line row 0: '#' closed for walking, '.' open.
void Draw(PathGrid& grid, const std::vector<std::string>& rows) {
    // The first row sets the width, so there must be at least one row and all rows must be equally
    // long; a longer one would address cells beyond the grid's width.
    grid.Resize(static_cast<std::int32_t>(rows[0].size()), static_cast<std::int32_t>(rows.size()), 0);
    for (std::size_t r = 0; r < rows.size(); ++r) {
        for (std::size_t c = 0; c < rows[r].size(); ++c) {
            if (rows[r][c] == '#')
                *grid.CellWord(static_cast<std::int32_t>(c), static_cast<std::int32_t>(r)) |= 0x02000000u;
        }
    }
}

// A cell is closed to a mover when any cell of the square reaching clearance cells each way is
// flagged or lies off the grid. With clearance 1 that closes the whole outer ring of cells too,
// even where nothing is drawn.
bool Closed(const PathGrid& grid, std::int32_t col, std::int32_t row, int clearance = 0) {
    for (std::int32_t r = row - clearance; r <= row + clearance; ++r) {
        for (std::int32_t c = col - clearance; c <= col + clearance; ++c) {
            // Contains has to come first: the flags are read only for cells that exist.
            if (!grid.Contains(c, r) || (grid.CellFlags(c, r) & kWalk) != 0) return true;
        }
    }
    return false;
}

// The optimal cost by a plain Dijkstra over the eight moves, written apart from the search.
std::uint32_t ReferenceCost(const PathGrid& grid, CellPoint from, CellPoint to, int clearance = 0) {
    // The start is taken as given and not tested, so callers pass an open one. The result is
    // 0xFFFFFFFF when the target cannot be reached.
    const std::int32_t w = grid.Width();
    const std::int32_t h = grid.Height();
    std::vector<std::uint32_t> best(static_cast<std::size_t>(w * h), 0xFFFFFFFFu);
    using Item = std::pair<std::uint32_t, std::int32_t>;
    // With std::greater the queue yields the smallest pair first, so the cheapest cell is on top
    // and equal costs go by cell index.
    std::priority_queue<Item, std::vector<Item>, std::greater<>> open;
    best[static_cast<std::size_t>(from.col + from.row * w)] = 0;
    open.push({0, from.col + from.row * w});
    while (!open.empty()) {
        const auto [cost, cell] = open.top();
        open.pop();
        // A cell is pushed again whenever a cheaper way to it turns up, and the older entries stay
        // queued. An entry whose cost no longer matches best is such a leftover and is dropped.
        if (cost != best[static_cast<std::size_t>(cell)]) continue;
        const std::int32_t c = cell % w;
        const std::int32_t r = cell / w;
        // The answer is taken when the target leaves the queue, not when it is first seen: only
        // then can no cheaper route still be waiting.
        if (c == to.col && r == to.row) return cost;
        for (std::int32_t dr = -1; dr <= 1; ++dr) {
            for (std::int32_t dc = -1; dc <= 1; ++dc) {
                if ((dc == 0 && dr == 0) || Closed(grid, c + dc, r + dr, clearance)) continue;
                const bool diagonal = dc != 0 && dr != 0;
                // A diagonal step needs both cells beside it open. From (2, 2) to (3, 1) these are
                // (3, 2) and (2, 1); one of them closed is enough to forbid the step.
                if (diagonal && (Closed(grid, c + dc, r, clearance) || Closed(grid, c, r + dr, clearance)))
                    continue;
                const std::uint32_t next =
                    cost + (diagonal ? PathSearch::kDiagonalCost : PathSearch::kStraightCost);
                // The index is formed only after Closed has refused cells off the grid; otherwise
                // a column of -1 would wrap into the row before.
                const std::int32_t n = c + dc + (r + dr) * w;
                if (next < best[static_cast<std::size_t>(n)]) {
                    best[static_cast<std::size_t>(n)] = next;
                    open.push({next, n});
                }
            }
        }
    }
    return 0xFFFFFFFFu;
}

// Whether the segment meets the closed square of a cell (corners and edges included), in double.
bool SegmentMeetsCell(const Vector2& a, const Vector2& b, std::int32_t col, std::int32_t row) {
    double t0 = 0;
    double t1 = 1;
    const double p[2] = {a.x, a.y};
    const double d[2] = {static_cast<double>(b.x) - a.x, static_cast<double>(b.y) - a.y};
    const double low[2] = {static_cast<double>(col), static_cast<double>(row)};
    for (int axis = 0; axis < 2; ++axis) {
        const double lo = low[axis];
        const double hi = low[axis] + 1;
        // A segment that does not move along this axis would divide by zero below. It is either
        // within the span for its whole length, edges included, or misses the cell.
        if (d[axis] == 0) {
            if (p[axis] < lo || p[axis] > hi) return false;
            continue;
        }
        double ta = (lo - p[axis]) / d[axis];
        double tb = (hi - p[axis]) / d[axis];
        // A segment running toward lower coordinates enters at the high side, so the two crossings
        // come out in reverse order.
        if (ta > tb) std::swap(ta, tb);
        t0 = std::max(t0, ta);
        t1 = std::min(t1, tb);
        // The comparison is strict so that a single shared point, where t0 equals t1, still counts
        // as a touch.
        if (t0 > t1) return false;
    }
    return true;
}

// The first closed cell a path touches, as text; empty when it touches none.
std::string FirstClosedCellTouched(const PathGrid& grid, const std::vector<Vector2>& points,
                                   int clearance = 0) {
    // Legs are numbered from 1, leg i ending at point i. A path of one point has no legs and so
    // touches nothing.
    for (std::size_t i = 1; i < points.size(); ++i) {
        const Vector2& a = points[i - 1];
        const Vector2& b = points[i];
        // The range is one cell wider on each side because touching an edge counts. A leg along x
        // = 2 has floor 2 but also touches the cells of column 1. The extra cells may lie off the
        // grid, where Closed reports them as closed.
        const auto c0 = static_cast<std::int32_t>(std::floor(std::min(a.x, b.x))) - 1;
        const auto c1 = static_cast<std::int32_t>(std::floor(std::max(a.x, b.x))) + 1;
        const auto r0 = static_cast<std::int32_t>(std::floor(std::min(a.y, b.y))) - 1;
        const auto r1 = static_cast<std::int32_t>(std::floor(std::max(a.y, b.y))) + 1;
        for (std::int32_t r = r0; r <= r1; ++r) {
            for (std::int32_t c = c0; c <= c1; ++c) {
                if (Closed(grid, c, r, clearance) && SegmentMeetsCell(a, b, c, r)) {
                    return "leg " + std::to_string(i) + " touches cell " + std::to_string(c) + "," +
                           std::to_string(r);
                }
            }
        }
    }
    return {};
}

// Cells of the start's area (four neighbours), found apart from the search maps.
std::vector<bool> AreaOf(const PathGrid& grid, CellPoint start) {
    const std::int32_t w = grid.Width();
    std::vector<bool> in(static_cast<std::size_t>(w * grid.Height()), false);
    std::vector<CellPoint> stack{start};
    in[static_cast<std::size_t>(start.col + start.row * w)] = true;
    while (!stack.empty()) {
        const CellPoint p = stack.back();
        stack.pop_back();
        for (const CellPoint n : {CellPoint{p.col - 1, p.row}, CellPoint{p.col + 1, p.row},
                                  CellPoint{p.col, p.row - 1}, CellPoint{p.col, p.row + 1}}) {
            // Closed is asked first because it refuses neighbours off the grid, which would have
            // no valid index in the vector.
            if (Closed(grid, n.col, n.row) || in[static_cast<std::size_t>(n.col + n.row * w)]) continue;
            in[static_cast<std::size_t>(n.col + n.row * w)] = true;
            stack.push_back(n);
        }
    }
    return in;
}

struct SeededMap {
    std::int32_t width;
    std::int32_t height;
    std::uint64_t seed;
    int percent;
};

// Maps that are not square are included because a swap of column and row, or of width and height,
// could go unnoticed on square ones.
constexpr SeededMap kMaps[] = {
    {64, 64, 1, 30}, {64, 64, 2, 20}, {96, 48, 3, 35}, {48, 96, 4, 10}, {128, 128, 5, 30}, {33, 17, 6, 40},
};

TEST(PathSearch, JumpsFindPathsAsShortAsVisitingEveryCellOnSeededMaps) {
    for (const SeededMap& m : kMaps) {
        PathGrid grid;
        MakeWallMap(grid, m.width, m.height, m.seed, m.percent);
        PathSearch search;
        WallMapRandom random(m.seed + 100);
        int reached = 0;
        for (int i = 0; i < 60; ++i) {
            // Braced initialisers are evaluated left to right, so the column is drawn before the
            // row and a request number in a failure message names the same request on every
            // compiler.
            const CellPoint a{random.Below(m.width), random.Below(m.height)};
            const CellPoint b{random.Below(m.width), random.Below(m.height)};
            // Only the start has to be open. A closed or walled-off goal stays in, since Find then
            // ends at another cell and the comparisons below still apply.
            if (Closed(grid, a.col, a.row)) continue;
            PathResult jumps;
            PathResult plain;
            ASSERT_TRUE(search.Find(grid, Query(Centre(a.col, a.row), Centre(b.col, b.row), true), jumps));
            ASSERT_TRUE(search.Find(grid, Query(Centre(a.col, a.row), Centre(b.col, b.row), false), plain));
            const std::string where = "map " + std::to_string(m.seed) + " request " + std::to_string(i);
            EXPECT_EQ(jumps.reachesGoal, plain.reachesGoal) << where;
            EXPECT_EQ(jumps.endCell, plain.endCell) << where;
            EXPECT_EQ(jumps.cost, plain.cost) << where;
            // The reference is asked for the cell the search ended at, not for b, which may be
            // unreachable. The jumping search is covered as well through its equality with the
            // plain one.
            EXPECT_EQ(plain.cost, ReferenceCost(grid, a, plain.endCell)) << where;
            // Smoothing only shortens: never longer than the optimal grid path.
            EXPECT_LE(PathLength(jumps.points),
                      static_cast<double>(jumps.cost) / PathSearch::kStraightCost + 1e-3)
                << where;
            reached += jumps.reachesGoal ? 1 : 0;
        }
        // Keeps the test from passing on a map where every request fell short of its goal.
        EXPECT_GT(reached, 0) << "map " << m.seed << " asks nothing reachable";
    }
}

TEST(PathSearch, NoPathTouchesAClosedCellOrCutsAClosedCorner) {
    for (const SeededMap& m : kMaps) {
        PathGrid grid;
        MakeWallMap(grid, m.width, m.height, m.seed, m.percent);
        PathSearch search;
        WallMapRandom random(m.seed + 200);
        for (int i = 0; i < 60; ++i) {
            // Points anywhere inside their cells, not only at the centres.
            const auto point = [&](std::int32_t side) {
                // With Below(n) giving 0 to n - 1, the values run from 1/32 to side - 1/32 in
                // steps of 1/16. They are exact in binary and never fall on a cell edge, so a
                // start does not itself touch a neighbouring closed cell.
                return static_cast<Real>(random.Below(side * 16) + 1) / 16.0f - 1.0f / 32;
            };
            const Vector2 from{point(m.width), point(m.height)};
            const Vector2 to{point(m.width), point(m.height)};
            if (Closed(grid, CellFloor(from.x), CellFloor(from.y))) continue;
            for (const int clearance : {0, 1}) {
                // An open cell may still be too tight for the wider mover. Its path would begin by
                // leaving a closed cell, and the touch check would rightly report that first leg.
                if (Closed(grid, CellFloor(from.x), CellFloor(from.y), clearance)) continue;
                PathResult result;
                ASSERT_TRUE(search.Find(grid, Query(from, to, true, clearance), result));
                EXPECT_EQ(FirstClosedCellTouched(grid, result.points, clearance), "")
                    << "map " << m.seed << " request " << i << " clearance " << clearance;
                EXPECT_EQ(result.points.front(), from);
                if (result.reachesGoal) {
                    // The exact goal point is promised only when the goal is reached; otherwise
                    // the path ends at a different place.
                    EXPECT_EQ(result.points.back(), to);
                }
            }
        }
    }
}

// The closed cells are (2, 1) and (3, 2), with start and goal on the other two cells round their
// shared corner. One shortest way is (1, 2), (1, 1), (1, 0), (2, 0), (3, 0), (3, 1); each diagonal
// shortcut along it would pass beside (2, 1).
TEST(PathSearch, DiagonalsNeverSlipBetweenCellsThatTouchAtACorner) {
    PathGrid grid;
    Draw(grid, {
                   "......",
                   "..#...",
                   "...#..",
                   "......",
               });
    PathSearch search;
    for (const bool jump : {true, false}) {
        PathResult result;
        ASSERT_TRUE(search.Find(grid, Query(Centre(2, 2), Centre(3, 1), jump), result));
        EXPECT_TRUE(result.reachesGoal);
        // Six straight steps around either cell, not the one diagonal step between them.
        EXPECT_EQ(result.cost, 6 * PathSearch::kStraightCost);
        EXPECT_EQ(FirstClosedCellTouched(grid, result.points), "");
    }
}

TEST(PathSearch, UnreachableGoalsEndAtTheNearestReachableCell) {
    PathGrid grid;
    Draw(grid, {
                   "............",
                   "......#####.",
                   "......#...#.",
                   "......#...#.",
                   "......#####.",
                   "............",
                   "############",
                   "............",
               });
    PathSearch search;
    // Nearest is by straight distance to the goal cell, not by walking distance. Goal (9, 3) is 2
    // away from both (11, 3) and (9, 5), and the tie goes to the lower row number, 3. Goal (8, 2)
    // has no tie: (8, 0) is 2 away, the other sides 3.
    const struct {
        Vector2 goal;
        CellPoint end;
        const char* what;
    } cases[] = {
        {Centre(8, 2), {8, 0}, "inside the closed box: the nearest cell outside it"},
        {Centre(9, 3), {11, 3}, "inside the box, as near the right side as the bottom: the lower row"},
        {Centre(6, 2), {5, 2}, "a closed cell of the box's wall"},
        {Centre(3, 7), {3, 5}, "beyond a wall across the map"},
        {{-40.0f, 2.5f}, {0, 2}, "off the grid"},
    };
    for (const auto& c : cases) {
        for (const bool jump : {true, false}) {
            PathResult result;
            ASSERT_TRUE(search.Find(grid, Query(Centre(1, 1), c.goal, jump), result)) << c.what;
            EXPECT_FALSE(result.reachesGoal) << c.what;
            EXPECT_EQ(result.endCell, c.end) << c.what;
            EXPECT_EQ(result.points.back(), Centre(c.end.col, c.end.row)) << c.what;
        }
    }

    // On seeded maps: the end is the cell of the start's area nearest the goal cell, found apart.
    for (const SeededMap& m : kMaps) {
        // Each round makes a new grid but keeps asking the one search, so an answer drawn from an
        // earlier grid's walls would show up here.
        PathGrid seeded;
        MakeWallMap(seeded, m.width, m.height, m.seed, m.percent);
        WallMapRandom random(m.seed + 300);
        for (int i = 0; i < 20; ++i) {
            const CellPoint a{random.Below(m.width), random.Below(m.height)};
            const CellPoint b{random.Below(m.width), random.Below(m.height)};
            if (Closed(seeded, a.col, a.row)) continue;
            const std::vector<bool> area = AreaOf(seeded, a);
            // -1 stands for nothing found yet. The start is open and belongs to its own area, so
            // the scan always leaves a real squared distance here.
            std::int64_t best = -1;
            for (std::int32_t r = 0; r < m.height; ++r) {
                for (std::int32_t col = 0; col < m.width; ++col) {
                    if (!area[static_cast<std::size_t>(col + r * m.width)]) continue;
                    const std::int64_t gap =
                        std::int64_t{col - b.col} * (col - b.col) + std::int64_t{r - b.row} * (r - b.row);
                    if (best < 0 || gap < best) best = gap;
                }
            }
            PathResult result;
            ASSERT_TRUE(search.Find(seeded, Query(Centre(a.col, a.row), Centre(b.col, b.row)), result));
            const std::int64_t dc = result.endCell.col - b.col;
            const std::int64_t dr = result.endCell.row - b.row;
            // Distances are compared instead of cells because several cells may be equally near.
            // The order among those is pinned by the drawn cases above.
            EXPECT_EQ(dc * dc + dr * dr, best) << "map " << m.seed << " request " << i;
            EXPECT_TRUE(area[static_cast<std::size_t>(result.endCell.col + result.endCell.row * m.width)]);
            // A distance of 0 means that the goal cell itself lies in the start's area, which is
            // exactly when the goal can be reached.
            EXPECT_EQ(result.reachesGoal, best == 0);
        }
    }
}

TEST(PathSearch, AMoverInAClosedCellStepsOutFirst) {
    PathGrid grid;
    Draw(grid, {
                   "........",
                   ".###....",
                   ".###....",
                   ".###....",
                   "........",
               });
    PathSearch search;
    PathResult result;
    ASSERT_TRUE(search.Find(grid, Query({2.25f, 2.5f}, Centre(7, 2)), result));
    // Start, step-out cell and goal make at least three points; the assertion also protects the
    // indexing below.
    ASSERT_GE(result.points.size(), 3u);
    EXPECT_EQ(result.points[0], (Vector2{2.25f, 2.5f}));
    // The free cells nearest (2, 2) are (2, 0) and (2, 4) ... and (0, 2), (4, 2): the lower row first.
    EXPECT_EQ(result.points[1], Centre(2, 0));
    // The leg from the start to (2, 0) has to cross closed cells, so the check begins at the
    // second point.
    EXPECT_EQ(
        FirstClosedCellTouched(grid, std::vector<Vector2>(result.points.begin() + 1, result.points.end())),
        "");
    EXPECT_TRUE(result.reachesGoal);

    PathGrid full;
    Draw(full, {"###", "###"});
    EXPECT_FALSE(search.Find(full, Query({1.5f, 1.5f}, {0.5f, 0.5f}), result)) << "nowhere to stand";
    // The result still held the path of the request before, so this also shows that a failed Find
    // replaces the old points and leaves just the start.
    EXPECT_EQ(result.points, (std::vector<Vector2>{{1.5f, 1.5f}}));
    PathGrid empty;
    EXPECT_FALSE(search.Find(empty, Query({1.5f, 1.5f}, {0.5f, 0.5f}), result));
}

TEST(PathSearch, WideMoversKeepTheirClearanceAndFiltersAreAsked) {
    PathGrid grid;
    Draw(grid, {
                   "...........",
                   "...........",
                   "...........",
                   "#####.#####",
                   "...........",
                   "...........",
                   "...........",
                   "...........",
                   "...........",
               });
    PathSearch search;
    PathResult narrow;
    ASSERT_TRUE(search.Find(grid, Query(Centre(5, 1), Centre(5, 6), true, 0), narrow));
    EXPECT_TRUE(narrow.reachesGoal) << "one cell wide: a point mover passes";
    PathResult wide;
    ASSERT_TRUE(search.Find(grid, Query(Centre(5, 1), Centre(5, 6), true, 1), wide));
    EXPECT_FALSE(wide.reachesGoal) << "a mover a cell wider does not";
    // With clearance 1 the wall in row 3 closes rows 2 to 4 and the grid's edge closes row 0.
    // Above the wall only row 1 remains, where the start (5, 1) is already the cell nearest to (5,
    // 6).
    EXPECT_EQ(wide.endCell, (CellPoint{5, 1}));

    // A filter that refuses column 5 closes the gap as well, for both searches.
    const CellFilterFunction refuseFive = [](std::int32_t col, std::int32_t, void*) { return col != 5; };
    PathQuery filtered = Query(Centre(4, 1), Centre(4, 6));
    filtered.filter = refuseFive;
    PathResult result;
    ASSERT_TRUE(search.Find(grid, filtered, result));
    EXPECT_FALSE(result.reachesGoal);
    // Column 4 is walled at row 3, so (4, 2) is the nearest cell on the start's side, 4 rows from
    // the goal.
    EXPECT_EQ(result.endCell, (CellPoint{4, 2}));
}

TEST(PathSearch, AnswersFollowTheGridAsItChanges) {
    PathGrid grid;
    MakeWallMap(grid, 64, 64, 9, 25);
    PathSearch cached;
    const PathQuery query = Query(Centre(2, 2), Centre(60, 60));
    PathResult before;
    ASSERT_TRUE(cached.Find(grid, query, before));
    // Footprints stamped across every cell of the path's middle part, then cleared again.
    std::vector<CellPoint> stamped;
    // The first two and last two points are left alone, so the start and goal cells are not
    // stamped. Adding 2 to i, instead of subtracting it from the size, avoids unsigned wraparound
    // on short paths.
    for (std::size_t i = 2; i + 2 < before.points.size(); ++i) {
        const CellPoint cell{CellFloor(before.points[i].x), CellFloor(before.points[i].y)};
        grid.StampFootprintCell(cell.col, cell.row, kWalk, true);
        stamped.push_back(cell);
    }
    ASSERT_FALSE(stamped.empty());
    // The first round runs with the stamps in place and clears them at its end, so the second sees
    // the restored grid. The cached search lives through every change, while a fresh one each
    // round has nothing old to reuse and gives the expected answer.
    for (const bool stampedNow : {true, false}) {
        PathSearch fresh;
        PathResult a;
        PathResult b;
        ASSERT_TRUE(cached.Find(grid, query, a));
        ASSERT_TRUE(fresh.Find(grid, query, b));
        EXPECT_EQ(a.points, b.points) << "the cached maps were rebuilt";
        EXPECT_EQ(a.cost, b.cost);
        if (stampedNow) {
            EXPECT_NE(a.points, before.points);
            EXPECT_EQ(FirstClosedCellTouched(grid, a.points), "");
            // Every stamp is taken back once, including repeats if two path points fell in the
            // same cell.
            for (const CellPoint& cell : stamped) grid.StampFootprintCell(cell.col, cell.row, kWalk, false);
        } else {
            EXPECT_EQ(a.points, before.points) << "cleared stamps give the old path back";
        }
    }
    // A flag written through the cell word counts as a change as well.
    const CellPoint middle{CellFloor(before.points[before.points.size() / 2].x),
                           CellFloor(before.points[before.points.size() / 2].y)};
    *grid.CellWord(middle.col, middle.row) |= 0x02000000u;
    PathResult after;
    ASSERT_TRUE(cached.Find(grid, query, after));
    EXPECT_EQ(FirstClosedCellTouched(grid, after.points), "");
}

TEST(PathSearch, ResultsDependOnNothingButTheGridAndTheQuery) {
    // Two searches made at different times, on grids made in different heaps, one of them busy
    // with other requests in between: every answer is the same to the bit.
    auto first = std::make_unique<PathGrid>();
    MakeWallMap(*first, 100, 80, 11, 30);
    std::vector<std::unique_ptr<std::vector<char>>> churn;
    for (int i = 0; i < 50; ++i)
        churn.push_back(std::make_unique<std::vector<char>>(static_cast<std::size_t>(i * 977)));
    auto second = std::make_unique<PathGrid>();
    MakeWallMap(*second, 100, 80, 11, 30);
    PathSearch a;
    auto b = std::make_unique<PathSearch>();
    WallMapRandom random(12);
    for (int i = 0; i < 80; ++i) {
        // Sixteenths are exact in binary and cover the 100 by 80 grid from 0 up to just below its
        // far edges. Whole numbers occur too, so some points lie right on cell edges.
        const Vector2 from{static_cast<Real>(random.Below(1600)) / 16,
                           static_cast<Real>(random.Below(1280)) / 16};
        const Vector2 to{static_cast<Real>(random.Below(1600)) / 16,
                         static_cast<Real>(random.Below(1280)) / 16};
        // Every third round only b answers an extra request, reversed and with another clearance,
        // so anything it left behind would make its next answer differ from that of a.
        if (i % 3 == 0) {
            PathResult noise;
            b->Find(*second, Query(to, from, i % 2 == 0, 1), noise);
        }
        PathResult ra;
        PathResult rb;
        const bool fa = a.Find(*first, Query(from, to), ra);
        const bool fb = b->Find(*second, Query(from, to), rb);
        // Failure is allowed here, for some starts may have no answer; what matters is that both
        // searches agree.
        ASSERT_EQ(fa, fb);
        // Equal sizes must be certain before the byte comparison, which would otherwise read past
        // the shorter list.
        ASSERT_EQ(ra.points.size(), rb.points.size()) << i;
        // Comparing bytes is stricter than ==, which would accept 0.0 against -0.0.
        EXPECT_EQ(std::memcmp(ra.points.data(), rb.points.data(), ra.points.size() * sizeof(Vector2)), 0)
            << i;
        EXPECT_EQ(ra.cost, rb.cost);
        // Equal expansion counts show that both did the same amount of work, not merely that they
        // arrived at the same path.
        EXPECT_EQ(ra.expansions, rb.expansions);
    }
}

TEST(SegmentClear, TouchingAClosedCellCountsCornersIncluded) {
    PathGrid grid;
    Draw(grid, {
                   ".....",
                   ".#...",
                   ".....",
                   ".....",
               });
    PathSearch search;
    const SearchMap& map = search.Map(grid, kWalk, 0);
    // The closed cell (1, 1) spans 1 to 2 on both axes. The two corner cases follow the lines x +
    // y = 4, which passes through (2, 2), and x + y = 4.1, which misses it by a little.
    const struct {
        Vector2 a;
        Vector2 b;
        bool clear;
    } cases[] = {
        {{0.5f, 0.5f}, {4.5f, 0.5f}, true},    // along row 0
        {{0.5f, 0.5f}, {2.5f, 2.5f}, false},   // through the closed cell
        {{0.5f, 2.5f}, {2.5f, 0.5f}, false},   // through it the other way
        {{2.0f, 0.5f}, {2.0f, 3.5f}, false},   // along its edge
        {{2.01f, 0.5f}, {2.01f, 3.5f}, true},  // just beside it
        {{0.5f, 3.5f}, {3.5f, 0.5f}, false},   // through its corner point (2, 2)
        {{0.6f, 3.5f}, {3.5f, 0.6f}, true},    // just past that corner
        {{-0.5f, 0.5f}, {0.5f, 0.5f}, false},  // off the grid
    };
    for (const auto& c : cases) {
        EXPECT_EQ(SegmentClear(map, c.a, c.b), c.clear)
            << c.a.x << "," << c.a.y << " -> " << c.b.x << "," << c.b.y;
        EXPECT_EQ(SegmentClear(map, c.b, c.a), c.clear) << "either way";
        // The expected values are also checked against the separate segment test, so a wrong entry
        // in the table shows up as well. The off-grid case agrees because Closed counts cell (-1,
        // 0) as closed.
        EXPECT_EQ(FirstClosedCellTouched(grid, {c.a, c.b}).empty(), c.clear) << "as the reference sees it";
    }
}

}  // namespace
}  // namespace tessera
