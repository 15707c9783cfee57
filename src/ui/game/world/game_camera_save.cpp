// The game camera's save block. Its timed changes and moves are the camera's own (no objects of
// the game), so their places in the block hold no handles and a loaded camera stands still; the
// model camera, the shakes and the listener cache are not saved.
#include <algorithm>
#include <cmath>

#include "model/scene_camera.h"
#include "object/handle_table.h"
#include "object/timer.h"
#include "platform/objects/memory_stream.h"
#include "sim/units/core/unit.h"
#include "sound/sound_manager.h"
#include "ui/game/world/camera_constants.h"
#include "ui/game/world/game_camera.h"

namespace tessera {
namespace {

using platform::objects::MemoryStream;
namespace cc = camera_constants;

// The handles of the first and second listener slots, the move references.
constexpr int kFirstSlotHandles = 11;
constexpr int kSecondSlotHandles = 9;
constexpr int kMoveHandles = 5;

void WriteHandle(MemoryStream& stream, const ObjectHandle& handle) {
    stream.WriteInt32(handle.index);
    stream.WriteInt32(handle.serial);
}

ObjectHandle ReadHandle(MemoryStream& stream) {
    ObjectHandle handle;
    handle.index = stream.ReadInt32();
    handle.serial = stream.ReadInt32();
    return handle;
}

void WriteNoHandles(MemoryStream& stream, const int count) {
    for (int i = 0; i < count; ++i) WriteHandle(stream, kNoHandle);
}

void SkipHandles(MemoryStream& stream, const int count) {
    for (int i = 0; i < count; ++i) ReadHandle(stream);
}

template <std::size_t kCount>
void WriteFloats(MemoryStream& stream, const std::array<float, kCount>& values) {
    for (const float value : values) stream.WriteFloat(value);
}

template <std::size_t kCount>
void ReadFloats(MemoryStream& stream, std::array<float, kCount>& values) {
    for (float& value : values) value = stream.ReadFloat();
}

// Every place and weight of a sound block lies within this of the origin.
constexpr float kMaxMagnitude = 1.0e7f;

bool InRange(const float v) {
    return std::isfinite(v) && std::fabs(v) <= kMaxMagnitude;
}

template <std::size_t kCount>
bool AllInRange(const std::array<float, kCount>& values) {
    return std::all_of(values.begin(), values.end(), InRange);
}

bool InRange(const Vector3& v) {
    return InRange(v.x) && InRange(v.y) && InRange(v.z);
}

// A turn about the vertical followed by a shift, as the bounds transform is made.
bool IsTurnAndShift(const std::array<float, 9>& m) {
    constexpr float kTolerance = 1.0e-3f;
    return AllInRange(m) && std::fabs(m[0] - m[4]) < kTolerance && std::fabs(m[1] + m[3]) < kTolerance &&
           std::fabs(m[0] * m[0] + m[1] * m[1] - 1.0f) < kTolerance && m[2] == 0.0f && m[5] == 0.0f &&
           m[8] == 1.0f;
}

}  // namespace

void GameCamera::Save(MemoryStream& stream) const {
    stream.WriteUInt32(static_cast<std::uint32_t>(zoomLevel_));
    stream.WriteInt32(savedWord_);
    stream.WriteUInt32(static_cast<std::uint32_t>(mode_));
    WriteHandle(stream, trackedUnit_);
    stream.WriteFloat(unitOffset_.x);
    stream.WriteFloat(unitOffset_.y);
    stream.WriteFloat(unitOffset_.z);
    WriteFloats(stream, modelRotation_);
    // The camera runs no timer of the game: an idle timer member's record keeps the block's form.
    const TimerMember idle;
    idle.Save(stream);
    stream.WriteInt32(eventWrite_);
    stream.WriteInt32(eventFilled_);
    stream.WriteUInt32(static_cast<std::uint32_t>(eventPoints_.size()));
    for (const Vector3& point : eventPoints_) {
        stream.WriteFloat(point.x);
        stream.WriteFloat(point.y);
        stream.WriteFloat(point.z);
    }
    WriteNoHandles(stream, kFirstSlotHandles);
    WriteNoHandles(stream, kSecondSlotHandles);
    stream.WriteUInt8(0);
    WriteNoHandles(stream, kMoveHandles);
    WriteFloats(stream, boundsOrigin_);
    WriteFloats(stream, bounds_);
    for (const auto& corner : boundsCorners_) WriteFloats(stream, corner);
    stream.WriteFloat(mouseScrollFactor_);
    stream.WriteFloat(keyScrollFactor_);
    WriteFloats(stream, boundsScratch_);
    WriteFloats(stream, boundsMatrix_);
    WriteFloats(stream, boundsInverse_);
    WriteFloats(stream, groundWeights_);
}

bool GameCamera::Load(MemoryStream& stream) {
    // Read into a copy of the loaded state first, so that a block that runs out changes nothing.
    const std::uint32_t zoom = stream.ReadUInt32();
    const std::int32_t savedWord = stream.ReadInt32();
    stream.ReadUInt32();  // The mode: a model camera is not saved, so a loaded camera is in mode 0.
    const ObjectHandle tracked = ReadHandle(stream);
    Vector3 offset;
    offset.x = stream.ReadFloat();
    offset.y = stream.ReadFloat();
    offset.z = stream.ReadFloat();
    Matrix3x3 modelRotation{};
    ReadFloats(stream, modelRotation);
    TimerMember idle;
    idle.ReadRecord(stream);
    const std::int32_t eventWrite = stream.ReadInt32();
    const std::int32_t eventFilled = stream.ReadInt32();
    const std::uint32_t storedCount = stream.ReadUInt32();
    // The ring holds eight points: more in a file are read past and dropped.
    std::vector<Vector3> points(cc::kEventPointCount, Vector3{});
    if (storedCount > stream.Remaining() / 12) stream.MarkFailed();
    for (std::uint32_t i = 0; i < storedCount && !stream.Failed(); ++i) {
        Vector3 point;
        point.x = stream.ReadFloat();
        point.y = stream.ReadFloat();
        point.z = stream.ReadFloat();
        if (i < points.size()) points[i] = point;
    }
    SkipHandles(stream, kFirstSlotHandles + kSecondSlotHandles);
    stream.ReadUInt8();
    SkipHandles(stream, kMoveHandles);
    std::array<float, 2> origin{};
    std::array<float, 4> bounds{};
    Corners corners{};
    ReadFloats(stream, origin);
    ReadFloats(stream, bounds);
    for (auto& corner : corners) ReadFloats(stream, corner);
    const float mouseFactor = stream.ReadFloat();
    const float keyFactor = stream.ReadFloat();
    Matrix3x3 scratch{};
    Matrix3x3 matrix{};
    Matrix3x3 inverse{};
    std::array<float, 9> weights{};
    ReadFloats(stream, scratch);
    ReadFloats(stream, matrix);
    ReadFloats(stream, inverse);
    ReadFloats(stream, weights);
    if (stream.Failed()) return false;
    // A block whose numbers are not numbers or lie beyond any map, whose transforms are no turns,
    // or whose rectangle is inside out would put the camera nowhere: it is refused like a short one.
    bool sound = InRange(offset) && AllInRange(modelRotation) && AllInRange(origin) && AllInRange(bounds) &&
                 InRange(mouseFactor) && InRange(keyFactor) && AllInRange(scratch) && IsTurnAndShift(matrix) &&
                 IsTurnAndShift(inverse) && AllInRange(weights) &&
                 std::all_of(weights.begin(), weights.end(), [](const float w) { return w >= 0.0f; });
    for (const auto& corner : corners) sound = sound && AllInRange(corner);
    for (const Vector3& point : points) sound = sound && InRange(point);
    if (!sound || bounds[0] > bounds[2] || bounds[1] > bounds[3]) {
        stream.MarkFailed();
        return false;
    }

    StopAll(true);
    targetShakeOn_ = false;
    eyeShakeOn_ = false;
    zoomLevel_ = zoom <= static_cast<std::uint32_t>(cc::kMaxZoomLevel) ? static_cast<int>(zoom) : 0;
    SetCameraSoundState(zoomLevel_);
    savedWord_ = savedWord;
    ReleaseModelCamera();
    mode_ = 0;
    Unit* const unit = AsUnit(ResolveHandle(tracked));
    trackedUnit_ = unit != nullptr ? tracked : kNoHandle;
    unitOffset_ = offset;
    modelRotation_ = modelRotation;
    const int count = static_cast<int>(points.size());
    eventFilled_ = std::clamp(eventFilled, 0, count);
    eventWrite_ = eventWrite >= 0 && eventWrite < count ? eventWrite : 0;
    eventPoints_ = std::move(points);
    boundsOrigin_ = origin;
    bounds_ = bounds;
    boundsCorners_ = corners;
    mouseScrollFactor_ = mouseFactor;
    keyScrollFactor_ = keyFactor;
    boundsScratch_ = scratch;
    boundsMatrix_ = matrix;
    boundsInverse_ = inverse;
    groundWeights_ = weights;
    listenerCacheValid_ = false;
    if (ownCamera_ == nullptr) ResetValues();
    if (currentCamera_ != ownCamera_) currentCamera_ = ownCamera_;
    BindSceneCamera();
    return true;
}

}  // namespace tessera
