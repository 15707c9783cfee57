/*
 * Cuts held engine objects loose from a unit's moving point and binds the task classes to their
 * type codes. The release methods go through DetachHeldObject, which needs the reference still
 * set, so they clear it afterwards. Tasks with one reference clear it in any case; the one with
 * two skips a reference that is not live.
 */
#include "sim/units/orders/task.h"

#include "object/classes/class_binding.h"
#include "object/type_registry.h"
#include "pathing/handle_object.h"
#include "pathing/world_engine.h"
#include "platform/objects/memory_stream.h"

namespace tessera {

namespace {

using platform::objects::MemoryStream;

// Detaches a live reference from the unit's moving point and drops it; one that is not live
// stays as it is.
void ReleaseIfLive(HeldRef& ref, const HandleRef& unitPosition) {
    if (!IsHeldRefLive(ref)) return;
    DetachHeldObject(ref.Get(), unitPosition);
    ref = nullptr;
}

}  // namespace

void DetachHeldObject(const HandleRef* ref, const HandleRef& movingPoint) {
    if (ref == nullptr) return;
    HandleObject* const object = ref->Resolve();
    const HandleObject* const body = movingPoint.Resolve();
    // Tasks of several units can share the object, so one that now hangs under another unit's body
    // must keep its link.
    if (object == nullptr || body == nullptr || object->owner != body) return;
    TypeRegistry* const registry = GetTypeRegistry();
    // Without an engine the link stays as it is, yet the callers still drop their reference.
    if (registry == nullptr || registry->Engine() == nullptr) return;
    registry->Engine()->DetachLink(object);
}

// --- PointTask ---

void PointTask::ReleaseHeldReference(const HandleRef& unitPosition) {
    DetachHeldObject(heldRef.Get(), unitPosition);
    heldRef = nullptr;
}

// --- PointTargetTask ---

void PointTargetTask::ReleaseHeldReferences(const HandleRef& unitPosition) {
    ReleaseIfLive(heldRef2, unitPosition);
    ReleaseIfLive(heldRef, unitPosition);
}

void PointTargetTask::ReleaseHeldReferencesReversed(const HandleRef& unitPosition) {
    ReleaseIfLive(heldRef, unitPosition);
    ReleaseIfLive(heldRef2, unitPosition);
}

// --- TargetTask ---

void TargetTask::ReleaseHeldReference(const HandleRef& unitPosition, std::int32_t /*signal*/) {
    DetachHeldObject(heldRef.Get(), unitPosition);
    heldRef = nullptr;
}

// Each string must equal the class's kTypeCode, the code CreateTaskObject asks the registry for.
TESSERA_BIND_CLASS(Task, "task")
TESSERA_BIND_CLASS(OrderIdTask, "tskO")
TESSERA_BIND_CLASS(ParamTask, "tskP")
TESSERA_BIND_CLASS(PointTask, "tsk.")
TESSERA_BIND_CLASS(TwoPointTask, "tk.2")
TESSERA_BIND_CLASS(PointTargetTask, "tk.t")
TESSERA_BIND_CLASS(TargetTask, "tskt")
TESSERA_BIND_CLASS(TwoTargetTask, "tkt2")
TESSERA_BIND_CLASS(GotoTask, "tskg")
TESSERA_BIND_CLASS(AnimTask, "tskA")
TESSERA_BIND_CLASS(RealTask, "tskR")

}  // namespace tessera
