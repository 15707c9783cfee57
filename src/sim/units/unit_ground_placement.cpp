/*
 * Works out the height at which a unit stands and keeps its world position up to date.
 * GetUnitWorldPosition asks GetUnitHeightAt for a new z when the unit has moved or a refresh is
 * wanted. The height starts from one ground query or a pattern of samples, then takes in the
 * flying height and, where it applies, the surface grid or the water. The unit itself holds the
 * state between calls: heightCache for the last sampled height, groundPoint for the last position
 * and a status bit for standing on a platform.
 */
#include "sim/units/unit_ground_placement.h"

#include <algorithm>

#include "base/real_math.h"
#include "objectdata/type_ui_records.h"
#include "sim/units/unit.h"
#include "sim/units/unit_flying_height.h"
#include "sim/units/unit_initialisation.h"
#include "sim/units/unit_type_cache.h"
#include "world/world_facade.h"

namespace tessera {
namespace {

// A sample radius this near 0 means the default one.
constexpr Real kRadiusTolerance = 0.01f;
constexpr Real kDefaultSampleRadius = 50.0f;
// The sample pattern's angles from the facing.
constexpr Real kSampleAngleB = kRealPi;
constexpr Real kSampleAngleC = 2.0943951f;  // a third of a turn
constexpr Real kSampleAngleD = kRealPi / 2.0f;
// Nearer than this to the last sampled point counts as the same point.
constexpr Real kPositionTolerance = 0.01f;
constexpr std::int32_t kMoveMayStandOnWater = 8;
// These are selectors for the first argument of GetGroundHeight. GetUnitHeightAt also passes on
// one chosen by its caller, such as the -1 from GetUnitWorldPosition.
constexpr int kGroundWithPlatforms = 0;
constexpr int kGroundWithoutSurface = -2;
constexpr int kSurfaceGrid = -3;

struct SamplePattern {
    int count = 1;
    Real angles[4] = {};
    Real radius = 0;  // 0: the one point is the centre
};

// Chooses the sample points from the type's UI record. A missing record, or a count other than 2,
// 3 or 4, gives the centre alone. With facing 0, radius 50 and a count of 4, the points lie 50
// ahead, behind, left and right of the centre.
SamplePattern PatternOf(const Unit& unit) {
    const auto type = static_cast<TypeCode>(unit.typeRecord);
    const TypeUIRecord* const ui = GetTypeUIRecord(type);
    Real radius = GetUnitTypeLightSampleRadius(type);
    if (RealAbs(radius) < kRadiusTolerance) radius = kDefaultSampleRadius;
    const Real f = unit.facing;
    SamplePattern p;
    switch (ui != nullptr ? RealToInt32(ui->float4) : 1) {
        case 2:
            p = {2, {f, f + kSampleAngleB}, radius};
            break;
        case 3:
            p = {3, {f + kSampleAngleB, f + kSampleAngleC, f - kSampleAngleC}, radius};
            break;
        case 4:
            p = {4, {f, f + kSampleAngleB, f + kSampleAngleD, f - kSampleAngleD}, radius};
            break;
        default:
            p = {1, {f}, kRealZero};
            break;
    }
    return p;
}

// Calls visit once per sample point. With a single point the radius is 0, so the sine and cosine
// drop out and (x, y) itself is visited.
template <typename Visit>
void ForEachSample(const Unit& unit, const Real x, const Real y, Visit visit) {
    const SamplePattern p = PatternOf(unit);
    for (int i = 0; i < p.count; ++i)
        visit(x + p.radius * RealCos(p.angles[i]), y + p.radius * RealSin(p.angles[i]));
}

bool IsStructure(const Unit& unit) {
    return IsUnitInPlay(unit, true);
}

bool HeightIsChanging(const Unit& unit) {
    // A reference that is set may still resolve to nothing; only one that resolves counts.
    return unit.refE && unit.refE->Resolve() != nullptr;
}

}  // namespace

Real SampleGroundHeightAverage(const Unit& unit, const Real x, const Real y, std::int32_t* onPlatform) {
    Real sum = kRealZero;
    int count = 0;
    ForEachSample(unit, x, y, [&](const Real sx, const Real sy) {
        std::int32_t flag = 0;
        sum = sum + GetGroundHeight(kGroundWithPlatforms, &flag, sx, sy, 1);
        // The flags are ORed together, so one sample on a platform is enough, and bits the caller
        // had already set remain.
        if (onPlatform != nullptr) *onPlatform |= flag;
        ++count;
    });
    return count > 1 ? sum / static_cast<Real>(count) : sum;
}

Real SampleGroundHeightMax(const Unit& unit, const Real x, const Real y) {
    // Starting from 0 instead would hide ground that lies below zero.
    Real highest = kRealLowest;
    ForEachSample(unit, x, y, [&](const Real sx, const Real sy) {
        highest = std::max(highest, GetGroundHeight(kGroundWithoutSurface, nullptr, sx, sy, 0));
    });
    return highest;
}

Real GetUnitHeightAt(Unit& unit, const Real x, const Real y, std::int32_t* onPlatform, const int selector,
                     const bool fresh) {
    // Set first because the early returns below would otherwise leave the caller's value
    // untouched.
    if (onPlatform != nullptr) *onPlatform = static_cast<std::int32_t>(unit.statusWord & kStatusOnPlatform);
    const bool sampled = (unit.statusWord & kStatusSampleGround) != 0;
    // This path returns before the flying height, the water and the cache, and ignores both
    // selector and fresh.
    if (sampled && IsStructure(unit)) return SampleGroundHeightMax(unit, x, y);
    Real base = kRealZero;
    if (!sampled) {
        base = GetGroundHeight(selector, onPlatform, x, y, 1);
    } else if (!fresh && RealAbs(x - unit.heightCache[0]) < kPositionTolerance &&
               RealAbs(y - unit.heightCache[1]) < kPositionTolerance && !HeightIsChanging(unit)) {
        // The cached value already includes the flying height, so it may only be reused while that
        // height is not changing.
        return unit.heightCache[2];
    } else {
        base = SampleGroundHeightAverage(unit, x, y, onPlatform);
    }
    const Real e = GetUnitFlyHeight(unit);
    Real result = e + base;
    const Real upper = unit.rangedValue.Maximum();
    if ((unit.unitFlags & kUnitFlagAir) != 0 && static_cast<std::int32_t>(unit.unitWord11) <= 0) {
        // The flyer follows the surface the more, the lower it flies; one with no height to fly
        // at stays on the ground rather than dividing by zero.
        if (upper > 0.0f) {
            const Real h = GetGroundHeight(kSurfaceGrid, nullptr, x, y, 0);
            // The pull towards the surface grid grows with e / upper. With base 50, h 150, upper
            // 200 and e 100 the result is 100 + 50 + 100 * 0.5 = 200; at e = 0 it is just the
            // base.
            result = e + (base + e * ((h - base) / upper));
        }
    } else if ((unit.movementType & kMoveMayStandOnWater) != 0) {
        float water = 0;
        // Water only ever raises the base: base 10 with water at 30 gives 30, with water at 5 it
        // stays 10.
        if (WorldGetWaterHeight(Vector3{x, y, base}, water) != 0) result = e + std::max(base, water);
    }
    // Stored after all adjustments, so a later cache hit returns the same total as the full
    // calculation.
    if (sampled) unit.heightCache = {x, y, result};
    return result;
}

Vector3 GetUnitWorldPosition(Unit& unit, const bool refresh) {
    const Vector3 at = unit.GetPositionRef()->GetPosition();
    const bool moved = RealAbs(unit.groundPoint[0] - at.x) >= kPositionTolerance ||
                       RealAbs(unit.groundPoint[1] - at.y) >= kPositionTolerance;
    Real z = unit.groundPoint[2];
    if (refresh || moved) {
        std::int32_t onPlatform = 0;
        // Since fresh is false, even a requested refresh can be answered from heightCache when the
        // unit stands at its last sampled point.
        z = GetUnitHeightAt(unit, at.x, at.y, &onPlatform, -1, false);
        if (onPlatform != 0) {
            // GetUnitHeightAt reads this bit back as its starting platform answer on the next
            // call.
            unit.statusWord |= kStatusOnPlatform;
        } else {
            unit.statusWord &= ~kStatusOnPlatform;
        }
    }
    unit.groundPoint = {at.x, at.y, z};
    return Vector3{at.x, at.y, z};
}

}  // namespace tessera
