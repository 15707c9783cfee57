/*
 * Deals with units that share ground with a widget: finds those on a rectangle, orders them off
 * it, and clears what a widget leaves when it goes. Searches gather handles first, sort them, and
 * resolve each one only when its turn comes, so the work done for one unit cannot disturb the walk
 * over the rest. Rectangles are filled in the order y0, x0, y1, x1, with y before x.
 */
#include "sim/units/widgets/widget_placement.h"

#include <algorithm>

#include "base/real_math.h"
#include "base/shared_constants.h"
#include "game/game_random.h"
#include "object/handle_table.h"
#include "object/moving_point_ref.h"
#include "object/spatial_query.h"
#include "object/type_registry.h"
#include "sim/units/abilities/ability_list.h"
#include "sim/units/core/unit.h"
#include "sim/units/orders/order_creation.h"
#include "sim/units/orders/order_queue.h"
#include "sim/units/search/target_classification.h"
#include "sim/units/widgets/widget_placement_steps.h"

namespace tessera {

namespace {

constexpr Real kQuarterTolerance = 0.001f;
constexpr Real kJitter = 128.0f;
// How far beyond a footprint's rectangle a unit's ground is looked for.
constexpr Real kOverlapMargin = 128.0f * 8;
constexpr OrderId kMoveOrder = 0xD0012;
constexpr std::uint32_t kMoveTypeFlying = 0x2;
constexpr std::uint32_t kUnitFlagAirborne = 0x20000000;
constexpr std::uint32_t kUnitFlagComputer = 0x4;

bool Near(const Real a, const Real b) {
    return RealAbs(a - b) <= kQuarterTolerance;
}

int GatherHandle(Agent* agent, void* data) {
    static_cast<std::vector<ObjectHandle>*>(data)->push_back(agent->Handle());
    return 1;
}

// The units in the rectangle in handle order, so that whatever draws per unit draws in the same
// order on every machine, whatever cells the units stand in.
std::vector<ObjectHandle> UnitHandlesIn(const GridRect& rect) {
    std::vector<ObjectHandle> handles;
    ForEachAgentInRect(rect, &GatherHandle, &handles, 1, 0, kUnitCode, 0);
    std::sort(handles.begin(), handles.end());
    return handles;
}

// Answers null for a handle that no longer resolves or that names something other than a unit, so
// callers must check.
Unit* ResolveUnit(const ObjectHandle handle) {
    Agent* const agent = ResolveHandle(handle);
    return agent != nullptr && IsA(agent->GetTypeCode(), kUnitCode) ? static_cast<Unit*>(agent) : nullptr;
}

// All three must hold: a flying movement type, the airborne flag and no height lock. A flyer with
// a lock count of 1 is treated as standing on the ground.
bool IsInTheAir(const Unit& unit) {
    return (static_cast<std::uint32_t>(unit.movementType) & kMoveTypeFlying) != 0 &&
           (unit.unitFlags & kUnitFlagAirborne) != 0 && unit.heightLockCount <= 0;
}

}  // namespace

// Quarter 3 is reached by elimination: 3/2 pi and -1/2 pi both give it, as does whatever else
// matches none of the first three. The facing is not wrapped first.
std::int32_t FootprintQuarterOfFacing(const Real facing) {
    if (Near(facing, kRealZero)) return 0;
    if (Near(facing, kHalfPi)) return 1;
    if (Near(facing, kRealPi)) return 2;
    return 3;
}

// Makes exactly one draw from the stream; the returned reference is out itself.
Real& RandomRealScaled(Real& out, const Real& range, const std::uint32_t stream) {
    out = range * RandomFloatInRange(stream);
    return out;
}

// Leaves by the nearest edge, plus clearance and jitter, while the other coordinate only gets its
// jitter. With a rectangle of 0 to 100 both ways, the point (90, 50), clearance 32 and jitter (10,
// 5), the right edge is 10 away and the result is (142, 55). Equal distances favour y over x and
// the upper edge over the lower, so the exact centre leaves past y1.
Vector2 PushOutPoint(const Vector2& at, const GridRect& rect, const Real clearance, const Real jx,
                     const Real jy) {
    const Real toMinX = RealAbs(at.x - rect.x0);
    const Real toMaxX = RealAbs(at.x - rect.x1);
    const Real toMinY = RealAbs(at.y - rect.y0);
    const Real toMaxY = RealAbs(at.y - rect.y1);
    const Real dx = std::min(toMinX, toMaxX);
    const Real dy = std::min(toMinY, toMaxY);
    if (dx < dy) {
        const Real x = toMaxX <= toMinX ? rect.x1 + clearance + jx : rect.x0 - clearance - jx;
        return {x, at.y + jy};
    }
    const Real y = toMaxY <= toMinY ? rect.y1 + clearance + jy : rect.y0 - clearance - jy;
    return {at.x + jx, y};
}

void PushUnitsOutOfRect(const Widget* const widget, const GridRect& rect, const std::uint32_t stream) {
    for (const ObjectHandle handle : UnitHandlesIn(rect)) {
        Unit* const unit = ResolveUnit(handle);
        if (unit == nullptr || unit == widget || IsInTheAir(*unit)) continue;
        Real u1 = kRealZero;
        Real u2 = kRealZero;
        // Two draws per unit, x before y, made ahead of the flag and order checks below. Moving
        // them past those checks, or swapping them, would shift the values that later draws from
        // this stream receive.
        RandomRealScaled(u1, 1.0f, stream);
        RandomRealScaled(u2, 1.0f, stream);
        const Real jx = kJitter * (kRealZero + u1);
        const Real jy = kJitter * (kRealZero + u2);
        const Vector3 at = unit->GetPositionRef()->GetPosition();
        // Twice the unit's radius, so large units are sent further from the edge.
        const Real clearance = 2 * unit->GetPositionRef()->GetRadius();
        const Vector2 target = PushOutPoint({at.x, at.y}, rect, clearance, jx, jy);
        if ((unit->unitFlags & kUnitFlagComputer) != 0) continue;
        const std::int32_t owner = unit->OwnerPlayerIndex();
        // Anything but 0 means the order is not given, and the unit stays where it is.
        if (CheckPointOrder(*unit, kMoveOrder, owner, target.x, target.y) != 0) continue;
        OrderTargetArgs args;
        args.x = target.x;
        args.y = target.y;
        if (TargetOrder* const order = CreateTargetOrder(kMoveOrder, owner, args)) {
            QueueUnitOrder(*unit, order, false, true);
        }
    }
}

// The shared area must have some width and height: x ranges 0 to 64 and 64 to 128 only touch, give
// 64 < 64, and do not overlap.
bool RectsOverlap(const GridRect& a, const GridRect& b) {
    const Real minY = std::max(a.y0, b.y0);
    const Real minX = std::max(a.x0, b.x0);
    const Real maxY = std::min(a.y1, b.y1);
    const Real maxX = std::min(a.x1, b.x1);
    return minY < maxY && minX < maxX;
}

// Searches a rectangle 1024 wider on each side, then tests each unit's own bounds against the real
// one, so a unit centred outside but reaching in is found. The result holds references, in handle
// order; with stopAtFirst it has at most one entry.
std::vector<platform::objects::RefPtr<Unit>> UnitsOnRect(const GridRect& rect, const bool stopAtFirst) {
    const GridRect around{rect.y0 - kOverlapMargin, rect.x0 - kOverlapMargin, rect.y1 + kOverlapMargin,
                          rect.x1 + kOverlapMargin};
    std::vector<platform::objects::RefPtr<Unit>> found;
    for (const ObjectHandle handle : UnitHandlesIn(around)) {
        Unit* const unit = ResolveUnit(handle);
        if (unit == nullptr || (WidgetTargetTypeBits(*unit) & kGroundTakingKinds) == 0) continue;
        Real bounds[4] = {};
        unit->GetPositionRef()->GetBounds(bounds);
        if (!RectsOverlap({bounds[0], bounds[1], bounds[2], bounds[3]}, rect)) continue;
        found.emplace_back(unit);
        if (stopAtFirst) break;
    }
    return found;
}

void WidgetCleanup(Widget& widget) {
    WidgetPlacementSteps& steps = GetWidgetPlacementSteps();
    // The state is queried while the arguments are built, so the answer is the one from before the
    // update.
    steps.StateUpdate(widget, 0, steps.StateQuery(widget) == 0);
    if (IsA(widget.GetTypeCode(), kUnitCode)) {
        Unit& unit = static_cast<Unit&>(widget);
        if (unit.raisedSurfaceEntry != -1) {
            steps.RemoveRaisedSurface(unit, unit.raisedSurfaceEntry);
            // -1 stands for no entry; setting it keeps a second cleanup from removing the same
            // surface again.
            unit.raisedSurfaceEntry = -1;
        }
    }
    widget.ReleaseModel();
}

}  // namespace tessera
