// Where a computer player puts a structure up: a grid of 101 x 101 cells of 32 world units round
// the start point (its town's gather point), every structure nearby stamped into it with a spacing
// margin that depends on both structures, walked outward from the centre until a cell fits the
// structure on buildable ground of the start's level, outside every margin and, on the first
// try, in a straight line from the start. When only cells in margins remain, the best of those.

#include <array>
#include <memory>
#include <vector>

#include "ai/ai_found_units.h"
#include "ai/ai_geometry.h"
#include "ai/ai_player.h"
#include "base/real_math.h"
#include "game/game.h"
#include "game/player.h"
#include "object/map_rect.h"
#include "object/moving_point_ref.h"
#include "pathing/path_body.h"
#include "sim/abilities/classes/abilities/ability_agmb_mine_resource.h"
#include "sim/abilities/classes/economy/ability_artn_resource_depot.h"
#include "sim/units/abilities/ability_list.h"
#include "sim/units/core/unit.h"
#include "sim/units/placement/spawn_position.h"
#include "sim/units/placement/terrain_levels.h"
#include "sim/units/search/search_options.h"

namespace tessera {
namespace {

constexpr std::int32_t kSide = 101;
constexpr std::int32_t kCentre = 50;
constexpr Real kCellSize = 32.0f;
constexpr Real kReach = 1600.0f;
constexpr std::int32_t kPathLimit = 5000;

// Cell classes: a margin kind 0 to 3 (the lowest wins), free, and the refusals.
constexpr std::int8_t kFree = 5;
// A cell whose ground has not been looked at yet.
constexpr std::int8_t kUnclassified = -1;
constexpr std::int8_t kOtherLevel = -98;
constexpr std::int8_t kCovered = -99;
constexpr std::int8_t kUnbuildable = -100;
constexpr std::int32_t kMarginKinds = 4;
// Cell states of the walk.
constexpr std::int8_t kNotQueued = 5;
constexpr std::int8_t kQueued = 6;
constexpr std::int8_t kExamined = 7;

constexpr TypeCode kSpreadTypes[] = {CodeFromString("otrb"), CodeFromString("emow")};
constexpr TypeCode kTowerTypes[] = {CodeFromString("hwtw"), CodeFromString("uzig")};
// Agent flag of a structure that keeps others a little further off.
constexpr std::uint32_t kAgentFlagWideBase = 0x200000;
constexpr std::uint8_t kUnbuildablePathing = 2;

bool IsOneOf(const TypeCode type, const auto& types) {
    for (const TypeCode t : types)
        if (t == type) return true;
    return false;
}

struct Margin {
    std::int32_t radius;
    std::int8_t kind;
};

struct Cell {
    std::int32_t column;
    std::int32_t row;
};

struct Fallback {
    bool found = false;
    Real x = 0;
    Real y = 0;
};

class BuildSiteGrid {
  public:
    BuildSiteGrid(const Real x, const Real y, const TypeCode type, const std::int32_t count,
                  Unit* const builder, const std::int32_t player)
        : builder_(builder),
          cornerX_(x - kReach),
          cornerY_(y - kReach),
          startX_(x),
          startY_(y),
          type_(type),
          player_(player) {
        spreadOthers_ = IsOneOf(type, kSpreadTypes);
        wideSpacing_ = IsOneOf(type, kTowerTypes) && count >= 2;
        narrowSpacing_ = IsOneOf(type, kTowerTypes) && count < 2;
        startLevel_ = GetTerrainLevelAtPoint(x, y);
        ground_.fill(kUnclassified);
        nearestMargin_.fill(kFree);
        cellState_.fill(kNotQueued);
    }

    void StampStructures() {
        const SearchWord options[] = {kSearchStructuresOnly, kSearchWithinRadiusOfPoint, SearchReal(kReach),
                                      SearchReal(startX_),   SearchReal(startY_),        kSearchEndOfOptions};
        for (Unit* const structure : FoundUnits(options)) Stamp(*structure, MarginOf(*structure));
    }

    // The chosen point; false when no cell will do.
    bool Search(const bool withPathCheck, Real& siteX, Real& siteY) {
        std::vector<Cell> queue{{kCentre, kCentre}};
        queue.reserve(kSide * kSide);
        cellState_[Index(kCentre, kCentre)] = kQueued;
        std::array<Fallback, kMarginKinds> fallbacks{};
        for (std::size_t head = 0; head < queue.size(); ++head) {
            const Cell cell = queue[head];
            Real x = cornerX_ + kCellSize * static_cast<Real>(cell.column);
            Real y = cornerY_ + kCellSize * static_cast<Real>(cell.row);
            // The placement test snaps the point to the structure's footprint first; cells no
            // site may take are not tested.
            const std::int8_t raw = ClassOf(Index(cell.column, cell.row));
            const bool fits = raw >= 0 && Fits(x, y);
            const Cell aligned = CellOf(x, y);
            if (InGrid(aligned) && cellState_[Index(aligned.column, aligned.row)] != kExamined) {
                const std::int8_t cls = ClassOf(Index(aligned.column, aligned.row));
                if (cls == kFree && fits && PathAllows(withPathCheck, x, y)) {
                    siteX = x;
                    siteY = y;
                    return true;
                }
                if (cls >= 0 && cls < kMarginKinds && !fallbacks[cls].found && fits &&
                    PathAllows(withPathCheck, x, y))
                    fallbacks[cls] = {true, x, y};
            }
            QueueNeighbours(cell, queue);
            if (InGrid(aligned)) cellState_[Index(aligned.column, aligned.row)] = kExamined;
        }
        for (std::int32_t kind = kMarginKinds - 1; kind >= 0; --kind) {
            if (!fallbacks[kind].found) continue;
            siteX = fallbacks[kind].x;
            siteY = fallbacks[kind].y;
            return true;
        }
        return false;
    }

    bool PathBlocked() const { return pathBlocked_; }

  private:
    static std::size_t Index(const std::int32_t column, const std::int32_t row) {
        return static_cast<std::size_t>(row) * kSide + static_cast<std::size_t>(column);
    }
    static bool InGrid(const Cell cell) {
        return cell.column >= 0 && cell.column < kSide && cell.row >= 0 && cell.row < kSide;
    }
    Cell CellOf(const Real x, const Real y) const {
        return {static_cast<std::int32_t>((x - cornerX_) / kCellSize),
                static_cast<std::int32_t>((y - cornerY_) / kCellSize)};
    }

    // A cell's class: unbuildable ground stays so; a covered cell is covered whatever its level; a
    // cell of another level stays so; else the lowest margin kind over it, or free. The ground is
    // looked at only for the cells the walk reaches, which are few when a site is near the start.
    std::int8_t ClassOf(const std::size_t index) {
        const std::int8_t ground = GroundOf(index);
        if (ground == kUnbuildable) return kUnbuildable;
        if (covered_[index]) return kCovered;
        if (ground == kOtherLevel) return kOtherLevel;
        return nearestMargin_[index];
    }

    std::int8_t GroundOf(const std::size_t index) {
        std::int8_t& ground = ground_[index];
        if (ground != kUnclassified) return ground;
        const Real cx = cornerX_ + kCellSize * static_cast<Real>(index % kSide);
        const Real cy = cornerY_ + kCellSize * static_cast<Real>(index / kSide);
        if (GetTerrainLevelAtPoint(cx, cy) != startLevel_)
            ground = kOtherLevel;
        else
            ground = IsPointPathableHigh({cx, cy}, kUnbuildablePathing, nullptr) ? kFree : kUnbuildable;
        return ground;
    }

    Margin MarginOf(const Unit& structure) const {
        if ((structure.unitFlags & kUnitFlagTakesGold) != 0) return {8, 0};
        if (spreadOthers_) return {9, 3};
        if (wideSpacing_) return {15, 3};
        if (narrowSpacing_) return {5, 3};
        if ((structure.Flags() & kAgentFlagWideBase) != 0) return {9, 2};
        if (FindAbility(structure, kMineAbilityCode, true, false, true, false) != nullptr) return {7, 1};
        return {6, 3};
    }

    // The structure's footprint (its body's cell box) is covered; every cell within the margin
    // round a covered cell takes the lower of its class and the margin's kind.
    void Stamp(const Unit& structure, const Margin margin) {
        Real bounds[4] = {};
        structure.position.GetBounds(bounds);
        const Vector2 centre = UnitPoint(structure);
        Real bottom = bounds[0];
        Real left = bounds[1];
        Real top = bounds[2];
        Real right = bounds[3];
        if (bottom == top && left == right) {
            const Real radius = structure.position.GetRadius();
            bottom = centre.y - radius;
            top = centre.y + radius;
            left = centre.x - radius;
            right = centre.x + radius;
        }
        const Cell low = CellOf(left, bottom);
        const Cell high = CellOf(right, top);
        for (std::int32_t row = low.row; row <= high.row; ++row) {
            for (std::int32_t column = low.column; column <= high.column; ++column) {
                if (InGrid({column, row})) covered_[Index(column, row)] = true;
            }
        }
        for (std::int32_t row = low.row - margin.radius; row <= high.row + margin.radius; ++row) {
            for (std::int32_t column = low.column - margin.radius; column <= high.column + margin.radius;
                 ++column) {
                if (!InGrid({column, row})) continue;
                std::int8_t& nearest = nearestMargin_[Index(column, row)];
                if (margin.kind < nearest) nearest = margin.kind;
            }
        }
    }

    bool Fits(Real& x, Real& y) const {
        SpawnPositionTest test;
        test.unit = builder_;
        test.player = player_;
        const OrderCheckStatus status = FindSpawnPosition(type_, x, y, test);
        return status == 0 || status == 62;
    }

    // With the check, a straight line from the start to the point for the builder's body.
    bool PathAllows(const bool withPathCheck, const Real x, const Real y) {
        if (!withPathCheck || builder_ == nullptr) return true;
        const PathBody* const body = builder_->position.ResolveBody();
        const std::uint32_t mask = body != nullptr && body->occupant != nullptr ? body->occupant->mask : 0;
        const MovingPointRef* const refs[] = {&builder_->position};
        const int length = PathGridTraceLine({startX_, startY_, 0}, {x, y, 0}, mask, kPathLimit, refs, 1,
                                             nullptr, 0, nullptr);
        if (length != -1) return true;
        pathBlocked_ = true;
        return false;
    }

    void QueueNeighbours(const Cell cell, std::vector<Cell>& queue) {
        const std::int32_t c = cell.column;
        const std::int32_t r = cell.row;
        const Cell neighbours[] = {{c - 1, r},     {c - 1, r - 1}, {c - 1, r + 1}, {c + 1, r},
                                   {c + 1, r - 1}, {c + 1, r + 1}, {c, r - 1},     {c, r + 1}};
        for (const Cell next : neighbours) {
            if (!InGrid(next) || cellState_[Index(next.column, next.row)] != kNotQueued) continue;
            cellState_[Index(next.column, next.row)] = kQueued;
            queue.push_back(next);
        }
    }

    Unit* builder_;
    Real cornerX_;
    Real cornerY_;
    Real startX_;
    Real startY_;
    TypeCode type_;
    std::int32_t player_;
    bool spreadOthers_ = false;
    bool wideSpacing_ = false;
    bool narrowSpacing_ = false;
    bool pathBlocked_ = false;
    std::int32_t startLevel_ = 0;
    // The ground's class (free, unbuildable or of another level) once looked at.
    std::array<std::int8_t, kSide * kSide> ground_{};
    std::array<bool, kSide * kSide> covered_{};
    // The lowest margin kind stamped over the cell (free when none).
    std::array<std::int8_t, kSide * kSide> nearestMargin_{};
    std::array<std::int8_t, kSide * kSide> cellState_{};
};

}  // namespace

bool AIPlayer::FindBuildSite(const Real x, const Real y, const TypeCode structureType, Unit* const builder,
                             Real& siteX, Real& siteY) {
    std::int32_t count = CountBuilding(structureType);
    if (const Player* const player = GetGame() != nullptr ? GetGame()->GetPlayer(playerIndex) : nullptr)
        count += player->TypeCount1().Get(structureType) + player->TypeCount2().Get(structureType);
    // The grids live on the heap: two of them, with the walk's queue, are too big for the stack.
    auto grid = std::make_unique<BuildSiteGrid>(x, y, structureType, count, builder, playerIndex);
    grid->StampStructures();
    auto copy = std::make_unique<BuildSiteGrid>(*grid);
    if (grid->Search(true, siteX, siteY)) return true;
    return grid->PathBlocked() && copy->Search(false, siteX, siteY);
}

}  // namespace tessera
