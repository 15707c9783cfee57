/*
 * Carries out the operations of a HandleRef on the engine object that its index and serial name.
 * Each use looks the handle up again in the current handle table, and attaching or releasing also
 * needs the engine from the type registry. Agents are reached through links: an object's owner
 * carries an agent only if its category is kCategoryAgentLink. The functions at the end store a
 * handle as two 32-bit numbers and read it back in the same order.
 */
#include "object/handle_ref.h"

#include "object/handle_table.h"
#include "object/type_registry.h"
#include "object/watcher_ref.h"
#include "pathing/handle_object.h"
#include "pathing/watcher_objects.h"
#include "pathing/world_engine.h"
#include "platform/objects/memory_stream.h"

namespace tessera {

namespace {

WorldEngine* Engine() {
    TypeRegistry* const registry = GetTypeRegistry();
    return registry != nullptr ? registry->Engine() : nullptr;
}

// What a reference may have the engine release. A class info goes only with its type, whose record
// still names it: a reference naming one (a damaged saved game can make any handle a watcher's)
// would leave that record naming a freed object.
void ReleaseReferenced(HandleObject* const object) {
    WorldEngine* const engine = Engine();
    if (object != nullptr && engine != nullptr && object->category != kCategoryClassInfo)
        engine->ReleaseObject(object);
}

}  // namespace

void HandleRef::SetFromLink(const HandleObject* link) {
    if (link == nullptr) return;
    index = link->index;
    serial = link->serial;
}

HandleObject* HandleRef::Resolve() const {
    return LookupHandle(index, serial);
}

HandleObject* HandleRef::GetOwnerLink() const {
    const HandleObject* const object = Resolve();
    return object != nullptr ? object->owner : nullptr;
}

Agent* HandleRef::GetLinkedAgent() const {
    const HandleObject* const link = GetOwnerLink();
    // An owner can be an object of another category, so the category is tested before the link is
    // asked for its agent.
    return link != nullptr && link->category == kCategoryAgentLink ? link->CarriedAgent() : nullptr;
}

HandleObject* HandleRef::GetAttachedObject() const {
    return GetOwnerLink();
}

void HandleRef::SetAttachedObject(HandleObject* target) {
    HandleObject* const object = Resolve();
    WorldEngine* const engine = Engine();
    // Comparing with the present owner also covers a loose object and a null target: both are
    // null, so no detach is requested.
    if (object == nullptr || engine == nullptr || object->owner == target) return;
    if (target != nullptr) {
        AttachToTarget(target);
    } else {
        engine->DetachLink(object);
    }
}

void HandleRef::ReleaseObject() {
    // The object is resolved before the handle is cleared, because afterwards nothing would name
    // it. The handle is cleared even when it was stale or named a class info that is kept.
    ReleaseReferenced(Resolve());
    SetHandle(kNoHandle);
}

void ReleaseNamedObject(const HandleRef& ref) {
    ReleaseReferenced(ref.Resolve());
}

void HandleRef::SetPartner(const HandleRef* other) {
    const HandleObject* const link = other != nullptr ? other->GetOwnerLink() : nullptr;
    const bool named = link != nullptr && link->category == kCategoryAgentLink;
    // Without an agent link as other's owner, kNoHandle is passed on, not the partner already
    // stored.
    EngineSetPartner(Resolve(), named ? ObjectHandle{link->index, link->serial} : kNoHandle);
}

HandleObject* HandleRef::GetPartnerLink() const {
    const WatcherState* const state = WatcherStateOf(Resolve());
    if (state == nullptr) return nullptr;
    HandleObject* const link = LookupHandle(state->partner.index, state->partner.serial);
    // The lookup ignores the dead flag, so a dead partner link still resolves and has to be ruled
    // out here.
    return link != nullptr && !link->IsDead() ? link : nullptr;
}

Agent* HandleRef::GetPartnerAgent() const {
    const HandleObject* const link = GetPartnerLink();
    return link != nullptr && link->category == kCategoryAgentLink ? link->CarriedAgent() : nullptr;
}

namespace {

// The agent an engine object belongs to: a link's own agent, or the agent of its owner link.
Agent* AgentOfObject(const HandleObject* object) {
    if (object == nullptr) return nullptr;
    if (object->category == kCategoryAgentLink) return object->CarriedAgent();
    // Only one step up is taken: an object whose direct owner is not an agent link belongs to no
    // agent, even if that owner hangs under one.
    const HandleObject* const owner = object->owner;
    return owner != nullptr && owner->category == kCategoryAgentLink ? owner->CarriedAgent() : nullptr;
}

}  // namespace

ListenerRef* HandleRef::CreateListenerRef(platform::objects::RefPtr<ListenerRef>& out, Real a, Real b,
                                          std::int32_t value, Agent* listener, int placement) const {
    // Cleared first, so that every failure below leaves the caller with null and not with an
    // earlier listener.
    out = nullptr;
    const HandleObject* const object = Resolve();
    if (object == nullptr) return nullptr;
    platform::objects::RefPtr<ListenerRef> made(new ListenerRef());
    if (made->Register(AgentOfObject(object), this, a, b, value, listener, placement) == nullptr)
        return nullptr;
    // The new listener is handed over only once registered; on failure made drops it. The returned
    // raw pointer is kept alive by out, so it is valid only while a counted reference remains.
    out = made;
    return out.Get();
}

ThresholdListenerRef* HandleRef::CreateThresholdListenerRef(
    platform::objects::RefPtr<ThresholdListenerRef>& out, Real parameter, Real threshold) const {
    out = nullptr;
    const HandleObject* const object = Resolve();
    if (object == nullptr) return nullptr;
    platform::objects::RefPtr<ThresholdListenerRef> made(new ThresholdListenerRef());
    // The watched agent comes from the referenced object itself, or from its owner link, as in
    // CreateListenerRef.
    if (made->Register(AgentOfObject(object), this, parameter, threshold) == nullptr) return nullptr;
    out = made;
    return out.Get();
}

void HandleRef::Bind(HandleObject* ownerLink, HandleObject* object) {
    // The base kind hangs the new object under its owner's link, so that it goes with the owner.
    WorldEngine* const engine = Engine();
    if (engine != nullptr && object != nullptr && ownerLink != nullptr) engine->AttachLink(object, ownerLink);
}

// The base kind has no way to attach, so SetAttachedObject with a non-null target changes nothing
// unless a derived kind overrides this.
void HandleRef::AttachToTarget(HandleObject* /*target*/) {}

void WriteHandleRefPtr(platform::objects::MemoryStream& stream, const HandleRef* pointer) {
    const ObjectHandle handle = pointer != nullptr ? pointer->Handle() : kNoHandle;
    stream.WriteUInt32(static_cast<std::uint32_t>(handle.index));
    stream.WriteUInt32(static_cast<std::uint32_t>(handle.serial));
}

bool ReadHandleRefPair(platform::objects::MemoryStream& stream, ObjectHandle& handle) {
    // Both numbers are read before either is judged, so a stored (-1, -1) still moves the stream
    // on to the next field. The caller's handle is overwritten even when the result is false.
    handle.index = stream.ReadInt32();
    handle.serial = stream.ReadInt32();
    return !stream.Failed() && handle.index != -1;
}

bool HandleResolves(ObjectHandle handle) {
    return LookupHandle(handle.index, handle.serial) != nullptr;
}

}  // namespace tessera
