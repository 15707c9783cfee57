/*
 * Saves and loads the references that orders hold, and decides whether two orders aim at the same
 * thing. A held reference is written as a handle and looked up again in the handle table on load,
 * so one whose object is gone comes back empty. The IsSameTarget overrides below PointOrder first
 * ask their base class and then compare the fields they add.
 */
#include "sim/units/orders/order.h"

#include "object/classes/class_binding.h"
#include "object/handle_table.h"
#include "pathing/move_group.h"
#include "platform/objects/memory_stream.h"
#include "platform/support/memory.h"
#include "sim/units/orders/move_group_ref.h"

namespace tessera {

namespace {

using platform::objects::MemoryStream;

// 0xFFFFFFFF reads back as -1, the stored index at which ReadHeldRef leaves its reference as it
// is.
void WriteNoHandle(MemoryStream& stream) {
    stream.WriteUInt32(0xFFFFFFFFu);
    stream.WriteUInt32(0xFFFFFFFFu);
}

// The engine's bind after a load: the reference names the object it was stored with, or stays
// empty when that object is gone.
void BindHeldRef(HandleRef& ref, const HandleObject* object) {
    if (object == nullptr) {
        ref.SetHandle(kNoHandle);
        return;
    }
    ref.SetFromLink(object);
}

}  // namespace

// As this form is noexcept, a null result makes the new expression yield null without running the
// constructor, which is why ReadHeldRef tests the pointer.
void* OrderHandleRef::operator new(std::size_t size, const std::nothrow_t&) noexcept {
    return platform::support::MemAlloc(size, kAllocationTag, platform::support::kMemLineTypeTag);
}

void OrderHandleRef::operator delete(void* block) noexcept {
    platform::support::MemFree(block);
}

// The language calls this form when a constructor throws after the nothrow new.
void OrderHandleRef::operator delete(void* block, const std::nothrow_t&) noexcept {
    platform::support::MemFree(block);
}

bool IsHeldRefLive(const HeldRef& ref) {
    return ref && ref->Resolve() != nullptr;
}

void WriteHeldRef(MemoryStream& stream, const HeldRef& ref) {
    if (!IsHeldRefLive(ref)) {
        WriteNoHandle(stream);
        return;
    }
    WriteHandleRefPtr(stream, ref.Get());
}

void ReadHeldRef(MemoryStream& stream, HeldRef& ref) {
    ObjectHandle stored;
    if (!ReadHandleRefPair(stream, stored)) return;
    HandleObject* const object = LookupHandle(stored.index, stored.serial);
    if (object != nullptr && object->category == kCategoryMoveGroup) {
        // The walks find their group through its own kind of reference, and the group must go
        // with the last of its holders as it did before the save.
        platform::objects::RefPtr<MoveGroupRef> group(new (std::nothrow) MoveGroupRef());
        if (group) group->Hold(*static_cast<MoveGroup*>(object));
        // If there was no memory for the holder, group is empty and ref is cleared, just as in the
        // branch for other objects.
        ref = group;
        return;
    }
    OrderHandleRef* const fresh = new (std::nothrow) OrderHandleRef();
    if (fresh == nullptr) {
        ref = nullptr;
        return;
    }
    // ref takes hold of the new object here, which keeps fresh valid for the bind that follows.
    ref.Reset(fresh);
    BindHeldRef(*fresh, object);
}

bool SameResolvedAgent(const AgentHandleField& a, const AgentHandleField& b) {
    return ResolveHandle(a.Handle()) == ResolveHandle(b.Handle());
}

// --- PointOrder ---

bool PointOrder::IsSameTarget(const Order& other) const {
    // The cast also succeeds for derived classes: a plain point order at (5, 5) matches a target
    // order at (5, 5), while the target order asked about the point order answers false.
    const auto* const that = dynamic_cast<const PointOrder*>(&other);
    if (that == nullptr) return false;
    // Plain float compares: a NaN never equals anything.
    return x.Value() == that->x.Value() && y.Value() == that->y.Value();
}

// --- TwoPointOrder ---

bool TwoPointOrder::IsSameTarget(const Order& other) const {
    const auto* const that = dynamic_cast<const TwoPointOrder*>(&other);
    if (that == nullptr || !PointOrder::IsSameTarget(other)) return false;
    return x2.Value() == that->x2.Value() && y2.Value() == that->y2.Value();
}

// --- TargetOrder ---

bool TargetOrder::IsSameTarget(const Order& other) const {
    const auto* const that = dynamic_cast<const TargetOrder*>(&other);
    if (that == nullptr || !PointOrder::IsSameTarget(other)) return false;
    return SameResolvedAgent(target, that->target);
}

// --- TwoTargetOrder ---

bool TwoTargetOrder::IsSameTarget(const Order& other) const {
    const auto* const that = dynamic_cast<const TwoTargetOrder*>(&other);
    if (that == nullptr || !TargetOrder::IsSameTarget(other)) return false;
    return SameResolvedAgent(target2, that->target2);
}

TESSERA_BIND_CLASS(Order, "+ord")
TESSERA_BIND_CLASS(PointOrder, "ord.")
TESSERA_BIND_CLASS(TwoPointOrder, "or.2")
TESSERA_BIND_CLASS(TargetOrder, "ordt")
TESSERA_BIND_CLASS(TwoTargetOrder, "ort2")
TESSERA_BIND_CLASS(ValueOrder, "+otc")
TESSERA_BIND_CLASS(UnitRefOrder, "+orc")

}  // namespace tessera
