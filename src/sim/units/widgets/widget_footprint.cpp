/*
 * Finds where a widget can stand, moves it there, and stamps, clears and measures the footprints
 * of structures in the path grid. A search works on copies of the caller's point, in grid units,
 * and turns the result back into a snapped world point. The stamping functions share
 * unit.footprintBlocker: PlaceWidgetFootprint creates it, ClearWidgetFootprintCells and
 * StampWidgetFootprintCells work through it, LiftWidgetFootprint destroys it. Each works out point
 * and quarter anew from the unit's current position and facing, so stamps have to be cleared
 * before the unit moves or turns, and before the lift.
 */
#include "sim/units/widgets/widget_footprint.h"

#include "object/map_rect.h"
#include "object/moving_point_ref.h"
#include "object/type_registry.h"
#include "sim/units/core/unit.h"
#include "sim/units/core/unit_queries.h"
#include "sim/units/placement/movement_flags.h"
#include "sim/units/placement/terrain_levels.h"
#include "sim/units/placement/unit_footprint.h"
#include "sim/units/widgets/footprint_blocker.h"
#include "sim/units/widgets/widget_placement.h"

namespace tessera {

namespace {

// How far around the point a placement search looks without a rectangle (grid units), and in how
// many rings.
constexpr Real kSearchHalfSide = 16.0f;
constexpr int kSearchRings = 32;
// The layers a footprint of differing cells blocks: path flags 0x2, 0x10 and 0x8.
constexpr std::uint8_t kDefaultLayerFlags[] = {1u << 1, 1u << 4, 1u << 3};
constexpr std::int32_t kWalkerMoveType = 1;

bool IsUnitDead(const Unit& unit) {
    return (unit.unitFlags & Unit::kFlagDead) != 0;
}

Vector2 PointOf(const Unit& unit) {
    const Vector3 at = unit.GetPositionRef()->GetPosition();
    return {at.x, at.y};
}

// The unit's point snapped to the footprint in its facing quarter.
Vector2 SnappedPoint(const Unit& unit, const UnitFootprint& footprint, std::int32_t quarter) {
    Vector2 p = PointOf(unit);
    footprint.SnapPoint(p.x, p.y, quarter);
    return p;
}

// Stamps are written whether or not a hook object exists; only the refresh of the region depends
// on one.
void RefreshIfHooked(const GridRect& rect) {
    if (GetPlacementHookObject() != nullptr) RefreshPathRegion(&rect);
}

// The default cell test of a search. data must point to an int32 level that outlives the search.
bool AtLevel(const std::int32_t column, const std::int32_t row, void* data) {
    return IsCellAtLevel({static_cast<Real>(column), static_cast<Real>(row)},
                         *static_cast<std::int32_t*>(data)) != 0;
}

// A widget that is no unit has no facing and counts as facing zero.
Real FacingOf(const Widget& widget) {
    const Unit* const unit = AsUnit(widget);
    return unit != nullptr ? unit->facing : kRealZero;
}

// Only unit types carry footprints until destructable types do.
const UnitFootprint* LivingFootprintOf(const Widget& widget) {
    const Unit* const unit = AsUnit(widget);
    return unit != nullptr ? GetLivingFootprint(unit->typeRecord) : nullptr;
}

// What blocks the widget: a unit's movement type, a walker's for items and destructables, which
// are put down where a walker could stand.
std::uint32_t PathFlagsOf(const Widget& widget) {
    const Unit* const unit = AsUnit(widget);
    return static_cast<std::uint32_t>(
        PathFlagsForMoveType(unit != nullptr ? unit->movementType : kWalkerMoveType, true));
}

}  // namespace

// The body's own collision mask wins. A zero mask or a missing position falls back on the movement
// type.
std::uint32_t Widget::GetPathFlags() {
    const MovingPointRef* const position = PositionPoint();
    const std::uint32_t layers = position != nullptr ? position->GetCollisionMask() : 0;
    return layers != 0 ? layers : PathFlagsOf(*this);
}

namespace {

// The blocker travels as the callback's context. A clear reaches the cells of an earlier stamp
// only when given the same point and quarter.
void WalkCells(const UnitFootprint& footprint, const Vector2& p, const std::int32_t quarter, const bool set,
               FootprintBlocker* blocker) {
    footprint.ForEachCell(p, quarter, set ? FootprintCellStamp : FootprintCellClear, blocker);
}

}  // namespace

const UnitFootprint* GetWidgetFootprint(const Unit& unit, const bool alive) {
    if (!IsUnitStructure(unit)) return nullptr;
    // The caller's alive flag chooses the footprint; the unit's dead flag is not looked at here.
    return alive ? GetLivingFootprint(unit.typeRecord) : GetDeadFootprint(unit.typeRecord);
}

GridRect GetWidgetFootprintRect(const Unit& unit) {
    const Vector2 p = PointOf(unit);
    const UnitFootprint* const footprint = GetWidgetFootprint(unit, !IsUnitDead(unit));
    // The dead test is needed besides the null test, since a dead unit's type may well have a dead
    // footprint. Rectangles hold y first: a dead unit at x 5, y -3 gives {-3, 5, -3, 5}.
    if (footprint == nullptr || IsUnitDead(unit)) return {p.y, p.x, p.y, p.x};
    return footprint->GetRect(p, FootprintQuarterOfFacing(unit.facing));
}

std::int32_t GetWidgetTerrainLevel(const Unit& unit) {
    const Vector2 p = PointOf(unit);
    return GetTerrainLevelAtPoint(p.x, p.y);
}

bool FindWidgetPlacement(Widget& widget, Real& x, Real& y, const bool useBodySearch, std::int32_t level,
                         CellFilterFunction test, void* testContext, const GridRect* rect) {
    PathGrid* const grid = GetPathGrid();
    MovingPointRef* const position = widget.PositionPoint();
    if (grid == nullptr || position == nullptr) return false;
    // The work is done on a copy, so a failed search leaves x and y untouched, not even clamped.
    Vector2 p{x, y};
    ClampPointToMap(p);
    // The widget's own ground is no obstacle to where it goes.
    position->AdjustLiftCount(1);
    // The level is read at the clamped point, not at the widget. It matters only to the default
    // test: a caller's own test replaces the level check altogether.
    if (level == -1) level = GetTerrainLevelAtPoint(p.x, p.y);
    if (test == nullptr) {
        test = AtLevel;
        // Points at this call's own parameter, which is valid because the context is used only
        // until FindOpenPoint returns.
        testContext = &level;
    }
    Vector2 g = WorldToGridPoint(p);
    // y comes before x: a grid point of x 40, y 20 gives {4, 24, 36, 56}.
    GridRect box{g.y - kSearchHalfSide, g.x - kSearchHalfSide, g.y + kSearchHalfSide, g.x + kSearchHalfSide};
    if (rect != nullptr) {
        // The caller's rectangle replaces the box only; the search still starts from the point and
        // keeps its ring count.
        box = {WorldToGridY(rect->y0), WorldToGridX(rect->x0), WorldToGridY(rect->y1),
               WorldToGridX(rect->x1)};
    }
    const Real size = useBodySearch ? WorldToGrid(2 * position->GetRadius()) : kRealZero;
    const std::uint32_t mask = RepeatMaskLowBits(widget.GetPathFlags());
    const bool found = grid->FindOpenPoint(g, box, size, mask, kSearchRings, test, testContext);
    if (found) {
        p = GridToWorldPoint(g);
        // Snapping works in world units and therefore follows the conversion. The point handed
        // back can differ from the one the grid found.
        if (const UnitFootprint* const footprint = LivingFootprintOf(widget)) {
            footprint->SnapPoint(p.x, p.y, FootprintQuarterOfFacing(FacingOf(widget)));
        }
        x = p.x;
        y = p.y;
    }
    // The argument is a direction, not an amount: 0 takes back the lift made with 1 above. A
    // return added between the two calls would leave the body out of the free-cell tests.
    position->AdjustLiftCount(0);
    return found;
}

void MoveWidgetTo(Widget& widget, Real& x, Real& y, const bool search, const bool searchUseBody,
                  const std::int32_t searchLevel, CellFilterFunction searchTest, void* searchContext,
                  const std::int32_t moveOption, const Real* facing) {
    MovingPointRef* const position = widget.PositionPoint();
    if (position == nullptr) return;
    Vector2 p{x, y};
    ClampPointToMap(p);
    // The result is not checked: after a failed search p still holds the clamped point, and the
    // widget moves there.
    if (search) FindWidgetPlacement(widget, p.x, p.y, searchUseBody, searchLevel, searchTest, searchContext);
    // Snaps again even after a search, which used the widget's own facing: the facing passed in
    // may lie in another quarter, and without a search nothing has been snapped yet.
    if (const UnitFootprint* const footprint = LivingFootprintOf(widget)) {
        footprint->SnapPoint(p.x, p.y,
                             FootprintQuarterOfFacing(facing != nullptr ? *facing : FacingOf(widget)));
    }
    // The flag is inverted: moveOption 0 passes 1, every other value passes 0.
    position->MoveTo(p, moveOption == 0 ? 1 : 0);
    x = p.x;
    y = p.y;
}

void PlaceWidgetAtPoint(Widget& widget, Real& x, Real& y, const bool useBodySearch, const std::int32_t level,
                        CellFilterFunction test, void* testContext) {
    MoveWidgetTo(widget, x, y, true, useBodySearch, level, test, testContext, 0, nullptr);
}

void PlaceWidgetFootprint(Unit& unit, const bool alive) {
    const UnitFootprint* const footprint = GetWidgetFootprint(unit, alive);
    // An existing blocker means the cells are already stamped; without this test a second call
    // would stamp them again.
    if (footprint == nullptr || unit.footprintBlocker != nullptr) return;
    const std::int32_t quarter = FootprintQuarterOfFacing(unit.facing);
    const Vector2 p = SnappedPoint(unit, *footprint, quarter);
    std::vector<std::uint8_t> layers;
    // With HasCellFlags the blocker gets a single entry, the first flag byte: four cells of 0x0A
    // give {0x0A}. Otherwise it gets three entries, 0x02, 0x10 and 0x08.
    if (footprint->HasCellFlags()) {
        layers.push_back(footprint->FirstFlagByte());
    } else {
        layers.assign(std::begin(kDefaultLayerFlags), std::end(kDefaultLayerFlags));
    }
    // The blocker has to exist before the walk, which hands it to the stamping callback.
    unit.footprintBlocker = std::make_unique<FootprintBlocker>(p, std::move(layers));
    WalkCells(*footprint, p, quarter, true, unit.footprintBlocker.get());
    const GridRect rect = footprint->GetRect(p, quarter);
    unit.footprintBlocker->SetRect(rect);
    RefreshIfHooked(rect);
}

void LiftWidgetFootprint(Unit& unit, const bool alive) {
    // Comes before the footprint test, so the blocker goes even when the state asked for has no
    // footprint. The alive flag only chooses which rectangle is refreshed.
    unit.footprintBlocker.reset();
    const UnitFootprint* const footprint = GetWidgetFootprint(unit, alive);
    if (footprint == nullptr) return;
    const std::int32_t quarter = FootprintQuarterOfFacing(unit.facing);
    RefreshIfHooked(footprint->GetRect(SnappedPoint(unit, *footprint, quarter), quarter));
}

// Keeps the blocker, so that StampWidgetFootprintCells can lay the same cells again later.
void ClearWidgetFootprintCells(Unit& unit) {
    const UnitFootprint* const footprint = GetWidgetFootprint(unit, true);
    if (unit.footprintBlocker == nullptr || footprint == nullptr) return;
    const std::int32_t quarter = FootprintQuarterOfFacing(unit.facing);
    const Vector2 p = SnappedPoint(unit, *footprint, quarter);
    WalkCells(*footprint, p, quarter, false, unit.footprintBlocker.get());
    RefreshIfHooked(footprint->GetRect(p, quarter));
}

void StampWidgetFootprintCells(Unit& unit) {
    // Asks the type directly, without the structure test. The blocker check beside it stands in
    // for that, as PlaceWidgetFootprint gives blockers to structures only.
    const UnitFootprint* const footprint = GetLivingFootprint(unit.typeRecord);
    if (unit.footprintBlocker == nullptr || footprint == nullptr) return;
    const std::int32_t quarter = FootprintQuarterOfFacing(unit.facing);
    const Vector2 p = SnappedPoint(unit, *footprint, quarter);
    WalkCells(*footprint, p, quarter, true, unit.footprintBlocker.get());
    const GridRect rect = footprint->GetRect(p, quarter);
    // The unit is passed along so that it is not ordered off its own ground. PlaceWidgetFootprint
    // has no such step.
    PushUnitsOutOfRect(&unit, rect);
    RefreshIfHooked(rect);
}

// Body and blocker are lifted and put back together; a unit without a blocker lifts its body
// alone. The dead flag stops both directions.
void SetWidgetOccupancyLifted(Unit& unit, const bool on) {
    if (IsUnitDead(unit)) return;
    unit.GetPositionRef()->AdjustLiftCount(on ? 1 : 0);
    if (unit.footprintBlocker != nullptr) unit.footprintBlocker->SetOccupancyLifted(on);
}

std::vector<platform::objects::RefPtr<Unit>> CollectUnitsOnWidgetFootprint(const Unit& unit) {
    std::vector<platform::objects::RefPtr<Unit>> found;
    // Needs neither a blocker nor the structure flag, so the ground can be checked before anything
    // is stamped.
    const UnitFootprint* const footprint = GetLivingFootprint(unit.typeRecord);
    if (footprint == nullptr) return found;
    const std::int32_t quarter = FootprintQuarterOfFacing(unit.facing);
    for (platform::objects::RefPtr<Unit>& other :
         UnitsOnRect(footprint->GetRect(SnappedPoint(unit, *footprint, quarter), quarter), false)) {
        // The unit stands on its own footprint and would otherwise always count as blocking
        // itself.
        if (other.Get() != &unit) found.push_back(std::move(other));
    }
    return found;
}

bool IsWidgetFootprintBlocked(const Unit& unit) {
    // Goes through the full list, so both functions share one rule for what stands on the
    // footprint.
    return !CollectUnitsOnWidgetFootprint(unit).empty();
}

}  // namespace tessera
