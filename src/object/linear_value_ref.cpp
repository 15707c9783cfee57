/*
 * Reads and changes an engine-side linear value through a handle that is resolved again on each
 * call, so no object pointer is kept between calls. Create makes the object, fills it in and then
 * points the handle at it. From then on a getter whose handle no longer resolves works with 0.
 * Changes of value and bounds go through engine functions, while the rate is handed to the object
 * itself.
 */
#include "object/linear_value_ref.h"

#include "object/agent.h"
#include "object/agent_link.h"
#include "object/handle_table.h"
#include "object/moving_point_ref.h"
#include "object/type_registry.h"
#include "pathing/linear_value.h"
#include "pathing/world_engine.h"

namespace tessera {

LinearValue* LinearValueRef::ResolveValue() const {
    return static_cast<LinearValue*>(LookupHandleOfCategory(index, serial, kCategoryLinearValue));
}

bool LinearValueRef::Create(Agent* owner, Real base, Real rate, Real minimum, Real maximum) {
    const TypeRegistry* const registry = GetTypeRegistry();
    if (registry == nullptr || registry->Engine() == nullptr) return false;
    // The owner may be null; the value is then created with a null link.
    AgentLink* const link = owner != nullptr ? GetAgentLink(owner) : nullptr;
    LinearValue* const value = CreateLinearValue(*registry->Engine(), link);
    if (value == nullptr) return false;
    value->base = base;
    value->rate = rate;
    value->SetBounds(minimum, maximum);
    // The handle is set last, so a failed Create leaves the reference naming what it named before.
    SetFromLink(value);
    return true;
}

Real LinearValueRef::GetValue() const {
    const LinearValue* const value = ResolveValue();
    return value != nullptr ? value->CurrentValue() : 0;
}

void LinearValueRef::SetValue(Real v) {
    LinearValue* const value = ResolveValue();
    if (value == nullptr) return;
    // Shifting by (v - clamped value) would leave a value that ran past a bound reading the old
    // excess back later; shifting from the unclamped value makes the next read give v.
    EngineAdjustBase(value, v - value->RawValue());
}

Real LinearValueRef::GetMinimum() const {
    const LinearValue* const value = ResolveValue();
    return value != nullptr ? value->minimum : 0;
}

Real LinearValueRef::GetMaximum() const {
    const LinearValue* const value = ResolveValue();
    return value != nullptr ? value->maximum : 0;
}

void LinearValueRef::SetMinimum(Real v) {
    LinearValue* const value = ResolveValue();
    if (value == nullptr) return;
    // The engine call takes both bounds, so the one that stays is read back and passed along.
    EngineSetBounds(value, v, value->maximum);
}

void LinearValueRef::SetMaximum(Real v) {
    LinearValue* const value = ResolveValue();
    if (value == nullptr) return;
    EngineSetBounds(value, value->minimum, v);
}

void LinearValueRef::SetRange(Real minimum, Real maximum) {
    EngineSetBounds(ResolveValue(), minimum, maximum);
}

Real LinearValueRef::GetRate() const {
    const LinearValue* const value = ResolveValue();
    return value != nullptr ? value->rate : 0;
}

void LinearValueRef::SetRate(Real rate) {
    if (LinearValue* const value = ResolveValue()) value->SetRate(rate);
}

void LinearValueRef::SetAngle(const Real& a) {
    SetValue(WrapAngle(a));
}

Real LinearValueRef::GetAngle() const {
    // Wrapped again after the read, because a non-zero rate can carry the stored angle past a full
    // turn.
    return WrapAngle(GetValue());
}

}  // namespace tessera
