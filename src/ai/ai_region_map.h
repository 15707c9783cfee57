#pragma once
// The path region map: the pathing grid's coarse cells as a character grid, the open ground
// thinned to centre lines one cell wide, the junctions of those lines as nodes linked by their
// line lengths. The nodes near an enemy's structures form its area; an attack group heads for an
// entry node of that area that it reaches without crossing it, rather than for the structure.
// Built anew for each question and kept nowhere. Every walk over it keeps its own work list, so a
// 256 x 256 map with long lines never recurses deeply.

#include <array>
#include <cstdint>
#include <memory>
#include <span>
#include <vector>

#include "base/real.h"
#include "pathing/vector2.h"

namespace tessera {

// The coarse cells the map is built from: per cell 0 open, 1 blocked, 2 uncertain, rows first.
struct RegionGridSource {
    static constexpr std::uint8_t kOpen = 0;
    static constexpr std::uint8_t kBlocked = 1;
    static constexpr std::uint8_t kUncertain = 2;

    std::int32_t width = 0;
    std::int32_t height = 0;
    // A cell's side in pathing-grid units (32 world units each).
    Real cellSize = 1;
    Vector2 origin;
    std::vector<std::uint8_t> classes;
};

// The coarse cells of the running game's pathing grid: a cell is open when every pathing cell in
// it is walkable, blocked when none is. A grid larger than the map's limit is sampled coarser.
RegionGridSource RegionGridOfPathing();

class RegionMap {
  public:
    static constexpr std::int32_t kMaxSide = 256;
    static constexpr std::int32_t kMaxNodes = 2048;
    static constexpr std::int32_t kLinks = 4;
    static constexpr std::int32_t kEnemyAreaCost = 2500;
    static constexpr std::int32_t kStraightStepCost = 169;
    static constexpr std::int32_t kDiagonalStepCost = 239;
    // Squared world distances: how near a node must be to a structure or the captain, and which
    // entries count as near the target.
    static constexpr Real kNodeReach2 = 409600.0f;
    static constexpr Real kNearEntry2 = 25000000.0f;

    struct Node {
        std::int32_t column = 0;
        std::int32_t row = 0;
        bool linked = false;
        bool baseNode = false;
        bool enemyArea = false;
        bool visited = false;
        std::array<std::int32_t, kLinks> links{-1, -1, -1, -1};
        std::array<std::int32_t, kLinks> costs{-1, -1, -1, -1};
    };

    // Steps 1 to 6: cells, thinning, junctions, nodes, links and labels.
    explicit RegionMap(const RegionGridSource& source);

    // The enemy's structures mark their nearest nodes (within reach) and everything within the
    // enemy area's cost of them.
    void MarkEnemyArea(std::span<const Vector2> structures);
    // The node nearest the point within reach (the later of equal ones), or -1.
    std::int32_t NearestNode(Vector2 point) const;
    // Fills the entries (and those near the target) reachable from the start node.
    void FindEntries(std::int32_t startNode, Vector2 target);
    // One entry drawn on the synchronized stream, near ones first; false when there is none.
    bool ChooseEntry(Vector2& point) const;

    std::int32_t Width() const { return width_; }
    std::int32_t Height() const { return height_; }
    char CellAt(std::int32_t column, std::int32_t row) const;
    const std::vector<Node>& Nodes() const { return nodes_; }
    // The node at the cell, or -1.
    std::int32_t NodeAt(std::int32_t column, std::int32_t row) const;
    Vector2 NodePoint(std::int32_t node) const;
    const std::vector<std::int32_t>& Entries() const { return entries_; }
    const std::vector<std::int32_t>& NearEntries() const { return nearEntries_; }
    // A node and a link added by hand, for graphs whose costs no grid gives.
    std::int32_t AddNodeForTest(std::int32_t column, std::int32_t row);
    void SetLinkForTest(std::int32_t from, std::int32_t to, std::int32_t cost) { RecordLink(from, to, cost); }

  private:
    bool Inside(std::int32_t column, std::int32_t row) const {
        return column >= 0 && row >= 0 && column < width_ && row < height_;
    }
    char& Cell(std::int32_t column, std::int32_t row) {
        return cells_[static_cast<std::size_t>(row * kMaxSide + column)];
    }
    bool IsOpen(std::int32_t column, std::int32_t row) const;
    std::uint8_t MaskAt(std::int32_t column, std::int32_t row) const;
    void Thin();
    void MarkJunctions();
    void MakeNodes();
    void LinkNodes();
    // The walk along a line from the cell next to node i; true when it reached another node.
    bool WalkLine(std::int32_t node, std::int32_t column, std::int32_t row, std::int32_t cost);
    void RecordLink(std::int32_t from, std::int32_t to, std::int32_t cost);
    void LabelNodes();
    bool ReachesStart(std::int32_t from, std::int32_t startNode);

    std::int32_t width_ = 0;
    std::int32_t height_ = 0;
    Real cellSize_ = 1;
    Vector2 origin_;
    std::vector<char> cells_;
    std::vector<Node> nodes_;
    std::array<std::int32_t, kMaxSide> columnFirstNode_{};
    std::array<std::int32_t, kMaxSide> rowFirstNode_{};
    std::vector<std::int32_t> entries_;
    std::vector<std::int32_t> nearEntries_;
};

// The region map of the running game's pathing grid. It is built anew only when the grid's coarse
// cells differ from those it was last built from (a structure rose or fell, trees went): the map is
// a function of those cells alone, so a kept one answers as a new one would.
const RegionMap& RegionMapOfPathing();
// Lets the kept map go (the computer players' end).
void ForgetRegionMapOfPathing();

}  // namespace tessera
