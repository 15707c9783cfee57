/*
 * Turns camera settings, scrolling, pans and a followed unit into the values a scene camera uses
 * to draw the world. ResetValues creates that camera and binds its properties to getters that call
 * back into this object, so it has to run before Apply has anything to draw. Advance moves the
 * timed values and the raw target, then Apply stores the frame length and updates the scene
 * camera, whose getters reach ComputeTarget and ComputeEye. GetTarget and GetEye read the results
 * back from the scene camera, and UpdateListener places the sound ear from them.
 */
#include "ui/game/world/game_camera.h"

#include <algorithm>
#include <cmath>

#include "base/game_constants.h"
#include "model/scene_camera.h"
#include "model/scene_model_instance.h"
#include "object/handle_table.h"
#include "sim/units/core/unit.h"
#include "sim/units/placement/unit_ground_placement.h"
#include "sound/sound_manager.h"
#include "ui/game/world/camera_constants.h"
#include "world/world_facade.h"

namespace tessera {
namespace {

namespace cc = camera_constants;
using platform::objects::RefPtr;

// Degree conversion and short-way turning in SetField both depend on this list, so a new angle
// field has to be added here as well as to the wrapping fields in the constructor.
bool IsAngleField(const int field) {
    return field == GameCamera::kPitch || field == GameCamera::kFieldOfView || field == GameCamera::kRoll ||
           field == GameCamera::kRotation || field == GameCamera::kListenerAngle;
}

// The signed turn from one wrapped angle to another, the short way round.
float AngleDifference(const float from, const float to) {
    // fmod keeps the sign of its first operand, so d lies between minus and plus one whole turn
    // and a single correction is enough. From 350 to 10 degrees, d is -340, which becomes +20. The
    // result lies in (-π, π], so an exact half turn comes out positive.
    float d = std::fmod(to - from, cc::kTwoPi);
    if (d > cc::kPi) d -= cc::kTwoPi;
    if (d <= -cc::kPi) d += cc::kTwoPi;
    return d;
}

float Length(const Vector3& a, const Vector3& b) {
    const float dx = a.x - b.x;
    const float dy = a.y - b.y;
    const float dz = a.z - b.z;
    return std::sqrt(dx * dx + dy * dy + dz * dz);
}

// A listener constant of the zoom level, the level-0 value when the level's reads as missing.
float ListenerConstant(const char* key, const int level) {
    // Zero is the mark of a missing constant here, so a level cannot configure a real 0; it would
    // fall back to the level 0 value.
    const float value = GetGameConstFloat(cc::kListenerSection, key, level);
    return value != 0.0f ? value : GetGameConstFloat(cc::kListenerSection, key, 0);
}

// A view constant of the camera's section, the built-in value when it reads as missing.
float ViewConstant(const char* const key, const int index, const float builtIn) {
    // As with the listener constants, a configured 0 cannot be told from a missing one and gives
    // the built-in value.
    const float value = GetGameConstFloat(cc::kCameraSection, key, index);
    return value != 0.0f ? value : builtIn;
}

// The level also indexes the built-in table, so it has to be a valid zoom level; ApplyPreset maps
// levels above the maximum to 0 first.
float PresetDistance(const std::size_t level) {
    return ViewConstant(cc::kDistanceKey, static_cast<int>(level), cc::kPresetDistance[level]);
}

float PresetPitchDegrees(const std::size_t level) {
    return ViewConstant(cc::kPitchKey, static_cast<int>(level), cc::kPresetPitchDegrees[level]);
}

float FieldOfView() {
    // The constant is held in degrees. The built-in value is in radians, so it is divided into
    // degrees first and the one multiplication then suits both sources. The result is in radians,
    // which is why callers pass it on without asking for a conversion.
    return ViewConstant(cc::kFieldOfViewKey, 0, cc::kDefaultFieldOfView / cc::kDegreesToRadians) *
           cc::kDegreesToRadians;
}

// The scene camera calls these getters with the pointer given at binding, which has to be the
// GameCamera itself; value points to a float here and to a Vector3 in the target and eye getters.
template <int kField>
void FieldGetter(void* data, void* value, float /*step*/) {
    *static_cast<float*>(value) = static_cast<GameCamera*>(data)->GetField(kField);
}

// The value passed in still holds the target of the last pull. It is read as the previous point
// for smoothing before it is overwritten, so the order of reading and writing matters.
void TargetGetter(void* data, void* value, float /*step*/) {
    auto* const point = static_cast<Vector3*>(value);
    *point = static_cast<GameCamera*>(data)->ComputeTarget(*point);
}

void EyeGetter(void* data, void* value, float /*step*/) {
    auto* const point = static_cast<Vector3*>(value);
    *point = static_cast<GameCamera*>(data)->ComputeEye();
}

void FarGetter(void* data, void* value, float /*step*/) {
    *static_cast<float*>(value) = static_cast<GameCamera*>(data)->ComputeFarClip();
}

// The target settles before the fields, the eye after them (it is derived from both).
constexpr float kTargetPriority = 2.0f;
constexpr float kFieldPriority = 1.0f;
constexpr float kEyePriority = -1.0f;

}  // namespace

// The result keeps the sign of x and is not forced to be positive: 2π gives 0, -7 gives about
// -0.717, and -1 stays -1. Code that compares two wrapped angles has to allow for both signs, as
// AngleDifference does.
float GameCamera::WrapAngle(const float x) {
    if (x >= -cc::kTwoPi && x < cc::kTwoPi) return x;
    return x - cc::kTwoPi * std::trunc(x / cc::kTwoPi);
}

// Moves by a fixed amount per call, not per second. With value 0.9, maximum 1 and rate 0.2, the
// step reaches 1.1, is held at 1 and turns the rate to -0.2, so the next call gives 0.8. The sign
// is set through fabs rather than flipped, so the rate points back inside whatever its sign was.
float GameCamera::Oscillator::Step() {
    value += rate;
    if (value > maximum) {
        value = maximum;
        rate = -std::fabs(rate);
    } else if (value < minimum) {
        value = minimum;
        rate = std::fabs(rate);
    }
    return value;
}

// Both oscillators advance on each call, so an extra call changes the shake. The offset is a point
// at distance m in direction a on the ground plane, with the smaller of its two parts used as the
// height.
Vector3 GameCamera::ShakePair::Offset() {
    const float a = angle.Step();
    const float m = size.Step();
    const float c = m * std::cos(a);
    const float s = m * std::sin(a);
    return {c, s, std::min(c, s)};
}

// Sets the limits of the fields and the parts that need no scene camera. No camera exists yet:
// until ResetValues has run, Apply does nothing and GetTarget and GetEye return a default point.
GameCamera::GameCamera(CameraHost* const host) : host_(host) {
    const float lengthMin = cc::kMinLength;
    const float lengthMax = cc::kMaxLength;
    fields_[kDistance] = CameraField(lengthMin, lengthMax, false);
    fields_[kFarClip] = CameraField(lengthMin, lengthMax, false);
    fields_[kNearClip] = CameraField(lengthMin, lengthMax, false);
    fields_[kListenerDistance] = CameraField(lengthMin, lengthMax, false);
    fields_[kHeightOffset] = CameraField(-cc::kHeightOffsetRange, cc::kHeightOffsetRange, false);
    for (const int angle : {kPitch, kFieldOfView, kRoll, kRotation, kListenerAngle}) {
        fields_[static_cast<std::size_t>(angle)] = CameraField(0.0f, 0.0f, true);
    }
    absoluteHeight_ = CameraField(-cc::kHeightOffsetRange, cc::kHeightOffsetRange, false);
    // The history is given its full size at once, so its slots can be written by index.
    eventPoints_.assign(cc::kEventPointCount, Vector3{});
    const std::int32_t center = GetGameConstInt(cc::kCameraSection, cc::kCenterKeyKey, 0);
    // A missing constant reads 0, which is the Shift key: the built-in key stands in.
    centerKey_ = center > 0 ? static_cast<std::uint32_t>(center) : cc::kDefaultCenterKey;
    smoothExponent_ = cc::kDefaultSmoothExponent;
    for (ShakePair* const shake : {&targetShake_, &eyeShake_}) {
        // Only the angle is set up here. StartTargetShake and StartEyeShake replace the size
        // alone, so a new shake continues from the angle the last one reached.
        shake->angle = Oscillator{0.0f, 0.0f, cc::kTwoPi, 0.01f};
    }
    SetCameraSoundState(zoomLevel_);
}

GameCamera::~GameCamera() {
    // The scene camera is reference counted and may outlive this object, while its bindings hold a
    // raw pointer to it. Clearing them keeps a later pull from calling into a destroyed camera.
    if (ownCamera_ != nullptr) UnbindSceneCamera();
}

void GameCamera::ResetValues() {
    Field(kListenerDistance).SetNow(ListenerConstant(cc::kListenerDistanceKey, 0));
    Field(kListenerAngle).SetNow(ListenerConstant(cc::kListenerAngleKey, 0) * cc::kDegreesToRadians);
    Field(kPitch).SetNow(PresetPitchDegrees(0) * cc::kDegreesToRadians);
    Field(kDistance).SetNow(PresetDistance(0));
    Field(kFieldOfView).SetNow(FieldOfView());
    Field(kFarClip).SetNow(cc::kDefaultFar);
    Field(kHeightOffset).SetNow(0.0f);
    absoluteHeight_.SetNow(0.0f);
    Field(kNearClip).SetNow(cc::kDefaultNear);
    Field(kRotation).SetNow(cc::kDefaultRotation);
    Field(kRoll).SetNow(cc::kDefaultRoll);
    // A second reset keeps the existing scene camera, so holders of a reference to it stay
    // connected.
    if (ownCamera_ == nullptr) ownCamera_ = RefPtr<SceneCamera>::Adopt(CreateSceneCamera());
    if (currentCamera_ == nullptr) currentCamera_ = ownCamera_;
    for (int i = 0; i < 9; ++i) {
        const int row = i / 3;
        const int column = i % 3;
        const bool centre = row == 1 && column == 1;
        const bool edge = !centre && (row == 1 || column == 1);
        // The index runs over a 3 by 3 grid row by row: 4 is the centre, 1, 3, 5 and 7 are the
        // edges, and 0, 2, 6 and 8 the corners. ClampToBounds walks its ground samples in the same
        // order. Until these weights are set they are all 0 and the ground height reads as 0.
        groundWeights_[static_cast<std::size_t>(i)] =
            centre ? cc::kGroundWeightCentre : (edge ? cc::kGroundWeightEdge : cc::kGroundWeightCorner);
    }
    ReleaseModelCamera();
    // Written directly instead of through SetMode, which returns early when the mode is already 0
    // and would then leave a newly made camera unbound.
    mode_ = 0;
    BindSceneCamera();
}

void GameCamera::Advance(const float seconds) {
    // The negated test also turns away a NaN, which would otherwise spread into the fields and the
    // target.
    if (!(seconds > 0.0f)) return;
    for (CameraField& field : fields_) field.Advance(seconds);
    absoluteHeight_.Advance(seconds);
    for (std::size_t i = 0; i < scrollVelocity_.size(); ++i) {
        // Bit i of the directions belongs to entry i of the velocities, in the order forward,
        // backward, left, right. Several directions can be active together and their moves add up.
        if ((scrollDirections_ & (1u << i)) == 0) continue;
        targetPoint_.x += scrollVelocity_[i].x * seconds;
        targetPoint_.y += scrollVelocity_[i].y * seconds;
    }
    if (panRemaining_ > 0.0f) {
        // The last step is cut to the time left, so the pan does not overshoot: with 0.02 s
        // remaining and a frame of 0.05 s, the target moves for 0.02 s only.
        const float step = std::min(seconds, panRemaining_);
        targetPoint_.x += panVelocity_.x * step;
        targetPoint_.y += panVelocity_.y * step;
        panRemaining_ -= step;
        if (panRemaining_ <= 0.0f) {
            panRemaining_ = 0.0f;
            panVelocity_ = {};
        }
    }
}

// --- Fields ---------------------------------------------------------------------------------------

void GameCamera::SetField(const int field, float value, const float duration, const bool inDegrees) {
    if (field < 0 || field >= kFieldCount) return;
    // The flag has no effect on lengths, so a caller may pass it for any field.
    if (inDegrees && IsAngleField(field)) value *= cc::kDegreesToRadians;
    CameraField& target = Field(field);
    // A duration near zero sets the value at once, which also keeps the division below from
    // running with a length of 0.
    if (std::fabs(duration) < cc::kEpsilon) {
        target.SetNow(value);
        return;
    }
    float delta = 0.0f;
    if (field == kListenerAngle) {
        // The listener angle moves by the plain difference and can take the long way round: from
        // 10 to 350 degrees it turns by +340, where the other angles turn by -20.
        delta = WrapAngle(value) - WrapAngle(target.Value());
    } else if (IsAngleField(field)) {
        delta = AngleDifference(WrapAngle(target.Value()), WrapAngle(value));
    } else {
        delta = value - target.Value();
    }
    // A negative duration runs backwards in the original; here it runs forward over its length.
    const float length = std::fabs(duration);
    // The change is given as a rate per second and a time. A distance going from 10 to 30 over 2
    // seconds starts with a rate of 10 for 2 seconds.
    target.StartChange(delta / length, length);
}

void GameCamera::AdjustField(const int field, float offset, const float duration, const bool inDegrees) {
    if (field < 0 || field >= kFieldCount) return;
    if (inDegrees && IsAngleField(field)) offset *= cc::kDegreesToRadians;
    // The offset counts from the value reached now, not from the end of a change still running. It
    // is already in radians like the field, so SetField must not convert the sum again.
    SetField(field, GetField(field) + offset, duration, false);
}

float GameCamera::GetField(const int field) const {
    if (field < 0 || field >= kFieldCount) return 0.0f;
    return Field(field).Value();
}

bool GameCamera::IsFieldChanging(const int field) const {
    return field >= 0 && field < kFieldCount && Field(field).IsChanging();
}

void GameCamera::StopFieldChange(const int field) {
    if (field < 0 || field >= kFieldCount) return;
    Field(field).StopChange();
}

// Stops the ten numbered fields where they stand. The absolute height is not one of them and goes
// on changing if it was.
void GameCamera::StopAll(const bool stopMovement) {
    if (stopMovement) {
        StopScrolling();
        StopPan();
    }
    for (const int field : {kFarClip, kNearClip, kFieldOfView, kRoll, kRotation, kPitch, kDistance, kHeightOffset,
                            kListenerDistance, kListenerAngle}) {
        StopFieldChange(field);
    }
}

// Running changes are stopped before new ones start. The near clip is stopped too but given no new
// value, so it stays where it was. Pitch, roll, rotation and listener angle are passed in degrees,
// while FieldOfView already returns radians.
void GameCamera::ApplyPreset(const float duration, const bool stopMovement) {
    StopAll(stopMovement);
    const auto level = static_cast<std::size_t>(zoomLevel_ <= cc::kMaxZoomLevel ? zoomLevel_ : 0);
    const auto preset = static_cast<std::size_t>(rotationPreset_ <= cc::kMaxRotationPreset ? rotationPreset_ : 0);
    SetField(kDistance, PresetDistance(level), duration, false);
    SetField(kFarClip, cc::kDefaultFar, duration, false);
    SetField(kPitch, PresetPitchDegrees(level), duration, true);
    SetField(kFieldOfView, FieldOfView(), duration, false);
    SetField(kRoll, cc::kDefaultRoll, duration, true);
    SetField(kRotation, cc::kPresetRotationDegrees[preset], duration, true);
    SetField(kHeightOffset, 0.0f, duration, false);
    SetField(kListenerDistance, ListenerConstant(cc::kListenerDistanceKey, zoomLevel_), duration, false);
    SetField(kListenerAngle, ListenerConstant(cc::kListenerAngleKey, zoomLevel_), duration, true);
}

void GameCamera::SetZoomLevel(int level) {
    // A level out of range on either side becomes the highest one, so -1 selects the maximum and
    // not 0.
    if (level < 0 || level > cc::kMaxZoomLevel) level = cc::kMaxZoomLevel;
    if (level == zoomLevel_) return;
    zoomLevel_ = level;
    ApplyPreset(cc::kZoomDuration, false);
    SetCameraSoundState(zoomLevel_);
}

void GameCamera::SetRotationPreset(int preset, const float duration) {
    // Unlike the zoom level, a preset out of range goes to the nearest end. A change applies the
    // whole preset, so it also brings distance, pitch and height offset back to the values of the
    // current zoom level.
    preset = std::clamp(preset, 0, cc::kMaxRotationPreset);
    if (preset == rotationPreset_) return;
    rotationPreset_ = preset;
    ApplyPreset(duration, false);
}

void GameCamera::ResetRotationPreset() {
    if (rotationPreset_ != 0) SetRotationPreset(0, 0.0f);
}

void GameCamera::ResetToDefaults() {
    StopAll(true);
    Field(kPitch).SetNow(PresetPitchDegrees(0) * cc::kDegreesToRadians);
    Field(kDistance).SetNow(PresetDistance(0));
    Field(kFieldOfView).SetNow(FieldOfView());
    Field(kFarClip).SetNow(cc::kDefaultFar);
    Field(kNearClip).SetNow(cc::kDefaultNear);
    Field(kRotation).SetNow(cc::kDefaultRotation);
    Field(kRoll).SetNow(cc::kDefaultRoll);
    Field(kHeightOffset).SetNow(0.0f);
    targetShakeOn_ = false;
    eyeShakeOn_ = false;
    absoluteHeightOn_ = false;
    // Stored directly, since SetRotationPreset would start a preset change over the values just
    // set.
    rotationPreset_ = 0;
    SetMode(0);
}

void GameCamera::ResetToStandard(const float duration) {
    StopAll(true);
    // Read before the unit is released and the mode changes, because SetMode can swap the current
    // camera that GetTarget reads. Putting the point back as the target keeps the view on the same
    // place.
    const Vector3 target = GetTarget();
    SetTargetUnit(nullptr, 0.0f, 0.0f, false, false);
    targetPoint_ = target;
    targetShakeOn_ = false;
    eyeShakeOn_ = false;
    absoluteHeightOn_ = false;
    SetMode(0);
    zoomLevel_ = 0;
    SetCameraSoundState(zoomLevel_);
    rotationPreset_ = 0;
    ApplyPreset(duration, true);
}

void GameCamera::SetZOffset(const float value) {
    Field(kHeightOffset).SetNow(value);
}

void GameCamera::SetSmoothExponent(const float x) {
    smoothExponent_ = x <= 0.0f ? 0.0f : (x >= cc::kMaxSmoothExponent ? cc::kMaxSmoothExponent : x);
}

namespace {
// 0..1 plus the base; a sum that rounds to nothing stands for the full factor.
bool ScrollFactorOf(const float x, float& out) {
    // A value outside 0 to 1, or a NaN, leaves the output untouched, so the setters below keep
    // their earlier factor. An input of 0 gives 0.5 and an input of 1 gives 1.5.
    if (!(x >= 0.0f && x <= 1.0f)) return false;
    constexpr float kScrollFactorBase = 0.5f;
    out = x + kScrollFactorBase;
    if (std::fabs(out) < cc::kEpsilon) out = 1.0f;
    return true;
}
}  // namespace

void GameCamera::SetMouseScrollFactor(const float x) {
    ScrollFactorOf(x, mouseScrollFactor_);
}

void GameCamera::SetKeyScrollFactor(const float x) {
    ScrollFactorOf(x, keyScrollFactor_);
}

// --- Bounds ---------------------------------------------------------------------------------------

GameCamera::Matrix3x3 GameCamera::GetBoundsTransform(const float originX, const float originY) const {
    // The turn depends on the rotation at the moment of the call. When the rotation equals the
    // reference angle, the matrix only shifts by the origin.
    const float angle = cc::kBoundsReferenceAngle - GetField(kRotation);
    const float c = std::cos(angle);
    const float s = std::sin(angle);
    // Row vectors: [x y 1] M = ((x - ox) c - (y - oy) s, (x - ox) s + (y - oy) c).
    boundsScratch_ = {c, s, 0.0f, -s, c, 0.0f, -originX * c + originY * s, -originX * s - originY * c, 1.0f};
    return boundsScratch_;
}

namespace {
// Both results are worked out before either is stored, because x and y are changed in place and v
// still needs the old x.
void Transform(const std::array<float, 9>& m, float& x, float& y) {
    const float u = x * m[0] + y * m[3] + m[6];
    const float v = x * m[1] + y * m[4] + m[7];
    x = u;
    y = v;
}

// The inverse of a turn and shift [R 0; t 1]: [Rt 0; -t Rt 1].
std::array<float, 9> InverseOfTurn(const std::array<float, 9>& m) {
    // Holds only for a pure turn and shift, where the transpose undoes the turn. A matrix with
    // scaling would need a full inverse.
    const float tx = -(m[6] * m[0] + m[7] * m[1]);
    const float ty = -(m[6] * m[3] + m[7] * m[4]);
    return {m[0], m[3], 0.0f, m[1], m[4], 0.0f, tx, ty, 1.0f};
}
}  // namespace

// Builds the smallest box, aligned to the camera's present rotation, that contains the four points
// in whatever order they come. With no turn, (0,0), (10,0), (10,5) and (0,5) give min y 0, min x
// 0, max y 5, max x 10.
void GameCamera::SetBounds(const Corners& corners) {
    const Matrix3x3 transform = GetBoundsTransform(0.0f, 0.0f);
    float minX = 0.0f;
    float minY = 0.0f;
    float maxX = 0.0f;
    float maxY = 0.0f;
    for (std::size_t i = 0; i < corners.size(); ++i) {
        float x = corners[i][0];
        float y = corners[i][1];
        Transform(transform, x, y);
        // The first corner starts the extremes; starting from 0 would pull the world origin into
        // every box.
        minX = i == 0 ? x : std::min(minX, x);
        maxX = i == 0 ? x : std::max(maxX, x);
        minY = i == 0 ? y : std::min(minY, y);
        maxY = i == 0 ? y : std::max(maxY, y);
    }
    bounds_ = {minY, minX, maxY, maxX};
    // The matrix and its inverse are kept with the box, since the limits mean nothing under
    // another rotation. ClampToBounds uses these stored ones, so turning the camera later does not
    // turn the bounds.
    boundsMatrix_ = transform;
    boundsInverse_ = InverseOfTurn(transform);
    const std::array<std::array<float, 2>, 4> back = {{{minX, minY}, {maxX, maxY}, {minX, maxY}, {maxX, minY}}};
    for (std::size_t i = 0; i < back.size(); ++i) {
        float x = back[i][0];
        float y = back[i][1];
        Transform(boundsInverse_, x, y);
        boundsCorners_[i] = {x, y};
    }
}

void GameCamera::GetBoundsCorners(float out1[2], float out2[2], float out3[2], float out4[2]) const {
    // Stored as (min, min), (max, max), (min x, max y), (max x, min y).
    float* const outs[4] = {out1, out2, out3, out4};
    // Reorders the stored corners: slot 3 holds (max x, min y) and slot 1 holds (max x, max y), so
    // they change places on the way out.
    const std::size_t from[4] = {0, 3, 2, 1};
    for (std::size_t i = 0; i < 4; ++i) {
        outs[i][0] = boundsCorners_[from[i]][0];
        outs[i][1] = boundsCorners_[from[i]][1];
    }
}

void GameCamera::ToBoundsSpace(float& x, float& y, const bool noOrigin) const {
    // Uses the camera's live rotation, not the one stored by SetBounds, so after a turn these
    // coordinates no longer match the stored limits.
    Transform(noOrigin ? GetBoundsTransform(0.0f, 0.0f) : GetBoundsTransform(boundsOrigin_[0], boundsOrigin_[1]), x,
              y);
}

void GameCamera::FromBoundsSpace(float& x, float& y, const bool noOrigin) const {
    const Matrix3x3 m =
        noOrigin ? GetBoundsTransform(0.0f, 0.0f) : GetBoundsTransform(boundsOrigin_[0], boundsOrigin_[1]);
    Transform(InverseOfTurn(m), x, y);
}

float GameCamera::GroundHeightAt(const float x, const float y) const {
    return GetGroundHeight(cc::kGroundHeightSelector, nullptr, x, y, 0);
}

Vector3 GameCamera::ClampToBounds(const Vector3& point) const {
    float u = point.x;
    float v = point.y;
    Transform(boundsMatrix_, u, v);
    // The limits are ordered min y, min x, max y, max x, so u takes entries 1 and 3 and v takes 0
    // and 2.
    u = std::min(std::max(u, bounds_[1]), bounds_[3]);
    v = std::min(std::max(v, bounds_[0]), bounds_[2]);
    Transform(boundsInverse_, u, v);
    float sum = 0.0f;
    float weights = 0.0f;
    for (int i = 0; i < 9; ++i) {
        const float w = groundWeights_[static_cast<std::size_t>(i)];
        if (w == 0.0f) continue;
        // The samples step +1, 0 and -1 spacings from the clamped point along the world axes,
        // because u and v are back in world space by now. Samples near the border may lie outside
        // the bounds.
        const float sx = u + static_cast<float>(1 - i / 3) * cc::kGroundSampleSpacing;
        const float sy = v + static_cast<float>(1 - i % 3) * cc::kGroundSampleSpacing;
        sum += GroundHeightAt(sx, sy) * w;
        weights += w;
    }
    // Dividing by the sum of weights makes the height an average whatever the weights add up to;
    // with no weights it is 0 instead of a division by zero.
    return {u, v, weights > 0.0f ? sum / weights : 0.0f};
}

// --- Scene ----------------------------------------------------------------------------------------

void GameCamera::BindSceneCamera() {
    // The bindings go to the camera's own scene camera, not to the current one, and pass this
    // object's address, so the object has to stay where it is while they are in place.
    SceneCamera* const camera = ownCamera_.Get();
    if (camera == nullptr) return;
    camera->BindProperty(kCameraTarget, &TargetGetter, this, kTargetPriority);
    camera->BindProperty(kCameraPitch, &FieldGetter<kPitch>, this, kFieldPriority);
    camera->BindProperty(kCameraDistance, &FieldGetter<kDistance>, this, kFieldPriority);
    camera->BindProperty(kCameraNear, &FieldGetter<kNearClip>, this, kFieldPriority);
    camera->BindProperty(kCameraFieldOfView, &FieldGetter<kFieldOfView>, this, kFieldPriority);
    camera->BindProperty(kCameraRoll, &FieldGetter<kRoll>, this, kFieldPriority);
    camera->BindProperty(kCameraYaw, &FieldGetter<kRotation>, this, kFieldPriority);
    camera->BindProperty(kCameraFar, &FarGetter, this, kFieldPriority);
    camera->BindProperty(kCameraEye, &EyeGetter, this, kEyePriority);
}

void GameCamera::UnbindSceneCamera() {
    SceneCamera* const camera = ownCamera_.Get();
    if (camera == nullptr) return;
    for (int property = 0; property < kSceneCameraPropertyCount; ++property) {
        camera->BindProperty(property, nullptr, nullptr, 0.0f);
    }
}

void GameCamera::SetMode(const int mode) {
    // Asking for the mode already set does nothing, so bindings are not renewed that way. The mode
    // starts at -1, which lets a first call with 0 through.
    if (mode == mode_) return;
    // Mode 1 without a model (the mode event) keeps the own camera.
    ReleaseModelCamera();
    if (currentCamera_ != ownCamera_) currentCamera_ = ownCamera_;
    BindSceneCamera();
    mode_ = mode;
}

void GameCamera::Apply(const float seconds, const UIRect& viewport) {
    SceneCamera* const camera = currentCamera_.Get();
    if (camera == nullptr) return;
    // Has to be stored before the scene camera is updated, because ComputeTarget weighs its
    // smoothing by this frame's length.
    frameSeconds_ = seconds;
    if (mode_ == 1 && modelCamera_ != nullptr) UpdateModelCamera(seconds);
    UpdateSceneCamera(*camera, seconds);
    camera->Apply(viewport);
}

// Returns the value the scene camera last took, with smoothing and shake in it. It can therefore
// trail behind targetPoint_, which Advance has already moved.
Vector3 GameCamera::GetTarget() const {
    Vector3 out;
    if (SceneCamera* const camera = currentCamera_.Get()) camera->GetVector3Property(kCameraTarget, out);
    return out;
}

Vector3 GameCamera::GetEye() const {
    Vector3 out;
    if (SceneCamera* const camera = currentCamera_.Get()) camera->GetVector3Property(kCameraEye, out);
    return out;
}

Unit* GameCamera::LiveTrackedUnit() const {
    if (trackedUnit_.IsNone()) return nullptr;
    Unit* const unit = AsUnit(ResolveHandle(trackedUnit_));
    // The handle is resolved on each call and a dead unit counts as none. The view then falls back
    // to targetPoint_, which ComputeTarget last set to the followed place, so it stays there
    // instead of jumping.
    return unit != nullptr && !unit->IsDead() ? unit : nullptr;
}

Vector3 GameCamera::FollowedPoint(bool& followingUnit) const {
    const Unit* const unit = LiveTrackedUnit();
    followingUnit = unit != nullptr;
    return unit != nullptr ? GetUnitViewPosition(*unit).point : targetPoint_;
}

// Not a plain getter: each call stores the target and advances a running shake, so it should run
// once for each pull of the property.
Vector3 GameCamera::ComputeTarget(const Vector3& previous) {
    bool followingUnit = false;
    Vector3 point = ClampToBounds(FollowedPoint(followingUnit));
    if (absoluteHeightOn_) {
        // The absolute height only raises the view. With ground at 50 and a height of 30 the
        // target stays at 50; with a height of 80 it goes to 80. Unit offset and height offset are
        // both left out in this mode.
        point.z = std::max(point.z, absoluteHeight_.Value());
    } else {
        if (followingUnit) {
            // Added after the clamp, so an offset can carry the target past the bounds.
            point.x += unitOffset_.x;
            point.y += unitOffset_.y;
            point.z += unitOffset_.z;
        }
        point.z += GetField(kHeightOffset);
    }
    // Writing the clamped point back stops scrolling against the border from building up distance
    // that would have to be scrolled back first. The height offset does not pile up, since the
    // next clamp replaces z with the ground height. Shake is added afterwards and so never drifts
    // into the stored target.
    targetPoint_ = point;
    if (targetShakeOn_) {
        const Vector3 shake = targetShake_.Offset();
        point.x += shake.x;
        point.y += shake.y;
        point.z += shake.z;
    }
    const float d = Length(previous, point);
    // Far moves are taken at once instead of sliding across the map.
    if (d > cc::kSmoothJumpDistance) return point;
    // Below the frame-rate limit every frame lands on the new point; above it the weight falls.
    const float rate = frameSeconds_ > 0.0f ? cc::kPercent / frameSeconds_ : 0.0f;
    const float w = rate < cc::kSmoothFrameRateLimit ? 1.0f
                                                     : std::pow(cc::kSmoothFrameRateLimit / rate,
                                                                cc::kSmoothFrameRateExponent);
    // The weight rises with the distance left, shaped by the smooth exponent, and is capped at 1
    // so the target cannot overshoot. A weight of 0.25 moves the view a quarter of the way from
    // the previous point to the new one.
    const float k = std::min(
        1.0f, cc::kSmoothGain * std::pow(d / cc::kSmoothJumpDistance, smoothExponent_) + cc::kSmoothBase + w);
    return {previous.x * (1.0f - k) + point.x * k, previous.y * (1.0f - k) + point.y * k,
            previous.z * (1.0f - k) + point.z * k};
}

Vector3 GameCamera::ComputeEye() {
    SceneCamera* const camera = currentCamera_.Get();
    // A fixed eye returns the stored point as it is, without any shake, while the target may go on
    // moving.
    if (eyeFixed_ || camera == nullptr) return eyePoint_;
    Vector3 eye = CameraEyeFromTarget(*camera);
    if (eyeShakeOn_) {
        const Vector3 shake = eyeShake_.Offset();
        eye.x += shake.x;
        eye.y += shake.y;
        eye.z += shake.z;
    }
    // The stored eye includes the shake, but it is worked out anew from the target on the next
    // call, so shakes do not add up.
    eyePoint_ = eye;
    return eye;
}

float GameCamera::ComputeFarClip() const {
    // Keeps the far plane beyond the near one even while the two fields change separately; equal
    // planes would break the projection.
    return std::max(GetField(kFarClip), GetField(kNearClip) + cc::kPercent);
}

void GameCamera::UpdateListener() {
    const Vector3 target = GetTarget();
    const std::array<float, 6> inputs = {target.x, target.y, target.z, GetField(kListenerDistance),
                                         GetField(kListenerAngle), GetField(kRotation)};
    Vector3 ear;
    if (mode_ == 1 || IsPanning()) {
        ear = GetEye();
    } else {
        // Exact comparison is enough, as unchanged inputs give identical values. In mode 1 and
        // during a pan the cache is passed by, so the positions are sent on each call.
        if (listenerCacheValid_ && inputs == listenerCache_) return;
        listenerCache_ = inputs;
        listenerCacheValid_ = true;
        // (-d, 0, 0) tilted by the listener angle about y, then turned by the rotation about z.
        const float d = GetField(kListenerDistance);
        const float tilt = GetField(kListenerAngle);
        const float yaw = GetField(kRotation);
        const float x = -d * std::cos(tilt);
        const float z = d * std::sin(tilt);
        // With yaw 0 and a distance of 10, a tilt of 0 puts the ear 10 below the target's x at the
        // same height, and a tilt of 90 degrees puts it 10 straight above the target.
        ear = {target.x + x * std::cos(yaw), target.y + x * std::sin(yaw), target.z + z};
    }
    listenerEar_ = ear;
    ++listenerUpdates_;
    // The game is heard from the ear; the point looked at is the sounds' reference.
    SetListenerPosition(ear.x, ear.y, ear.z);
    SetSoundReferencePoint(target.x, target.y, target.z);
}

void GameCamera::StartTargetShake(const float magnitude, const float velocity) {
    targetShakeOn_ = true;
    // The size starts at 0 and swings between minus and plus the magnitude, so a shake begins
    // without a jump. The velocity becomes a step per call of Offset, which ties the speed of the
    // shake to the number of pulls rather than to time. It runs until it is switched off.
    targetShake_.size = Oscillator{0.0f, -magnitude, magnitude, velocity * cc::kPercent};
}

void GameCamera::StartEyeShake(const float magnitude, const float velocity) {
    eyeShakeOn_ = true;
    eyeShake_.size = Oscillator{0.0f, -magnitude, magnitude, velocity * cc::kPercent};
}

float GameCamera::Now() const {
    // Without a host the clock stands at 0, so no time appears to pass between events.
    return host_ != nullptr ? host_->Now() : 0.0f;
}

}  // namespace tessera
