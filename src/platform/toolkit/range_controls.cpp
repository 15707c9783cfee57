/*
 * Keeps a position between two bounds, silently when code sets it and with an event when a
 * person's move really changes it.
 */
#include "platform/toolkit/range_controls.h"

#include <algorithm>
#include <limits>

namespace tessera::platform::toolkit {

void RangeControl::SetRange(const std::int32_t minimum, const std::int32_t maximum) {
    // The bounds are ordered first because std::clamp needs low <= high: (10, 3) becomes 3..10,
    // and a position of 0 then moves to 3.
    minimum_ = std::min(minimum, maximum);
    maximum_ = std::max(minimum, maximum);
    position_ = std::clamp(position_, minimum_, maximum_);
}

void RangeControl::SetValue(const std::int32_t position) {
    position_ = std::clamp(position, minimum_, maximum_);
}

void RangeControl::UserMoveTo(const std::int32_t position) {
    if (!AcceptsInput() || Kind() == ControlKind::kProgressBar) return;
    const std::int32_t clamped = std::clamp(position, minimum_, maximum_);
    if (clamped == position_) return;
    position_ = clamped;
    Notify(kEventChanged, position_);
}

void WidgetSpin::UserStep(const int direction) {
    if (direction == 0) return;
    // 64 bits keep the step from overflowing at the int32 limits; UserMoveTo then applies the
    // control's own range.
    const std::int64_t next = static_cast<std::int64_t>(GetValue()) + (direction > 0 ? 1 : -1);
    UserMoveTo(static_cast<std::int32_t>(std::clamp<std::int64_t>(
        next, std::numeric_limits<std::int32_t>::min(), std::numeric_limits<std::int32_t>::max())));
}

}  // namespace tessera::platform::toolkit
