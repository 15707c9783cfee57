/*
 * Runs one camera value through a timed linear change: StartChange fixes the rate and the end
 * point, repeated Advance calls use up the remaining time, and StopChange or SetNow drops what is
 * left.
 */
#include "ui/game/world/camera_field.h"

#include <algorithm>

#include "ui/game/world/game_camera.h"

namespace tessera {

float CameraField::Limit(const float value) const {
    if (angle_) return GameCamera::WrapAngle(value);
    return std::clamp(value, minimum_, maximum_);
}

void CameraField::SetNow(const float value) {
    StopChange();
    value_ = Limit(value);
}

void CameraField::StartChange(const float rate, const float duration) {
    StopChange();
    if (!(duration > 0.0f)) return;
    rate_ = rate;
    remaining_ = duration;
    target_ = value_ + rate * duration;
}

void CameraField::StopChange() {
    rate_ = 0.0f;
    remaining_ = 0.0f;
}

void CameraField::Advance(const float seconds) {
    if (!IsChanging() || !(seconds > 0.0f)) return;
    // The last step is cut to the time left: with 0.2 s remaining, a 0.5 s frame moves only 0.2 s.
    const float step = std::min(seconds, remaining_);
    value_ = Limit(value_ + rate_ * step);
    remaining_ -= step;
    if (remaining_ > 0.0f) return;
    // The end lands on the target, not on the sum of the steps.
    value_ = Limit(target_);
    StopChange();
}

}  // namespace tessera
