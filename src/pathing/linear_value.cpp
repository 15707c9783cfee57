#include "pathing/linear_value.h"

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

void LinearValue::SetRate(Real newRate) {
    base = RawValue();
    referenceTicks = engine_ != nullptr ? engine_->MotionTicks() : 0;
    rate = newRate;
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
