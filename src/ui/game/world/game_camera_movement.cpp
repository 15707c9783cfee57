// The game camera's movement: scrolling, pans, jumps, the event points and the tracked units.
#include <algorithm>
#include <bit>
#include <cmath>

#include "game/game.h"
#include "object/handle_table.h"
#include "sim/units/core/unit.h"
#include "sim/units/placement/unit_ground_placement.h"
#include "ui/game/world/camera_constants.h"
#include "ui/game/world/game_camera.h"

namespace tessera {
namespace {

namespace cc = camera_constants;

// Moves the camera's target point, either at once or by setting velocities for scrolls and pans.
// JumpTo and PanTo first drop the followed unit and stop any scroll or pan, so that two movements
// do not add up, and they clamp the destination to the bounds. Two lists feed the jumps: a ring of
// event points, and the local player's tracked units, held as handles. For both, a press within
// the repeat window of the last one steps on from a stored cursor, and a later press starts
// afresh.
float Distance2D(const Vector3& a, const Vector3& b) {
    return std::hypot(a.x - b.x, a.y - b.y);
}

bool IsOwnedByLocalPlayer(const Unit& unit) {
    const Game* const game = GetGame();
    return game != nullptr && unit.OwnerPlayerIndex() == static_cast<std::int32_t>(game->LocalPlayerIndex());
}

}  // namespace

// The unit is kept as a handle, to be resolved again at each use, not as a pointer that could
// outlive it. A null unit ends the following, and the other arguments are then ignored.
void GameCamera::SetTargetUnit(Unit* const unit, const float offsetX, const float offsetY, const bool useUnitRotation,
                               const bool eyeFixed) {
    if (unit == nullptr) {
        trackedUnit_ = kNoHandle;
        unitOffset_ = {};
        useUnitRotation_ = false;
        eyeFixed_ = false;
        return;
    }
    trackedUnit_ = unit->Handle();
    unitOffset_ = {offsetX, offsetY, 0.0f};
    useUnitRotation_ = useUnitRotation;
    eyeFixed_ = eyeFixed;
}

void GameCamera::JumpTo(const float x, const float y) {
    StopPan();
    StopScrolling();
    SetTargetUnit(nullptr, 0.0f, 0.0f, false, false);
    const Vector3 previous = targetPoint_;
    targetPoint_ = ClampToBounds({x, y, 0.0f});
    // The distance is measured after clamping and without height, so a far point that clamps back
    // to near the old target asks for no rescan.
    if (Distance2D(previous, targetPoint_) > cc::kRescanJumpDistance && host_ != nullptr) host_->RequestRescan();
}

void GameCamera::PanTo(const float x, const float y, const float duration, const float zOffset,
                       const bool withHeight) {
    SetTargetUnit(nullptr, 0.0f, 0.0f, false, false);
    StopScrolling();
    // This also switches off the absolute height of an earlier pan, so a pan without height does
    // not inherit it.
    StopPan();
    const Vector3 clamped = ClampToBounds({x, y, 0.0f});
    const float distance = Distance2D(clamped, targetPoint_);
    // A tiny duration or distance sets the point directly, which also keeps the divisions below
    // away from zero.
    if (std::fabs(duration) < cc::kEpsilon || distance < cc::kEpsilon) {
        targetPoint_ = clamped;
        return;
    }
    // A negative duration counts by its size. Going from (0, 0) to (300, 400) with a duration of 2
    // gives a velocity of (150, 200).
    const float length = std::fabs(duration);
    panVelocity_ = {(clamped.x - targetPoint_.x) / length, (clamped.y - targetPoint_.y) / length, 0.0f};
    panRemaining_ = length;
    if (withHeight) {
        absoluteHeight_.SetNow(targetPoint_.z);
        // The rate is the height difference spread over the pan: from 50 to ground at 80 plus an
        // offset of 20, over 2, it is 25 and ends at 100.
        absoluteHeight_.StartChange((clamped.z + zOffset - targetPoint_.z) / length, length);
        absoluteHeightOn_ = true;
    }
}

void GameCamera::PanToAtSpeed(const float x, const float y, const float height, const bool withHeight) {
    SetTargetUnit(nullptr, 0.0f, 0.0f, false, false);
    SetMode(0);
    const Vector3 clamped = ClampToBounds({x, y, 0.0f});
    const float distance = Distance2D(clamped, targetPoint_);
    if (distance < cc::kEpsilon) {
        PanTo(x, y, 0.0f, 0.0f, false);
        return;
    }
    // The duration grows with the distance, so short and long pans run at the same speed, the
    // lower of the two.
    const float speed = std::min(cc::kPanSpeed, cc::kForwardScrollSpeed);
    // The height change ends at the given height: the offset is taken from the clamped ground.
    PanTo(x, y, distance / speed, height - clamped.z, withHeight);
}

void GameCamera::Scroll(const std::uint32_t directions, const bool active, const float factor, const bool setCursor) {
    const float rotation = GetField(kRotation);
    for (std::uint32_t bit = 0; bit < 4; ++bit) {
        const std::uint32_t direction = 1u << bit;
        if ((directions & direction) == 0) continue;
        // Each named direction is cleared before it is set again, so a repeated key replaces its
        // velocity instead of adding to it. Directions not named keep running.
        scrollVelocity_[bit] = {};
        scrollDirections_ &= ~direction;
        if (!active) continue;
        const bool sideways = direction == kScrollLeft || direction == kScrollRight;
        // Sideways movement is a quarter turn clockwise from forward. With the rotation itself at
        // a quarter turn, forward runs along +y and right, at angle 0, along +x.
        const float angle = sideways ? rotation - cc::kQuarterTurn : rotation;
        const float sign = direction == kScrollBackward || direction == kScrollLeft ? -1.0f : 1.0f;
        const float speed = sign * (sideways ? cc::kSidewaysScrollSpeed : cc::kForwardScrollSpeed) * factor;
        scrollVelocity_[bit] = {speed * std::cos(angle), speed * std::sin(angle), 0.0f};
        scrollDirections_ |= direction;
    }
    if (setCursor && host_ != nullptr) host_->SetScrollCursor(active, directions);
}

void GameCamera::StopScrolling() {
    scrollVelocity_ = {};
    scrollDirections_ = 0;
}

void GameCamera::StopPan() {
    panVelocity_ = {};
    panRemaining_ = 0.0f;
    absoluteHeightOn_ = false;
    absoluteHeight_.StopChange();
}

bool GameCamera::IsMoving() const {
    return scrollDirections_ != 0 || IsPanning();
}

void GameCamera::SetHomePoint(const float x, const float y) {
    boundsOrigin_ = {x, y};
    targetPoint_ = {x, y, 0.0f};
    std::fill(eventPoints_.begin(), eventPoints_.end(), Vector3{});
    if (!eventPoints_.empty()) eventPoints_[0] = targetPoint_;
    eventWrite_ = 0;
    eventFilled_ = 1;
}

void GameCamera::AddEventPoint(const float x, const float y) {
    const int count = static_cast<int>(eventPoints_.size());
    if (count == 0) return;
    // The index advances before the write, so eventWrite_ is the newest point; once the ring is
    // full, the oldest is overwritten.
    eventWrite_ = (eventWrite_ + 1) % count;
    eventFilled_ = std::min(eventFilled_ + 1, count);
    // Clearing the time makes the next press start at this new point, even inside the repeat
    // window.
    eventJumpTime_ = 0.0f;
    eventPoints_[static_cast<std::size_t>(eventWrite_)] = ClampToBounds({x, y, 0.0f});
}

void GameCamera::JumpToEventPoint() {
    if (eventFilled_ <= 0 || host_ == nullptr || !host_->InputActive()) return;
    const float now = Now();
    // The written points sit behind eventWrite in the ring; within the window each press steps
    // one further back, wrapping over the points stored.
    int cursor = eventWrite_;
    if (eventJumpTime_ > 0.0f && now < eventJumpTime_ + cc::kRepeatWindow) {
        const int count = static_cast<int>(eventPoints_.size());
        // Counts how far the last shown point lies behind the newest, plus one; adding count keeps
        // the remainder from going negative. With 8 slots, newest 1, cursor 0 and 4 filled, back
        // is 2 and the cursor becomes 7; two presses later back reaches 4 and it returns to 1.
        const int back = (eventWrite_ - eventCursor_ + count) % count + 1;
        cursor = back >= eventFilled_ ? eventWrite_ : (eventWrite_ - back + count) % count;
    }
    eventJumpTime_ = now;
    eventCursor_ = cursor;
    targetPoint_ = eventPoints_[static_cast<std::size_t>(cursor)];
}

bool GameCamera::UsableTrackedUnit(const ObjectHandle& handle) const {
    if (handle.IsNone()) return false;
    const Unit* const unit = AsUnit(ResolveHandle(handle));
    return unit != nullptr && !unit->IsDead();
}

void GameCamera::UntrackUnit(const ObjectHandle handle) {
    const auto last = std::find(trackedUnits_.rbegin(), trackedUnits_.rend(), handle);
    // The slot is emptied, not erased, so the other indexes and trackCursor_ stay valid, and
    // SetUnitTracked can fill it again.
    if (last != trackedUnits_.rend()) *last = kNoHandle;
}

void GameCamera::SetUnitTracked(Unit& unit, const bool remove) {
    if (!IsOwnedByLocalPlayer(unit)) return;
    const ObjectHandle handle = unit.Handle();
    if (remove) {
        UntrackUnit(handle);
        return;
    }
    if (std::find(trackedUnits_.begin(), trackedUnits_.end(), handle) != trackedUnits_.end()) return;
    const auto free = std::find(trackedUnits_.begin(), trackedUnits_.end(), kNoHandle);
    if (free != trackedUnits_.end()) {
        *free = handle;
        return;
    }
    if (trackedUnits_.size() == trackedUnits_.capacity()) {
        // Below the cap, the reserved room goes 1, 3, 7, 15: at size 3, bit_floor(4) adds 4.
        const std::size_t step = std::min<std::size_t>(std::bit_floor(trackedUnits_.size() + 1), cc::kTrackedGrowthCap);
        trackedUnits_.reserve(trackedUnits_.size() + step);
    }
    trackedUnits_.push_back(handle);
}

void GameCamera::CycleTrackedUnits() {
    if (trackedUnits_.empty()) return;
    const float now = Now();
    const std::size_t count = trackedUnits_.size();
    std::size_t chosen = count;
    if (trackCycleTime_ > 0.0f && now < trackCycleTime_ + cc::kRepeatWindow) {
        // Starts after the cursor and comes back to it last: with 4 entries and cursor 2 it tries
        // 3, 0, 1, 2, so a sole usable unit is chosen again.
        for (std::size_t step = 1; step <= count && chosen == count; ++step) {
            const std::size_t index = (static_cast<std::size_t>(trackCursor_) + step) % count;
            if (UsableTrackedUnit(trackedUnits_[index])) chosen = index;
        }
    } else {
        // Usable units first, then in handle order: a total order, so every sort gives one list.
        std::stable_sort(trackedUnits_.begin(), trackedUnits_.end(), [this](const ObjectHandle& a, const ObjectHandle& b) {
            const bool usableA = UsableTrackedUnit(a);
            const bool usableB = UsableTrackedUnit(b);
            if (usableA != usableB) return usableA;
            return usableA && a < b;
        });
        for (std::size_t index = 0; index < count && chosen == count; ++index) {
            if (UsableTrackedUnit(trackedUnits_[index])) chosen = index;
        }
    }
    // An index equal to count means that no usable unit was found; the time and cursor then stay
    // as they were.
    if (chosen == count) return;
    trackCycleTime_ = now;
    trackCursor_ = static_cast<int>(chosen);
    // UsableTrackedUnit has just resolved this handle to a living unit, so the pointer is not
    // null.
    Unit* const unit = AsUnit(ResolveHandle(trackedUnits_[chosen]));
    const Vector3 point = GetUnitViewPosition(*unit).point;
    JumpTo(point.x, point.y);
}

}  // namespace tessera
