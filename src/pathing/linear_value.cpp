#include "pathing/linear_value.h"

#include <algorithm>

#include "pathing/watcher_objects.h"
#include "pathing/world_engine.h"

namespace tessera {

LinearValue::LinearValue(WorldEngine* engine) : HandleObject(kCategoryLinearValue), engine_(engine) {
    classCode = kCategoryLinearValue;
    referenceTicks = engine_ != nullptr ? engine_->MotionTicks() : 0;
}

Real LinearValue::ElapsedTime() const {
    return engine_ != nullptr ? engine_->MotionSince(referenceTicks) : 0;
}

Real LinearValue::CurrentValue() const {
    const Real v = RawValue();
    if (v < minimum) return minimum;
    if (v > maximum) return maximum;
    return v;
}

Real LinearValue::ValueAfter(const std::uint64_t ticks) const {
    const std::uint64_t now = engine_ != nullptr ? engine_->MotionTicks() : referenceTicks;
    const Real v = base + rate * WorldEngine::MotionBetween(referenceTicks, now + ticks);
    if (v < minimum) return minimum;
    if (v > maximum) return maximum;
    return v;
}

std::uint64_t LinearValue::TicksUntilInRange(const Real low, const Real high,
                                             const std::uint64_t limit) const {
    const Real now = CurrentValue();
    const auto inRange = [&](const Real v) { return low <= v && v <= high; };
    if (inRange(now) || engine_ == nullptr || limit == 0) return 0;
    // The value moves one way only, so "has reached the near edge" holds from some tick on; the
    // first such tick is found by bisection over the reads themselves, which makes it the very
    // tick at which a read first gives a value in range.
    bool rising = false;
    if (now < low && rate > 0) {
        rising = true;
    } else if (!(now > high && rate < 0)) {
        return 0;
    }
    const auto reached = [&](const std::uint64_t ticks) {
        const Real v = ValueAfter(ticks);
        return rising ? v >= low : v <= high;
    };
    if (!reached(limit)) return 0;
    std::uint64_t before = 0;  // not reached
    std::uint64_t after = limit;
    while (after - before > 1) {
        const std::uint64_t middle = before + (after - before) / 2;
        if (reached(middle)) {
            after = middle;
        } else {
            before = middle;
        }
    }
    // A range so narrow that the value steps over it is never entered.
    return inRange(ValueAfter(after)) ? after : 0;
}

void LinearValue::AdjustBase(const Real delta) {
    base += delta;
    Changed();
}

void LinearValue::SetBounds(const Real newMinimum, const Real newMaximum) {
    minimum = newMinimum;
    maximum = newMaximum;
    Changed();
}

void LinearValue::SetRate(const Real newRate) {
    base = RawValue();
    referenceTicks = engine_ != nullptr ? engine_->MotionTicks() : 0;
    rate = newRate;
    Changed();
}

void LinearValue::AddWatcher(const HandleObject& listener) {
    const ObjectHandle handle{listener.index, listener.serial};
    const auto at = std::lower_bound(watchers_.begin(), watchers_.end(), handle, HandleOrderBefore);
    if (at == watchers_.end() || !(*at == handle)) watchers_.insert(at, handle);
}

void LinearValue::Changed() {
    if (engine_ == nullptr || watchers_.empty()) return;
    // A report may release watchers or this value: work from a copy and resolve each one.
    WorldEngine& engine = *engine_;
    const std::vector<ObjectHandle> watchers = watchers_;
    const ObjectHandle self{index, serial};
    for (const ObjectHandle handle : watchers) {
        const bool watching = EvaluateValueWatcher(engine, handle, self);
        // The value itself may have gone with a report.
        if (FindEngineObject(engine, self) == nullptr) return;
        if (!watching) std::erase(watchers_, handle);
    }
}

LinearValue* CreateLinearValue(WorldEngine& engine, HandleObject* ownerLink) {
    CreateRequest request;
    request.category = kCategoryLinearValue;
    request.classCode = kCategoryLinearValue;
    HandleObject* const object = engine.CreateFromRequest(request, 1, 1);
    if (object == nullptr || object->category != kCategoryLinearValue) return nullptr;
    if (ownerLink != nullptr) engine.AttachLink(object, ownerLink);
    return static_cast<LinearValue*>(object);
}

void EngineSetBounds(LinearValue* value, Real minimum, Real maximum) {
    if (value != nullptr) value->SetBounds(minimum, maximum);
}

void EngineAdjustBase(LinearValue* value, Real delta) {
    if (value != nullptr) value->AdjustBase(delta);
}

}  // namespace tessera
