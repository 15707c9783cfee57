#include "object/handle_ref.h"

#include "object/handle_table.h"
#include "object/type_registry.h"
#include "pathing/handle_object.h"
#include "pathing/world_engine.h"
#include "platform/objects/memory_stream.h"

namespace tessera {

namespace {

WorldEngine* Engine() {
    TypeRegistry* const registry = GetTypeRegistry();
    return registry != nullptr ? registry->Engine() : nullptr;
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
    return link != nullptr && link->category == kCategoryAgentLink ? link->agent : nullptr;
}

HandleObject* HandleRef::GetAttachedObject() const {
    return GetOwnerLink();
}

void HandleRef::SetAttachedObject(HandleObject* target) {
    HandleObject* const object = Resolve();
    WorldEngine* const engine = Engine();
    if (object == nullptr || engine == nullptr || object->owner == target) return;
    if (target != nullptr) {
        AttachToTarget(target);
    } else {
        engine->DetachLink(object);
    }
}

void HandleRef::ReleaseObject() {
    HandleObject* const object = Resolve();
    WorldEngine* const engine = Engine();
    if (object != nullptr && engine != nullptr) engine->ReleaseObject(object);
    SetHandle(kNoHandle);
}

void HandleRef::Bind(HandleObject* ownerLink, HandleObject* object) {
    // The base kind hangs the new object under its owner's link, so that it goes with the owner.
    WorldEngine* const engine = Engine();
    if (engine != nullptr && object != nullptr && ownerLink != nullptr) engine->AttachLink(object, ownerLink);
}

void HandleRef::AttachToTarget(HandleObject* /*target*/) {}

void WriteHandleRefPtr(platform::objects::MemoryStream& stream, const HandleRef* pointer) {
    const ObjectHandle handle = pointer != nullptr ? pointer->Handle() : kNoHandle;
    stream.WriteUInt32(static_cast<std::uint32_t>(handle.index));
    stream.WriteUInt32(static_cast<std::uint32_t>(handle.serial));
}

bool ReadHandleRefPair(platform::objects::MemoryStream& stream, ObjectHandle& handle) {
    handle.index = stream.ReadInt32();
    handle.serial = stream.ReadInt32();
    return !stream.Failed() && handle.index != -1;
}

bool HandleResolves(ObjectHandle handle) {
    return LookupHandle(handle.index, handle.serial) != nullptr;
}

}  // namespace tessera
