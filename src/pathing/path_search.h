#pragma once
// The path search over the engine's path grid. A mover goes from cell to cell in eight directions;
// a diagonal step needs both cells beside it free, so no path cuts a closed corner. Costs are
// integers (kStraightCost a straight step, kDiagonalCost a diagonal one), the estimate is the
// octile distance, which never overestimates, and the open list is ordered by (estimated total,
// estimate, cell index): a strict order, so a search depends only on the grid and the query.
//
// Long paths are found with jump points: straight runs and diagonals are followed without
// stopping at every cell (64 cells at a time, along the rows and columns of the search map), and
// only the cells where the way can bend are put on the open list; the paths are as short as
// those of the search that visits every cell. A query with a cell filter (a test that the grid
// does not know) visits every cell and asks the filter of each.
//
// The grid path is then pulled tight: corners are dropped while the straight line between the
// remaining ones touches no closed cell (the closed squares of the cells, corners included), so
// the smoothed path is never longer than the grid path and never enters a cell the grid path
// could not.
//
// Unreachable goals: the path ends at the reachable cell nearest the goal (the one whose centre
// is nearest the goal cell's centre; ties to the lower row, then the lower column). A mover that
// stands in a closed cell first steps to the nearest free cell.
//
// Units: grid units (one cell each). The search keeps only scratch arrays and the search maps
// (pathing/search_map.h), both rebuilt as needed, so nothing of it is saved.

#include <cstdint>
#include <vector>

#include "pathing/path_grid.h"
#include "pathing/search_map.h"
#include "pathing/vector2.h"

namespace tessera {

struct PathQuery {
    Vector2 from;
    Vector2 to;
    // The mover's path flags: cells whose flags (or stamps) share a bit with them are closed.
    std::uint8_t flags = 0;
    // Rings of free cells the mover needs around the cells it stands in.
    int clearance = 0;
    // A further test of cells (may be null).
    CellFilterFunction filter = nullptr;
    void* filterData = nullptr;
    // False: visit every cell instead of jumping (the reference the jumps are measured against).
    bool jump = true;
    // False: keep every corner of the grid path.
    bool smooth = true;
};

struct PathResult {
    // The mover's point first, then each corner, then the end: the goal itself when it is
    // reached, else the centre of the nearest reachable cell.
    std::vector<Vector2> points;
    bool reachesGoal = false;
    // Cost of the grid path before smoothing, in steps of kStraightCost and kDiagonalCost.
    std::uint32_t cost = 0;
    // Cells taken off the open list and expanded.
    std::uint32_t expansions = 0;
    CellPoint endCell;
};

class PathSearch {
  public:
    static constexpr std::uint32_t kStraightCost = 985;
    static constexpr std::uint32_t kDiagonalCost = 1393;  // 985 x 1.4142132

    // False only when the grid has no cells or no cell the mover may stand in; the result then
    // holds the mover's point alone.
    bool Find(const PathGrid& grid, const PathQuery& query, PathResult& result);

    // The search map of a kind of mover (rebuilt first when the grid changed).
    const SearchMap& Map(const PathGrid& grid, std::uint8_t flags, int clearance) {
        return maps_.Get(grid, flags, clearance);
    }

  private:
    struct Open {
        std::uint32_t f;
        std::uint32_t h;
        std::uint32_t cell;
    };

    void Prepare(const SearchMap& map);
    std::uint32_t IndexOf(const CellPoint& cell) const {
        return static_cast<std::uint32_t>(cell.col) +
               static_cast<std::uint32_t>(cell.row) * static_cast<std::uint32_t>(width_);
    }
    CellPoint CellAt(std::uint32_t index) const {
        const auto w = static_cast<std::uint32_t>(width_);
        return {static_cast<std::int32_t>(index % w), static_cast<std::int32_t>(index / w)};
    }
    std::uint32_t Estimate(const CellPoint& cell) const;
    void Push(std::uint32_t cell, std::uint32_t g, std::uint32_t parent);
    bool PopNext(std::uint32_t& cell);
    // Runs from start_ to goal_, which lie in one area (or the filter decides), expanding each
    // cell taken off the open list, and leaves the cells of the path in cells_, start first.
    // False when the goal was not reached.
    template <typename Expand>
    bool Run(std::uint32_t& expansions, Expand expand);
    // The two ways to expand a cell: every neighbour, or the jump points of its directions.
    void ExpandNeighbours(const SearchMap& map, const PathQuery& query, std::uint32_t cell);
    void ExpandJumps(const SearchMap& map, std::uint32_t cell);
    // From the goal back to the start through the parents.
    void CollectPath(std::uint32_t end);
    bool JumpStraight(const SearchMap& map, int orientation, std::int32_t line, std::int32_t pos,
                      std::int32_t dir, std::int32_t& found) const;
    bool JumpDiagonal(const SearchMap& map, std::int32_t col, std::int32_t row, std::int32_t dc,
                      std::int32_t dr, CellPoint& found) const;
    void Relax(std::uint32_t from, CellPoint to, std::uint32_t steps, bool diagonal);

    SearchMaps maps_;
    std::int32_t width_ = 0;
    std::int32_t height_ = 0;
    CellPoint start_;
    CellPoint goal_;
    // Per cell, together so that a visit touches one place: the search that last reached it (g
    // and parent valid then) and the one that closed it.
    struct Node {
        std::uint32_t reached = 0;
        std::uint32_t closed = 0;
        std::uint32_t g = 0;
        std::uint32_t parent = 0xFFFFFFFFu;
    };
    std::vector<Node> nodes_;
    std::uint32_t generation_ = 0;
    std::vector<Open> open_;
    std::vector<CellPoint> cells_;
};

// Whether the segment a -> b (grid units) touches no closed cell of the map: every cell whose
// closed square the segment meets, corners included, must be free and accepted by the filter.
bool SegmentClear(const SearchMap& map, const Vector2& a, const Vector2& b,
                  CellFilterFunction filter = nullptr, void* filterData = nullptr);

// The length of a path of points (grid units), summed in double.
double PathLength(const std::vector<Vector2>& points);

}  // namespace tessera
