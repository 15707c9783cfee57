/*
 * Decides whether a type may be placed at a point and snaps that point to the type's footprint.
 * FindSpawnPosition derives the path masks, then runs a list of filters that ends at the first
 * answer other than accepted; a type without a footprint gets a single point check instead. The
 * last filter walks the footprint's cells with some bodies lifted off the path grid, and leaves
 * its findings in a PlacementTestContext. The blockers collected there can then be ordered off the
 * footprint, which happens only after the filters have accepted the point.
 */
#include "sim/units/placement/spawn_position.h"

#include <algorithm>
#include <array>

#include "game/game.h"
#include "game/player_relations.h"
#include "game/vision_grid.h"
#include "object/agent_link.h"
#include "object/handle_table.h"
#include "object/map_rect.h"
#include "object/moving_point_ref.h"
#include "object/spatial_query.h"
#include "objectdata/type_ui_records.h"
#include "pathing/path_body.h"
#include "platform/objects/ref_object.h"
#include "sim/units/abilities/ability_list.h"
#include "sim/units/core/unit.h"
#include "sim/units/lifecycle/unit_init_data.h"
#include "sim/units/orders/order.h"
#include "sim/units/orders/order_creation.h"
#include "sim/units/orders/order_queue.h"
#include "sim/units/placement/unit_footprint.h"
#include "sim/units/placement/unit_level_placement.h"
#include "sim/units/search/search_options.h"
#include "sim/units/search/target_classification.h"
#include "sim/units/search/unit_search.h"
#include "sim/units/types/unit_type_cache.h"
#include "sim/units/widgets/widget_footprint.h"
#include "sim/units/widgets/widget_ghost.h"
#include "sim/units/widgets/widget_placement.h"

namespace tessera {

namespace {

using platform::objects::RefPtr;
namespace status = placement_status;

// Both the order given to blockers and the one that AlreadyMoving recognises, so the two stay in
// step.
constexpr OrderId kMoveOrder = 0xD0012;
constexpr TypeCode kMineAbility = CodeFromString("Agmb");
// Drop-off types that the gold mine rule leaves alone.
constexpr std::array<TypeCode, 3> kMineRuleExempt = {CodeFromString("unpl"), CodeFromString("unp1"),
                                                     CodeFromString("unp2")};
// How far around the footprint widgets and ghosts are looked for.
constexpr Real kSearchMargin = 128.0f * 4;
// The jitter of a blocker's way out, and its clearance beyond its radius.
constexpr Real kAwayJitter = 32.0f;
constexpr Real kAwayClearance = 128.0f;
constexpr std::uint32_t kMoveTypeFlying = 0x2;
constexpr std::uint32_t kUnitFlagAirborne = 0x20000000;
// Bit of the required mask that the vision grid can answer. PlacementCellCheck turns to it when
// the path grid's own answer is not used.
constexpr std::uint8_t kRequireExplored = 0x20;
// Cells of a footprint that its path flags speak for.
constexpr std::uint8_t kFootprintCellFlags = 0x2 | 0x8;

struct GhostFootprintRect {
    GridRect rect;
    // Taken from the ghost's kindValue and compared bit by bit with the forbidden and required
    // masks. A ghost with zero here never matches either.
    std::uint32_t flags = 0;
};

// State of one placement test, shared by the cell filter, its callback and OrderBlockersAway.
// FindSpawnPosition fills in the inputs, and the walk writes the findings. The finding flags and
// the blocker list are not reset by the filter, so each test needs a new context.
struct PlacementTestContext {
    // When false, the test goes by what the player has seen: foreign structures and units missing
    // from the player's seen mask do not count.
    bool authoritative = true;
    std::uint8_t forbiddenMask = 0;
    std::uint8_t requiredMask = 0;
    bool fogAware = false;
    bool hideUnseen = false;
    Real x = 0;
    Real y = 0;
    std::int32_t quarter = 0;
    GridRect footprintRect{};
    GridRect searchRect{};
    bool fogBlocked = false;
    // Stays set once a masked cell has been met, so the cells after it in the same walk are judged
    // by the vision grid too.
    bool maskedSeen = false;
    bool blocked = false;
    bool requiredMissing = false;
    std::int32_t player = 0;
    std::uint16_t playerBit = 0;
    const Game* game = nullptr;
    const VisionGrid* grid = nullptr;
    Unit* unit = nullptr;
    // Occupant of the building unit, handed to the path grid so that the unit's own marks do not
    // block it. Null when there is no unit or it has no body.
    GridOccupant* unitBody = nullptr;
    const UnitFootprint* footprint = nullptr;
    bool keepBlockers = false;
    // Holds a reference to each unit from the walk until the orders are given. Whether the unit is
    // still live is asked again at that point.
    std::vector<RefPtr<Unit>> blockers;
    std::vector<GhostFootprintRect> ghostRects;
    // The standing structures around the footprint: a new one may not overlap them.
    std::vector<GridRect> structureRects;
};

// False for a null agent, for one without a link and for one whose link is dead, so callers need
// no null check of their own.
bool LinkLive(const Agent* agent) {
    const AgentLink* const link = agent != nullptr ? GetAgentLink(agent) : nullptr;
    return link != nullptr && !link->IsDead();
}

bool InWorld(const Widget& widget) {
    return (widget.Flags() & kAgentFlagOutOfWorld) == 0;
}

// The unit may be null and may lack a body; both give null, meaning there are no marks to ignore.
GridOccupant* BodyOccupant(Unit* unit) {
    if (unit == nullptr) return nullptr;
    const PathBody* const body = unit->GetPositionRef()->ResolveBody();
    return body != nullptr ? body->occupant : nullptr;
}

// The path grid's answer in the test's sense: the cell at the point carries one of the flags
// (the ignored body's own marks do not count).
bool CellCarries(const Vector2& point, const std::uint8_t mask, GridOccupant* body) {
    return !IsPointPathableMasked(point, mask, body);
}

// The edges do not count, so a point on a shared border belongs to neither rectangle. With x0 = 0
// and x1 = 128, x = 64 is inside but x = 128 is not.
bool StrictlyInside(const Vector2& p, const GridRect& r) {
    return r.x0 < p.x && p.x < r.x1 && r.y0 < p.y && p.y < r.y1;
}

bool InsideStandingStructure(const PlacementTestContext& c, const Vector2& p) {
    return InsideAnyRect(c.structureRects, p.x, p.y);
}

bool InsideGhostSharing(const PlacementTestContext& c, const Vector2& p, const std::uint8_t mask) {
    for (const GhostFootprintRect& ghost : c.ghostRects) {
        if ((ghost.flags & mask) != 0 && StrictlyInside(p, ghost.rect)) return true;
    }
    return false;
}

// The first unit within 750 of the point that the test accepts, through the unit search.
template <bool (*Test)(const Unit&)>
bool UnitWithinDropOffDistance(const Real x, const Real y) {
    bool found = false;
    // Each option word is followed by its operands, here the radius, x and y, and the end word
    // closes the list.
    const SearchWord options[] = {kSearchWithinRadiusOfPoint, SearchReal(kDropOffMineDistance), SearchReal(x),
                                  SearchReal(y), kSearchEndOfOptions};
    // Test is a template argument, so the lambda captures nothing and can be passed as a plain
    // function. It answers 1 to go on searching and 0 once a unit has been accepted.
    FindUnits(
        [](Unit& unit, void* data) -> std::int32_t {
            if (!Test(unit)) return 1;
            *static_cast<bool*>(data) = true;
            return 0;
        },
        &found, options);
    return found;
}

bool HasMineAbility(const Unit& unit) {
    return FindAbility(unit, kMineAbility, true, false, true, true) != nullptr;
}

bool IsDropOffUnit(const Unit& unit) {
    return GetUnitTypeHasReturnAbility(unit.typeRecord) != 0;
}

OrderCheckStatus PlacementCellCheck(const Vector2& cell, std::uint8_t value, PlacementTestContext& c);

// Turns the untyped context of the cell walk back into the test's context. The pointer must be a
// PlacementTestContext, as passed by PlacementCellFilter.
std::int32_t CellCheckCallback(const Vector2& cell, const std::uint8_t value, void* context) {
    return PlacementCellCheck(cell, value, *static_cast<PlacementTestContext*>(context));
}

// The return value steers the walk and is no placement status: 0 follows a finding that settles
// the test, 1 means go on. The findings themselves go into the context, where PlacementCellFilter
// reads them.
OrderCheckStatus PlacementCellCheck(const Vector2& cell, const std::uint8_t value, PlacementTestContext& c) {
    Vector2 p = cell;
    ClampPointToMap(p);
    const int fog = c.grid->FogStateAtPoint(p.x, p.y, c.playerBit);
    // Comes before the look at the cell's value, so an unexplored cell counts even where the
    // footprint's flags would skip it.
    if (c.fogAware && fog == kFogUnexplored) {
        c.fogBlocked = true;
        return 0;
    }
    if (fog == kFogMasked) c.maskedSeen = true;
    // Cells with neither bit are no part of the check. A value of 0x4 gives 0x4 & 0xA = 0 and is
    // passed over, while 0x8 gives 0x8 and is tested.
    if ((value & kFootprintCellFlags) == 0) return 1;
    if (c.forbiddenMask != 0 &&
        (CellCarries(p, c.forbiddenMask, c.unitBody) || InsideGhostSharing(c, p, c.forbiddenMask))) {
        c.blocked = true;
        return 0;
    }
    // A structure stands on its footprint whatever the path flags of its cells say.
    if (InsideStandingStructure(c, p)) {
        c.blocked = true;
        return 0;
    }
    if (c.requiredMask != 0) {
        if (!c.maskedSeen && c.authoritative) {
            // One of the required flags is enough. A cell without any is only noted and the walk
            // goes on, because a blocked cell found later takes precedence in the final answer.
            if (!CellCarries(p, c.requiredMask, c.unitBody)) c.requiredMissing = true;
        } else if ((c.requiredMask & kRequireExplored) != 0) {
            std::uint32_t column = 0;
            std::uint32_t row = 0;
            c.grid->CellOfPoint(p.x, p.y, column, row);
            const std::uint16_t w = c.grid->Word(VisionLayer::kC, column, row);
            const std::uint16_t view = c.game != nullptr ? c.game->ViewBits() : 0;
            // An authoritative test asks about the player alone. Otherwise the view bits of the
            // game count together with the local view bit, which is all that remains when there is
            // no game.
            const std::uint16_t bits =
                c.authoritative ? c.playerBit : static_cast<std::uint16_t>(view | kLocalViewBit);
            if ((w & bits) == 0) c.requiredMissing = true;
        }
        if (InsideGhostSharing(c, p, c.requiredMask)) c.requiredMissing = false;
    }
    return 1;
}

// Same lookup as BodyOccupant for any widget, which may have no position point at all.
GridOccupant* WidgetOccupant(Widget& widget) {
    const MovingPointRef* const point = widget.PositionPoint();
    const PathBody* const body = point != nullptr ? point->ResolveBody() : nullptr;
    return body != nullptr ? body->occupant : nullptr;
}

// The bodies a test sets aside while it walks the footprint's cells (the building unit, widgets the
// player does not perceive, blockers that will be ordered away): the cell tests do not see them.
// Every one is put back, in the order it was set aside, when the walk is done.
class SetAside {
  public:
    ~SetAside() {
        PathGrid* const grid = GetPathGrid();
        for (GridOccupant* const occupant : occupants_) {
            if (grid != nullptr) grid->Lift(*occupant, false);
        }
    }
    void Add(Widget& widget) {
        GridOccupant* const occupant = WidgetOccupant(widget);
        PathGrid* const grid = GetPathGrid();
        // Widgets without an occupant leave no marks to lift. They are not recorded, so the
        // destructor only puts back what was really lifted.
        if (occupant == nullptr || grid == nullptr) return;
        grid->Lift(*occupant, true);
        occupants_.push_back(occupant);
    }

  private:
    // Plain pointers, so the occupants must outlive this object; it is kept to the scope of a
    // single cell walk.
    std::vector<GridOccupant*> occupants_;
};

// The widgets on and around the footprint: which of them block (kept for the order-away pass), and
// the rectangles of the buildings the player remembers.
void GatherObstacles(PlacementTestContext& c, SetAside& setAside) {
    if (c.hideUnseen || c.keepBlockers) {
        for (Widget* const widget : CollectAgentsInRect<Widget>(c.searchRect, 0, kWidgetCode, 1)) {
            if (!LinkLive(widget)) continue;
            const std::int32_t kind = c.authoritative || !InWorld(*widget) ? 4 : 6;
            // Checked before anything else about the widget: one the player does not perceive is
            // lifted and never becomes a blocker, so it cannot influence the answer.
            if (c.hideUnseen && widget->QueryWithValue(static_cast<std::uint32_t>(c.player), 0, kind) == 0) {
                setAside.Add(*widget);
                continue;
            }
            auto* const unit = dynamic_cast<Unit*>(widget);
            // The building unit has already been set aside by PlacementCellFilter and must not be
            // its own blocker.
            if (unit == nullptr || !LinkLive(unit) || unit == c.unit) continue;
            const bool ownMovable = c.keepBlockers && c.game != nullptr &&
                                    PlayerRelationJ(*c.game, unit->OwnerPlayerIndex(), c.player) &&
                                    UnitCanMove(*unit, false, false);
            const bool unseen = !c.authoritative && InWorld(*unit) && (unit->seenMask & c.playerBit) == 0;
            // A unit that is neither movable for this player nor unseen stays on the grid, where
            // its marks can block the footprint's cells.
            if (!ownMovable && !unseen) continue;
            if (c.keepBlockers) c.blockers.emplace_back(unit);
            setAside.Add(*unit);
        }
    }
    if (!c.fogAware) return;
    const std::int32_t quarter = BuildingFacingQuarter();
    for (WidgetGhost* const ghost : CollectAgentsInRect<WidgetGhost>(c.searchRect, 1, kWidgetGhostCode, 0)) {
        if (!LinkLive(ghost)) continue;
        const UnitFootprint* const footprint = GetLivingFootprint(ghost->typeCode);
        // A ghost of a type without a living footprint covers no ground and adds no rectangle.
        if (footprint == nullptr) continue;
        const Vector3 at = ghost->Point();
        c.ghostRects.push_back(
            {footprint->GetRect({at.x, at.y}, quarter), static_cast<std::uint32_t>(ghost->kindValue)});
    }
}

// Tests the point stored in the context, not the x and y passed in, so the context must be filled
// with the snapped point beforehand.
OrderCheckStatus PlacementCellFilter(TypeCode /*type*/, Real& /*x*/, Real& /*y*/, void* data) {
    PlacementTestContext& c = *static_cast<PlacementTestContext*>(data);
    c.ghostRects.clear();
    // Structures are compared as rectangles, so lifting bodies below does not hide them. Passing
    // -1 counts all of them; a player's index leaves out foreign ones that this player has not
    // seen.
    c.structureRects = StandingStructureRects(c.searchRect, c.unit, c.authoritative ? -1 : c.player);
    {
        // Lives only for the inner block: the bodies are back on the grid before the status is
        // returned, and so before any blocker is ordered away.
        SetAside setAside;
        if (c.unit != nullptr) setAside.Add(*c.unit);
        GatherObstacles(c, setAside);
        c.footprint->ForEachCell({c.x, c.y}, c.quarter, &CellCheckCallback, &c);
    }
    // The order sets which reason wins when several apply: unexplored ground first, then a blocked
    // cell, then a missing requirement.
    if (c.fogBlocked) return status::kUnexplored;
    if (c.blocked) return status::kBlocked;
    if (c.requiredMissing) return status::kRequiredMissing;
    return status::kAccepted;
}

// All three conditions must hold, so a flying type without the airborne flag, or with a height
// lock above zero, still counts as standing on the ground.
bool IsInTheAir(const Unit& unit) {
    return (static_cast<std::uint32_t>(unit.movementType) & kMoveTypeFlying) != 0 &&
           (unit.unitFlags & kUnitFlagAirborne) != 0 && unit.heightLockCount <= 0;
}

// Any current move order counts, wherever it leads; its target is not compared.
bool AlreadyMoving(const Unit& unit) {
    const Order* const order = ResolveOrder(unit.currentOrder);
    return order != nullptr && order->orderId == kMoveOrder;
}

// Orders the blockers standing on the footprint off it. Each blocker that is not skipped draws its
// two jitters from the world's random stream, also when it then refuses the order.
OrderCheckStatus OrderBlockersAway(PlacementTestContext& c) {
    std::int32_t moved = 0;
    std::int32_t skipped = 0;
    for (const RefPtr<Unit>& held : c.blockers) {
        Unit* const blocker = held.Get();
        // These units do not stand in the way. They count as skipped so that the tally at the end
        // does not take them for refusals.
        if (blocker == nullptr || !LinkLive(blocker) || blocker == c.unit || IsInTheAir(*blocker) ||
            (blocker->Flags() & kAgentFlagOutOfWorld) != 0) {
            ++skipped;
            continue;
        }
        Real bounds[4] = {};
        blocker->GetPositionRef()->GetBounds(bounds);
        // Blockers were collected from the wide search rectangle, so those whose bounds miss the
        // footprint itself are left where they are.
        if (!RectsOverlap({bounds[0], bounds[1], bounds[2], bounds[3]}, c.footprintRect)) {
            ++skipped;
            continue;
        }
        const Vector3 at = blocker->GetPositionRef()->GetPosition();
        Real u1 = kRealZero;
        Real u2 = kRealZero;
        RandomRealScaled(u1, 1.0f, kPlacementStream);
        RandomRealScaled(u2, 1.0f, kPlacementStream);
        // Scales the draw to the jitter distance: u1 = 0.5 gives 0.5 * 32 = 16.
        const Real jx = (kRealZero + (1.0f - kRealZero) * u1) * kAwayJitter;
        const Real jy = (kRealZero + (1.0f - kRealZero) * u2) * kAwayJitter;
        // Measured from the unit's centre: a radius of 32 gives a clearance of 32 + 128 = 160.
        const Real clearance = blocker->GetPositionRef()->GetRadius() + kAwayClearance;
        const Vector2 target = PushOutPoint({at.x, at.y}, c.footprintRect, clearance, jx, jy);
        // A refusal raises neither counter, and that gap is what makes the final tally report the
        // footprint as blocked.
        if (CheckPointOrder(*blocker, kMoveOrder, c.player, target.x, target.y) != order_status::kAccepted)
            continue;
        // A unit already on a move order keeps it and gets no second one, but still counts as
        // moved.
        if (!AlreadyMoving(*blocker)) {
            OrderTargetArgs args;
            args.x = target.x;
            args.y = target.y;
            if (TargetOrder* const order = CreateTargetOrder(kMoveOrder, c.player, args))
                QueueUnitOrder(*blocker, order, false, true);
        }
        ++moved;
    }
    const auto count = static_cast<std::int32_t>(c.blockers.size());
    // With 3 blockers, 1 skipped and 1 moved, 3 - 1 = 2 differs from 1, so one refused and the
    // place is blocked. With 2 moved, 3 - 2 = 1 matches and the orders are reported. If all were
    // skipped, the place is simply accepted.
    if (count - moved != skipped) return status::kBlocked;
    return moved > 0 ? status::kBlockersOrderedAway : status::kAccepted;
}

// Clears before it adds, so a bit in both ends up set. Type 0x0A with clear 0x02 and add 0x22
// gives 0x08 and then 0x2A.
std::uint8_t EffectiveMask(const std::uint8_t type, const std::uint8_t clear, const std::uint8_t add) {
    return static_cast<std::uint8_t>((type & ~clear) | add);
}

}  // namespace

// Collects the footprint rectangles of living structures in the area, leaving out the excepted
// unit. A negative player takes them all; otherwise foreign ones must have been seen by that
// player.
std::vector<GridRect> StandingStructureRects(const GridRect& area, const Unit* const except,
                                             const std::int32_t player) {
    std::vector<GridRect> rects;
    const std::uint16_t playerBit =
        player >= 0 ? static_cast<std::uint16_t>(1u << (static_cast<std::uint32_t>(player) & 15u)) : 0;
    for (Unit* const unit : CollectAgentsInRect<Unit>(area, 0, kUnitCode, 1)) {
        if (unit == except || !LinkLive(unit) || unit->IsDead() || !InWorld(*unit)) continue;
        // Units without a footprint are no structures here; they are dealt with through the path
        // grid instead.
        if (GetWidgetFootprint(*unit, true) == nullptr) continue;
        if (player >= 0 && unit->OwnerPlayerIndex() != player && (unit->seenMask & playerBit) == 0) continue;
        rects.push_back(GetWidgetFootprintRect(*unit));
    }
    return rects;
}

// Points on an edge are outside, and an empty list contains nothing.
bool InsideAnyRect(const std::vector<GridRect>& rects, const Real x, const Real y) {
    return std::any_of(rects.begin(), rects.end(), [x, y](const GridRect& r) {
        return StrictlyInside({x, y}, r);
    });
}

// Order matters: the first answer other than accepted is returned and later filters do not run. An
// empty list accepts. Filters receive x and y by reference, so one may move the point for those
// after it.
OrderCheckStatus RunPlacementFilters(const TypeCode type, Real& x, Real& y,
                                     const std::vector<PlacementFilter>& filters) {
    for (const PlacementFilter& filter : filters) {
        const OrderCheckStatus answer = filter.function(type, x, y, filter.data);
        if (answer != status::kAccepted) return answer;
    }
    return status::kAccepted;
}

OrderCheckStatus GoldMineNearbyFilter(TypeCode, Real& x, Real& y, void*) {
    return UnitWithinDropOffDistance<HasMineAbility>(x, y) ? status::kNearGoldMine : status::kAccepted;
}

// Counterpart of the mine rule for ghosts, which the unit search does not cover. It is used only
// in tests that are not authoritative.
OrderCheckStatus GoldMineGhostNearbyFilter(TypeCode, Real& x, Real& y, void*) {
    bool found = false;
    ForEachAgentInCircle(
        x, y, kDropOffMineDistance,
        [](Agent* agent, void* data) {
            const auto* const ghost = dynamic_cast<const WidgetGhost*>(agent);
            if (ghost == nullptr || (ghost->ghostFlags & WidgetGhost::kFlagMineUnit) == 0) return 1;
            *static_cast<bool*>(data) = true;
            return 0;
        },
        &found, 1, 1, kWidgetGhostCode, 0);
    return found ? status::kNearGoldMine : status::kAccepted;
}

OrderCheckStatus DropOffNearbyFilter(TypeCode, Real& x, Real& y, void*) {
    return UnitWithinDropOffDistance<IsDropOffUnit>(x, y) ? status::kNearDropOff : status::kAccepted;
}

// Writes the snapped point back into x and y even when the answer is a refusal, so a caller that
// needs the original point must keep a copy.
OrderCheckStatus FindSpawnPosition(const TypeCode type, Real& x, Real& y, const SpawnPositionTest& test) {
    const UnitFootprint* const footprint = GetLivingFootprint(type);
    const std::int32_t quarter = BuildingFacingQuarter();
    if (footprint != nullptr) footprint->SnapPoint(x, y, quarter);

    std::vector<PlacementFilter> filters;
    const bool exempt =
        std::find(kMineRuleExempt.begin(), kMineRuleExempt.end(), type) != kMineRuleExempt.end();
    if (GetUnitTypeHasReturnAbility(type) != 0 && !exempt) {
        filters.push_back({&GoldMineNearbyFilter, nullptr});
        if (!test.authoritative) filters.push_back({&GoldMineGhostNearbyFilter, nullptr});
    }

    // Outside a game (the map editor's placement) nothing is fogged.
    static const VisionGrid kClearSight;
    const Game* const game = GetGame();
    // Bound by reference, which is why the fallback grid is static: it has to outlive the context
    // that points to it.
    const VisionGrid& grid = game != nullptr ? game->Vision() : kClearSight;
    const std::int32_t localPlayer = game != nullptr ? game->LocalPlayerIndex() : 0;
    // A player of -1 stands for the local player, or for player 0 outside a game.
    const std::int32_t player = test.player == -1 ? localPlayer : test.player;
    const auto playerBit = static_cast<std::uint16_t>(1u << (static_cast<std::uint32_t>(player) & 15u));
    const TypeUIRecord* const record = GetTypeUIRecord(type);
    // Without a UI record the type contributes no flags, but the flags added by the test still
    // apply.
    const std::uint8_t forbidden =
        EffectiveMask(record != nullptr ? record->forbiddenPathMask : 0, test.forbidClear, test.forbidAdd);
    const std::uint8_t required =
        EffectiveMask(record != nullptr ? record->requiredPathMask : 0, test.requireClear, test.requireAdd);

    // This branch returns before the filters run, so neither the mine rule nor an extra filter
    // applies. A missing requirement is reported as blocked here, not as a status of its own.
    if (footprint == nullptr) {
        if (test.fogAware) {
            Vector2 p{x, y};
            ClampPointToMap(p);
            if (grid.FogStateAtPoint(p.x, p.y, playerBit) == kFogUnexplored) return status::kUnexplored;
        }
        if (forbidden != 0 && CellCarries({x, y}, forbidden, nullptr)) return status::kBlocked;
        if (required == 0 || CellCarries({x, y}, required, nullptr)) return status::kAccepted;
        return status::kBlocked;
    }

    PlacementTestContext c;
    c.authoritative = test.authoritative;
    c.forbiddenMask = forbidden;
    c.requiredMask = required;
    c.fogAware = test.fogAware;
    c.hideUnseen = test.hideUnseen;
    c.x = x;
    c.y = y;
    c.quarter = quarter;
    // Must follow the snapping above, so that the rectangle matches the cells the walk will visit.
    c.footprintRect = footprint->GetRect({x, y}, quarter);
    c.searchRect = {c.footprintRect.y0 - kSearchMargin, c.footprintRect.x0 - kSearchMargin,
                    c.footprintRect.y1 + kSearchMargin, c.footprintRect.x1 + kSearchMargin};
    c.player = player;
    c.playerBit = playerBit;
    c.game = game;
    c.grid = &grid;
    c.unit = test.unit;
    c.unitBody = BodyOccupant(test.unit);
    c.footprint = footprint;
    c.keepBlockers = test.collectBlockers;

    // Runs after the mine rules and before the cell walk, so its refusal spares the walk.
    if (test.extraFilter != nullptr) filters.push_back(*test.extraFilter);
    // Placed last, so bodies are lifted and blockers collected only for a point that the other
    // filters accept. It keeps a pointer to the local context, which lives until the orders are
    // done.
    filters.push_back({&PlacementCellFilter, &c});
    OrderCheckStatus answer = RunPlacementFilters(type, x, y, filters);
    // Needs collectBlockers as well as orderBlockersAway, since the list stays empty without it.
    // The result then replaces the accepted answer.
    if (answer == status::kAccepted && test.orderBlockersAway && !c.blockers.empty())
        answer = OrderBlockersAway(c);
    return answer;
}

}  // namespace tessera
