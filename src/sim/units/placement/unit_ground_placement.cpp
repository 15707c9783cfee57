/*
 * Works out how high a unit stands and how it leans on the ground, and connects the results to its
 * model. The simulation goes through GetUnitWorldPosition, which reads the ground without the
 * local player's deformations and stores point, axes and platform bit in the unit for
 * GetUnitCachedPosition to answer from. Drawing goes through the view functions, which take a
 * const unit, read the visible ground and store nothing in it. Both share ComputeHeightAt and
 * ComputeUnitOrientation, so a change there reaches both. BindUnitModel either binds the view
 * getters to a moving unit or places an immobile one once.
 */
#include "sim/units/placement/unit_ground_placement.h"

#include <algorithm>

#include "base/real_math.h"
#include "base/shared_constants.h"
#include "object/classes/visible_model.h"
#include "object/handle_table.h"
#include "objectdata/type_ui_records.h"
#include "sim/units/combat/unit_death.h"
#include "sim/units/core/unit.h"
#include "sim/units/core/unit_queries.h"
#include "sim/units/lifecycle/unit_init_data.h"
#include "sim/units/lifecycle/unit_initialisation.h"
#include "sim/units/placement/unit_flying_height.h"
#include "sim/units/types/unit_type_cache.h"
#include "sim/units/visuals/unit_view_port.h"
#include "sim/units/visuals/unit_visuals.h"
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
// What a unit laid on the ground grid adds to x and y of its offset point.
constexpr Real kBuildingOffset = -16.0f;
constexpr std::int32_t kMoveMayStandOnWater = 8;
constexpr int kGroundWithPlatforms = 0;
// The ground without the surface layer and without the deformations the local player sees: what
// every participant's simulation reads alike.
constexpr int kGroundWithoutDeformations = -2;
// The selector that asks the cached position for its kept height.
constexpr int kCachedHeightSelector = -1;
// The ground as the local player sees it, with the deformations in sight: for drawing only.
constexpr int kVisibleGround = -1;
constexpr int kSurfaceGrid = -3;

// A unit faster than this walks, and so does one that turns faster than the turn threshold.
constexpr Real kWalkSpeedThreshold = 1.0f;
constexpr Real kTurnThreshold = 0.05f;
constexpr std::int32_t kWalkKind = 5;
constexpr std::int32_t kStandKind = 4;
constexpr std::int32_t kWalkFlags = 0x40;
// Worn while a two-speed unit's speed is nearer its second animation speed.
constexpr std::uint32_t kFastWalkTag = 17;

Real UnitSpeed(const Unit& unit) {
    return unit.GetPositionRef()->GetCurrentSpeed();
}

bool NearerToSecondSpeed(const Unit& unit, const Real speed) {
    // A tie goes to the first speed: with speeds 100 and 300, a unit at 200 is not nearer to the
    // second, one at 220 is (80 against 120).
    return RealAbs(speed - unit.animSpeedB) < RealAbs(speed - unit.animSpeedA);
}

bool Walks(const Unit& unit) {
    // A unit that turns on the spot counts as walking too, whichever way it turns.
    return UnitSpeed(unit) > kWalkSpeedThreshold ||
           RealAbs(unit.GetPositionRef()->GetTurnSpeed()) > kTurnThreshold;
}

void PlayWalk(Unit& unit) {
    unit.AnimationKindFirst(kWalkKind, kWalkFlags, 1);
    OnUnitStateHookA(unit, 0);
}

void PlayStand(Unit& unit) {
    unit.AnimationKindFirst(kStandKind, 0, 1);
    OnUnitStateHookB(unit, 0);
}

float TimeScaleFor(const Unit& unit, const std::int32_t kind, const float modelSpeed, const Real reference) {
    const Real speed = UnitSpeed(unit);
    // A unit that walks only because it turns has almost no speed, so its animation runs at the
    // normal rate instead of nearly freezing.
    if (kind != kWalkKind || speed < kWalkSpeedThreshold) return 1.0f;
    if (reference == kUnsetReal) return 1.0f;
    // The scale is 1 when the unit moves at exactly the speed the animation stands for. With speed
    // 300, model speed 1.25 and reference 200 it is 300 / 250 = 1.2.
    const Real divisor = modelSpeed * reference;
    // A model or a type without a movement speed has nothing to scale by.
    return divisor != kRealZero ? speed / divisor : 1.0f;
}

struct SamplePattern {
    int count = 1;
    Real angles[4] = {};
    Real radius = 0;  // 0: the one point is the centre
};

// Picks the points around the unit where its ground is read, turned with its facing. With facing
// 0, radius 50 and four points they lie 50 units ahead, behind, left and right of the centre.
SamplePattern PatternOf(const Unit& unit) {
    const auto type = static_cast<TypeCode>(unit.typeRecord);
    const TypeUIRecord* const ui = GetTypeUIRecord(type);
    Real radius = GetUnitTypeLightSampleRadius(type);
    if (RealAbs(radius) < kRadiusTolerance) radius = kDefaultSampleRadius;
    const Real f = unit.facing;
    SamplePattern p;
    // A type without a record, or with any number other than 2, 3 or 4, gets one point. Its radius
    // is set to 0 so that the point is the centre and not 50 units ahead.
    switch (ui != nullptr ? RealToInt32(ui->elevationPoints) : 1) {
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
    // A ramp reference that no longer resolves counts as no ramp.
    return unit.heightRampRef && unit.heightRampRef->Resolve() != nullptr;
}

// Angles within this of 0 count as none.
constexpr Real kAngleTolerance = 0.0001f;

Vector3 Cross(const Vector3& a, const Vector3& b) {
    return Vector3{a.y * b.z - a.z * b.y, a.z * b.x - a.x * b.z, a.x * b.y - a.y * b.x};
}

Vector3 Normalized(const Vector3& v) {
    const Real length = RealSqrt(v.x * v.x + v.y * v.y + v.z * v.z);
    // A zero vector comes back unchanged, which avoids a division by zero.
    return length > 0.0f ? Vector3{v.x / length, v.y / length, v.z / length} : v;
}

// The angle of the vector above the horizontal.
Real Elevation(const Vector3& v) {
    return RealAtan2(v.z, RealSqrt(v.x * v.x + v.y * v.y));
}

Real Clamp(const Real v, const Real limit) {
    // Expects a limit of 0 or more; a limit of 0 flattens every angle to 0.
    return v > limit ? limit : (v < -limit ? -limit : v);
}

// Facing f, then leaning forward by pitch and sideways by roll.
UnitOrientation Rotation(const Real f, const Real pitch, const Real roll) {
    const Real cf = RealCos(f), sf = RealSin(f);
    const Real cp = RealCos(pitch), sp = RealSin(pitch);
    const Real cr = RealCos(roll), sr = RealSin(roll);
    // A positive pitch raises the front and a positive roll raises the left side. Forward and left
    // are unit vectors at right angles, so their cross product needs no normalising. The nine
    // numbers are the rows forward, left and up, the order GetUnitWorldPosition copies them in.
    const Vector3 forward{cf * cp, sf * cp, sp};
    const Vector3 left{-sr * sp * cf - cr * sf, -sr * sp * sf + cr * cf, sr * cp};
    const Vector3 up = Cross(forward, left);
    return {forward.x, forward.y, forward.z, left.x, left.y, left.z, up.x, up.y, up.z};
}

}  // namespace

Real SampleGroundHeightAverage(const Unit& unit, const Real x, const Real y, std::int32_t* onPlatform) {
    Real sum = kRealZero;
    int count = 0;
    ForEachSample(unit, x, y, [&](const Real sx, const Real sy) {
        std::int32_t flag = 0;
        sum = sum + GetGroundHeight(kGroundWithPlatforms, &flag, sx, sy, 1);
        // One point on a platform is enough to set the flag. It is only added to, never cleared,
        // so the caller chooses the starting value.
        if (onPlatform != nullptr) *onPlatform |= flag;
        ++count;
    });
    // Three points at 10, 20 and 60 give 30, where SampleGroundHeightMax would give 60 for the
    // same heights.
    return count > 1 ? sum / static_cast<Real>(count) : sum;
}

Real SampleGroundHeightMax(const Unit& unit, const Real x, const Real y) {
    // The pattern has at least one point, so this starting value does not survive the loop.
    Real highest = kRealLowest;
    ForEachSample(unit, x, y, [&](const Real sx, const Real sy) {
        highest = std::max(highest, GetGroundHeight(kGroundWithoutDeformations, nullptr, sx, sy, 0));
    });
    return highest;
}

namespace {

struct HeightAnswer {
    Real height;
    // The ground was sampled anew: the answer is the unit's next cached height.
    bool sampledAfresh;
};

// Finds the height without changing the unit, so that drawing can use it too; whether to keep the
// answer is left to the caller through sampledAfresh. A unit with the sample status reads several
// points or its cache, any other reads the one point through the selector. The fly height is then
// added, and flyers and units that may stand on water get their own correction.
HeightAnswer ComputeHeightAt(const Unit& unit, const Real x, const Real y, std::int32_t* onPlatform,
                             const int selector, const bool fresh) {
    // The last known platform state is the starting answer, because the structure and cache
    // returns below leave without reading a platform flag.
    if (onPlatform != nullptr) *onPlatform = static_cast<std::int32_t>(unit.statusWord & kStatusOnPlatform);
    const bool sampled = (unit.statusWord & kStatusSampleGround) != 0;
    // A structure stands on its highest sampled point. It gets neither fly height nor water
    // correction, and its height is not offered to the cache.
    if (sampled && IsStructure(unit)) return {SampleGroundHeightMax(unit, x, y), false};
    Real base = kRealZero;
    if (!sampled) {
        base = GetGroundHeight(selector, onPlatform, x, y, 1);
    } else if (!fresh && RealAbs(x - unit.heightCache[0]) < kPositionTolerance &&
               RealAbs(y - unit.heightCache[1]) < kPositionTolerance && !HeightIsChanging(unit)) {
        // The cached height already contains the fly height and corrections, so it is returned as
        // it is. That is also why a running height ramp must bypass it: the fly height may change
        // while x and y stay the same.
        return {unit.heightCache[2], false};
    } else {
        base = SampleGroundHeightAverage(unit, x, y, onPlatform);
    }
    const Real e = GetUnitFlyHeight(unit);
    Real result = e + base;
    const Real upper = unit.flyHeightMember.Maximum();
    // A flyer whose height is locked skips this branch and is handled like a ground unit, water
    // check included.
    if ((unit.unitFlags & kUnitFlagAir) != 0 && unit.heightLockCount <= 0) {
        // The flyer follows the surface the more, the lower it flies; one with no height to fly
        // at stays on the ground rather than dividing by zero.
        if (upper > 0.0f) {
            const Real h = GetGroundHeight(kSurfaceGrid, nullptr, x, y, 0);
            // The fly height weighs the surface grid against the base: at 0 the result is the
            // base, at the maximum it is the surface plus the fly height. With base 100, surface
            // 180, fly height 50 and maximum 200 it is 50 + 100 + 50 * 80 / 200 = 170.
            result = e + (base + e * ((h - base) / upper));
        }
    } else if ((unit.movementType & kMoveMayStandOnWater) != 0) {
        float water = 0;
        // The higher of ground and water carries the unit: ground 20, water 35 and fly height 5
        // give 40. When the water query answers 0 the ground result stands.
        if (WorldGetWaterHeight(Vector3{x, y, base}, water) != 0) result = e + std::max(base, water);
    }
    return {result, sampled};
}

}  // namespace

Real GetUnitHeightAt(Unit& unit, const Real x, const Real y, std::int32_t* onPlatform, const int selector,
                     const bool fresh) {
    const HeightAnswer answer = ComputeHeightAt(unit, x, y, onPlatform, selector, fresh);
    // Key and height are stored together, since the cache is valid only for the spot it was
    // sampled at.
    if (answer.sampledAfresh) unit.heightCache = {x, y, answer.height};
    return answer.height;
}

Real GetUnitViewHeightAt(const Unit& unit, const Real x, const Real y, std::int32_t* onPlatform) {
    // sampledAfresh is dropped on purpose: a height read from the visible ground must not enter
    // the cache that the simulation reads.
    return ComputeHeightAt(unit, x, y, onPlatform, kVisibleGround, false).height;
}

// Reads the ground at three points around the unit, takes the plane through them, lays the facing
// onto it and measures the lean forward and sideways. The result is rebuilt from these angles, so
// the facing itself is kept exactly.
UnitOrientation ComputeUnitOrientation(const Unit& unit, const Real x, const Real y, const Real facing,
                                       const int selector) {
    const auto type = static_cast<TypeCode>(unit.typeRecord);
    const TypeUIRecord* const ui = GetTypeUIRecord(type);
    const Real maxPitch = (ui != nullptr ? ui->maxPitch : 0.0f) * kDegreesToRadians;
    const Real maxRoll = GetUnitTypeMaxRoll(type) * kDegreesToRadians;
    const bool refusesOrders = (unit.unitFlags & Unit::kFlagRefusesOrders) != 0;
    // With both limits at 0 the clamp would flatten the lean anyway, so the ground reads are
    // spared. A unit with the refuses-orders flag goes on, because its lean may be unlimited.
    if (RealAbs(maxPitch) < kAngleTolerance && RealAbs(maxRoll) < kAngleTolerance && !refusesOrders)
        return Rotation(facing, 0, 0);

    const bool lowFlyer = (unit.unitFlags & kUnitFlagAir) != 0 && unit.heightLockCount <= 0;
    // An unlocked flyer leans with the surface grid whatever ground the caller selected.
    const int sampled = lowFlyer ? kSurfaceGrid : selector;
    Real radius = GetUnitTypeLightSampleRadius(type);
    if (RealAbs(radius) < kRadiusTolerance) radius = kDefaultSampleRadius;
    const auto ground = [&](const Real angle) {
        const Real px = x + radius * RealCos(angle);
        const Real py = y + radius * RealSin(angle);
        return Vector3{px, py, GetGroundHeight(sampled, nullptr, px, py, 0)};
    };
    const Vector3 front = ground(facing);
    const Vector3 a = ground(facing + kSampleAngleC);
    const Vector3 b = ground(facing - kSampleAngleC);
    // The z of this product depends only on where the points lie, not on their heights: for radius
    // 50 it is about 6495. The normal therefore has a length to divide by even on very steep
    // ground.
    Vector3 up = Cross(Vector3{a.x - front.x, a.y - front.y, a.z - front.z},
                       Vector3{b.x - front.x, b.y - front.y, b.z - front.z});
    if (up.z < 0.0f) up = Vector3{-up.x, -up.y, -up.z};
    up = Normalized(up);
    // The facing laid onto the ground's plane.
    const Vector3 along{RealCos(facing), RealSin(facing), 0.0f};
    // Taking away the part of the facing that points along the normal leaves a vector in the
    // plane. On ground rising 1 in 1 ahead, with facing 0, up is about (-0.71, 0, 0.71), d is
    // -0.71 and the rest is (0.5, 0, 0.5), a pitch of 45 degrees.
    const Real d = along.x * up.x + along.y * up.y;
    const Vector3 forward = Normalized(Vector3{along.x - d * up.x, along.y - d * up.y, -d * up.z});
    const Vector3 left = Cross(up, forward);
    Real pitch = Elevation(forward);
    Real roll = Elevation(left);
    // Only a unit with the refuses-orders flag that is neither a low flyer nor a structure lies
    // exactly as the ground slopes. For all others a 45 degree slope with a maximum pitch of 30
    // gives 30.
    if (lowFlyer || IsStructure(unit) || !refusesOrders) {
        pitch = Clamp(pitch, maxPitch);
        roll = Clamp(roll, maxRoll);
    }
    return Rotation(facing, pitch, roll);
}

// Brings the stored ground point up to date and returns it. Height, platform bit and axes are
// redone only after a move of at least 0.01 on one axis or on request, so a unit that merely turns
// keeps its stored axes until then.
Vector3 GetUnitWorldPosition(Unit& unit, const bool refresh) {
    const Vector3 at = unit.GetPositionRef()->GetPosition();
    const bool moved = RealAbs(unit.groundPoint[0] - at.x) >= kPositionTolerance ||
                       RealAbs(unit.groundPoint[1] - at.y) >= kPositionTolerance;
    Real z = unit.groundPoint[2];
    if (refresh || moved) {
        std::int32_t onPlatform = 0;
        // Refresh does not force new samples: with fresh false, a unit that samples its ground may
        // still be answered from its height cache.
        z = GetUnitHeightAt(unit, at.x, at.y, &onPlatform, kGroundWithoutDeformations, false);
        if (onPlatform != 0) {
            unit.statusWord |= kStatusOnPlatform;
        } else {
            unit.statusWord &= ~kStatusOnPlatform;
        }
    }
    if (refresh || moved) {
        const UnitOrientation axes =
            ComputeUnitOrientation(unit, at.x, at.y, unit.facing, kGroundWithoutDeformations);
        for (int row = 0; row < 3; ++row) {
            for (int column = 0; column < 3; ++column) unit.orientation[row][column] = axes[row * 3 + column];
        }
    }
    // The move test above compares with the old point, so this store has to come after it.
    unit.groundPoint = {at.x, at.y, z};
    return Vector3{at.x, at.y, z};
}

Vector3 GetUnitCachedPosition(Unit& unit, const bool withHeight, const int selector, bool* const onPlatform) {
    if (onPlatform != nullptr) *onPlatform = (unit.statusWord & kStatusOnPlatform) != 0;
    const Real x = unit.groundPoint[0];
    const Real y = unit.groundPoint[1];
    if (!withHeight) return Vector3{x, y, kRealZero};
    // Selector -1 means the stored height here, while the same number passed to the ground query
    // means the visible ground.
    if (selector == kCachedHeightSelector) return Vector3{x, y, unit.groundPoint[2]};
    return Vector3{x, y, GetUnitHeightAt(unit, x, y, nullptr, selector, false)};
}

UnitViewPoint GetUnitViewPosition(const Unit& unit) {
    const Vector3 at = unit.GetPositionRef()->GetPosition();
    std::int32_t onPlatform = 0;
    const Real z = GetUnitViewHeightAt(unit, at.x, at.y, &onPlatform);
    return {Vector3{at.x, at.y, z}, onPlatform != 0};
}

UnitOrientation GetUnitViewOrientation(const Unit& unit) {
    const Vector3 at = unit.GetPositionRef()->GetPosition();
    return ComputeUnitOrientation(unit, at.x, at.y, unit.facing, kVisibleGround);
}

Vector3 GetUnitOffsetPoint(const Unit& unit, const bool withHeight, const int selector,
                           const std::int32_t flags) {
    Vector3 point = unit.GetPositionRef()->GetPosition();
    // The height is taken before the shift below, so it belongs to the unit's own position and not
    // to the shifted point. Non-zero flags skip the height cache, and the new height is not stored
    // in it.
    if (withHeight) point.z = ComputeHeightAt(unit, point.x, point.y, nullptr, selector, flags != 0).height;
    if ((unit.Flags() & kAgentFlagOnGroundCell) != 0) {
        point.x = point.x + kBuildingOffset;
        point.y = point.y + kBuildingOffset;
    }
    return point;
}

Vector3 GetUnitModelPoint(const Unit& unit, bool* const onPlatform) {
    const UnitViewPoint at = GetUnitViewPosition(unit);
    if (onPlatform != nullptr) *onPlatform = at.onPlatform;
    Vector3 point = at.point;
    if ((unit.Flags() & kAgentFlagOnGroundCell) != 0) {
        point.x = point.x + kBuildingOffset;
        point.y = point.y + kBuildingOffset;
    }
    return point;
}

Vector3 GetUnitModelOffsetPoint(const Unit& unit) {
    // The offset's x is mirrored before it is turned by the facing. A base vector of (10, 0, 5) at
    // facing 90 degrees becomes (-10, 0), which turns to (0, -10), and z rises by 5.
    const Real x = -unit.baseVector[0];
    const Real y = unit.baseVector[1];
    const Real cosine = RealCos(unit.facing);
    const Real sine = RealSin(unit.facing);
    Vector3 point = GetUnitOffsetPoint(unit, true, kVisibleGround, 0);
    point.x = point.x + (x * cosine - y * sine);
    point.y = point.y + (x * sine + y * cosine);
    point.z = point.z + unit.baseVector[2];
    return point;
}

Vector3 UnitModelPositionGetter(Unit& unit) {
    return GetUnitViewPosition(unit).point;
}

UnitOrientation UnitModelOrientationGetter(const Unit& unit) {
    return GetUnitViewOrientation(unit);
}

void UnitWalkAnimationOneSpeed(Unit& unit, const std::int32_t kind) {
    if (Walks(unit)) {
        // The walk is started only when another kind is given, so a unit that keeps walking does
        // not begin it again on each call. A unit at rest is switched to standing only from the
        // walk, which leaves other animations alone.
        if (kind != kWalkKind) PlayWalk(unit);
    } else if (kind == kWalkKind) {
        PlayStand(unit);
    }
}

void UnitWalkAnimationTwoSpeeds(Unit& unit, const std::int32_t kind) {
    // The fast tag is the view's: drawing runs this, and must leave the unit's tags alone.
    UnitDeathModel& view = UnitDeathModelPort::Get();
    if (Walks(unit)) {
        // The tag is set in a statement of its own because inside the condition below it would be
        // skipped whenever the kind is not yet the walk. A changed tag starts the walk again even
        // if it is already playing.
        const bool changed =
            view.SetViewWalkTag(unit, NearerToSecondSpeed(unit, UnitSpeed(unit)) ? kFastWalkTag : 0);
        if (kind != kWalkKind || changed) PlayWalk(unit);
    } else if (kind == kWalkKind) {
        view.SetViewWalkTag(unit, 0);
        PlayStand(unit);
    }
}

float UnitAnimationTimeScaleOneSpeed(const Unit& unit, const std::int32_t kind, const float modelSpeed) {
    return TimeScaleFor(unit, kind, modelSpeed, unit.animSpeedA);
}

float UnitAnimationTimeScaleTwoSpeeds(const Unit& unit, const std::int32_t kind, const float modelSpeed) {
    // Uses the same test as the fast walk tag, so the reference speed belongs to the walk that is
    // shown.
    const Real reference = NearerToSecondSpeed(unit, UnitSpeed(unit)) ? unit.animSpeedB : unit.animSpeedA;
    return TimeScaleFor(unit, kind, modelSpeed, reference);
}

UnitModelBinder& GetUnitModelBinder() {
    return UnitViewPort::Get();
}

void BindUnitAnimationTimeScale(Unit& unit) {
    // Without a move ability that still resolves there is no movement to scale by, so the model
    // gets the fixed rate 1.
    if (!unit.moveAbility.IsEmpty() && ResolveHandle(unit.moveAbility.Handle()) != nullptr) {
        GetUnitModelBinder().BindTimeScale(unit, unit.animSpeedA == unit.animSpeedB
                                                     ? &UnitAnimationTimeScaleOneSpeed
                                                     : &UnitAnimationTimeScaleTwoSpeeds);
    } else if (ModelInstance* const model = unit.GetModel()) {
        model->SetTimeScale(1.0f);
    }
}

void BindMovingUnitModel(Unit& unit) {
    UnitModelBinder& binder = GetUnitModelBinder();
    binder.BindPosition(unit, &UnitModelPositionGetter);
    binder.BindOrientation(unit, &UnitModelOrientationGetter);
    binder.BindAnimationChoice(
        unit, unit.animSpeedA == unit.animSpeedB ? &UnitWalkAnimationOneSpeed : &UnitWalkAnimationTwoSpeeds);
    BindUnitAnimationTimeScale(unit);
}

void BindUnitModel(Unit& unit, const Real moveSpeed) {
    if (moveSpeed != kRealZero) {
        BindMovingUnitModel(unit);
        return;
    }
    // An immobile unit gets no getters, so its model is placed here once. The simulation's stored
    // point and axes are refreshed first; the model's position is then taken from the visible
    // ground, as it is for moving units.
    GetUnitWorldPosition(unit, true);
    if (ModelInstance* const model = unit.GetModel()) {
        model->SetPosition(GetUnitViewPosition(unit).point);
        model->SetRotation(UnitModelMatrix(unit));
    }
}

}  // namespace tessera
