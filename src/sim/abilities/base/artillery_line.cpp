/*
 * Turns the line of a landed shell into an ordered series of strikes. StrikeArtilleryLine fills a
 * LineSearch and runs one circular search that covers the whole way; the callbacks pass each unit
 * or widget found to Consider, which keeps those within reach. The kept entries are sorted by
 * distance along the line, then resolved and struck one at a time. The hit is worn down on a copy,
 * so the caller's own stays as it was.
 */
#include "sim/abilities/base/artillery_line.h"

#include <algorithm>
#include <vector>

#include "base/real_math.h"
#include "object/handle_table.h"
#include "object/moving_point_ref.h"
#include "sim/abilities/base/attack_ability.h"
#include "sim/units/combat/area_damage.h"
#include "sim/units/combat/damage_info.h"
#include "sim/units/core/unit.h"
#include "sim/units/search/search_options.h"
#include "sim/units/search/target_classification.h"
#include "sim/units/search/unit_search.h"
#include "sim/units/search/widget_search.h"

namespace tessera {

namespace {

constexpr Real kNothing = 0.001f;

bool IsNothing(const Real value) {
    return RealAbs(value) < kNothing;
}

// A widget on the way, and how far along the line the head reaches it.
struct Passed {
    Real along = 0;
    ObjectHandle handle;
};

// The pair dx, dy is the cosine and sine of the line's angle, a vector of length 1, so a dot
// product with it is a distance along the line.
struct LineSearch {
    Real x = 0;
    Real y = 0;
    Real dx = 0;
    Real dy = 0;
    Real distance = 0;
    Real radius = 0;
    std::vector<Passed> passed;
};

void Consider(LineSearch& search, Widget& widget) {
    if (widget.IsDead()) return;
    const MovingPointRef* const place = WidgetPlace(widget);
    if (place == nullptr) return;
    const Vector3 at = place->GetPosition();
    const Real ox = at.x - search.x;
    const Real oy = at.y - search.y;
    const Real along = ox * search.dx + oy * search.dy;
    // Both radii count: with a line radius of 40 and a body radius of 8, a widget is reached up to
    // 48 from the way.
    const Real reach = search.radius + place->GetRadius();
    if (along < -reach || along > search.distance + reach) return;
    // The nearest point of the way lies between its two ends, so a widget behind the start or past
    // the end is measured to that end.
    const Real clamped = std::clamp(along, kRealZero, search.distance);
    const Real ax = ox - search.dx * clamped;
    const Real ay = oy - search.dy * clamped;
    if (ax * ax + ay * ay > reach * reach) return;
    search.passed.push_back({clamped, widget.Handle()});
}

std::int32_t CollectWidget(Widget& widget, void* context) {
    Consider(*static_cast<LineSearch*>(context), widget);
    return 1;
}

std::int32_t CollectUnit(Unit& unit, void* context) {
    Consider(*static_cast<LineSearch*>(context), unit);
    return 1;
}

}  // namespace

Real ArtilleryLineAngle(const GroundPoint from, const GroundPoint to, const Real facing) {
    const Real dx = to.x - from.x;
    const Real dy = to.y - from.y;
    // Compared as squares; a shot of exactly 20 still follows its own direction, and the arc
    // tangent is not asked about two zeros.
    if (dx * dx + dy * dy < kShortestLineAim * kShortestLineAim) return facing;
    return RealAtan2(dy, dx);
}

void StrikeArtilleryLine(const Real x, const Real y, const ArtilleryLine& line, const DamageInfo& hit,
                         const std::uint32_t targets, Unit* const source, const std::int32_t player,
                         const Widget* const excluded, const LineStrike strike) {
    if (IsNothing(line.distance) || IsNothing(line.radius) || strike == nullptr) return;
    LineSearch search;
    search.x = x;
    search.y = y;
    search.dx = RealCos(line.angle);
    search.dy = RealSin(line.angle);
    search.distance = line.distance;
    search.radius = line.radius;
    // Everything the way can reach lies within this of its middle (widgets' own radii aside).
    const Real half = 0.5f * line.distance;
    const Real mx = x + search.dx * half;
    const Real my = y + search.dy * half;
    const bool widgets = (targets & kAreaDamageWidgetTargets) != 0;
    // One circle about the middle of the way: a line of 400 with radius 40 running east from x =
    // 500 is searched around x = 700 within 240.
    const SearchWord options[] = {
        widgets ? SearchWord{kWidgetTouchingPoint} : SearchWord{kSearchTouchingPoint},
        SearchReal(half + line.radius),
        SearchReal(mx),
        SearchReal(my),
        widgets ? SearchWord{kWidgetEndOfOptions} : SearchWord{kSearchEndOfOptions},
    };
    if (widgets) {
        FindWidgets(&CollectWidget, &search, options);
    } else {
        FindUnits(&CollectUnit, &search, options);
    }
    // The head reaches them nearest first; of two at one place the search's order stands.
    std::stable_sort(search.passed.begin(), search.passed.end(),
                     [](const Passed& a, const Passed& b) { return a.along < b.along; });
    DamageInfo carried = hit;
    for (const Passed& passed : search.passed) {
        auto* const widget = dynamic_cast<Widget*>(ResolveHandle(passed.handle));
        // An earlier strike may have taken it out of the world.
        if (widget == nullptr || widget->IsDead()) continue;
        // The loss comes before the checks for exclusion and allowed targets, so a widget that is
        // not struck wears the hit down too: 100 with a falloff of 0.5 is 50, 25, then 12.5 at the
        // third widget.
        if (!IsNothing(line.falloff)) {
            carried.amount *= 1.0f - line.falloff;
            carried.extraAmount *= 1.0f - line.falloff;
        }
        if (IsNothing(carried.amount)) return;
        if (widget == excluded || CheckTargetAllowed(*widget, targets, source, player) != 0) continue;
        strike(*widget, carried);
    }
}

}  // namespace tessera
