#pragma once
// Handle references: small reference-counted objects that name an engine object (a watcher, a
// value object) by its handle and resolve it on every use, so a holder never keeps a pointer to
// an object the engine has released. The kinds (listener, threshold, value range, body watch)
// derive from HandleRef and add their engine operations (object/watcher_ref.h).
//
// Saving: a class writes its counted pointer with WriteHandleRefPtr and reads it back with
// ReadHandleRefPtr<Kind>, which keeps the member as it is for a stored index of -1 and otherwise
// gives it a new reference of the kind (empty when the stored handle no longer resolves).

#include <cstdint>

#include "base/real.h"
#include "object/object_handle.h"
#include "platform/objects/ref_object.h"

namespace tessera {

namespace platform::objects {
class MemoryStream;
}

class Agent;
class HandleObject;
class ListenerRef;
class ThresholdListenerRef;

class HandleRef : public platform::objects::RefObject {
  public:
    HandleRef() = default;
    ~HandleRef() override = default;
    HandleRef(const HandleRef&) = delete;
    HandleRef& operator=(const HandleRef&) = delete;

    std::int32_t index = -1;
    std::int32_t serial = -1;

    ObjectHandle Handle() const { return {index, serial}; }
    void SetHandle(ObjectHandle handle) {
        index = handle.index;
        serial = handle.serial;
    }
    // Copies the object's index and serial; a null object leaves the reference unchanged.
    void SetFromLink(const HandleObject* link);

    // The engine object when its entry is in use with the same serial; null otherwise.
    HandleObject* Resolve() const;
    // The owner link of the referenced object (null when stale), and that link's agent.
    HandleObject* GetOwnerLink() const;
    Agent* GetLinkedAgent() const;
    // The object this one hangs under in the engine (null when stale or loose).
    HandleObject* GetAttachedObject() const;
    // Hangs the object under target (nothing when it is there already); null detaches it.
    void SetAttachedObject(HandleObject* target);
    // Has the engine release the object (when it resolves); the handle becomes (-1, -1).
    void ReleaseObject();

    // Names other's "+agl" owner link (none when other is null or has no live link) as the
    // partner of this reference's watcher object.
    void SetPartner(const HandleRef* other);
    // The partner link when it resolves and is not dead, and that link's agent.
    HandleObject* GetPartnerLink() const;
    Agent* GetPartnerAgent() const;
    bool HasSamePartner(const HandleRef& other) const { return GetPartnerAgent() == other.GetPartnerAgent(); }
    bool HasOtherPartner(const HandleRef& other) const { return !HasSamePartner(other); }

    // Makes a listener reference registered on the engine object behind this one (watching it,
    // for the agent that object belongs to); out holds the caller's reference. Null when this
    // reference does not resolve or no listener object could be made.
    ListenerRef* CreateListenerRef(platform::objects::RefPtr<ListenerRef>& out, Real a, Real b,
                                   std::int32_t value, Agent* listener, int placement) const;
    ThresholdListenerRef* CreateThresholdListenerRef(platform::objects::RefPtr<ThresholdListenerRef>& out,
                                                     Real parameter, Real threshold) const;

    // Kind operations: bind the new engine object to its owner link, attach it to a target.
    virtual void Bind(HandleObject* ownerLink, HandleObject* object);
    virtual void AttachToTarget(HandleObject* target);
};

// Index and serial of the pointee, or (-1, -1) for null.
void WriteHandleRefPtr(platform::objects::MemoryStream& stream, const HandleRef* pointer);
// Reads index and serial (see the top of this file); the reader of every kind.
template <typename Kind>
void ReadHandleRefPtr(platform::objects::MemoryStream& stream, platform::objects::RefPtr<Kind>& pointer);

// What ReadHandleRefPtr needs without the stream's header: reads the pair (false when the stream
// failed or the stored index is -1), and whether a handle names an in-use entry of that serial.
bool ReadHandleRefPair(platform::objects::MemoryStream& stream, ObjectHandle& handle);
bool HandleResolves(ObjectHandle handle);

// Has the engine release the object the reference names, when it resolves. Unlike
// HandleRef::ReleaseObject the reference keeps its handle, so it is only for a reference that is
// dropped at once by its sole holder (ReleaseAndDrop): one still held would save the stale handle,
// which the same game loaded again saves as (-1, -1).
void ReleaseNamedObject(const HandleRef& ref);
// The engine object goes with the counted reference: releases it and drops the reference;
// nothing for a null one.
template <typename Kind>
void ReleaseAndDrop(platform::objects::RefPtr<Kind>& ref) {
    if (!ref) return;
    ReleaseNamedObject(*ref);
    ref = nullptr;
}

template <typename Kind>
void ReadHandleRefPtr(platform::objects::MemoryStream& stream, platform::objects::RefPtr<Kind>& pointer) {
    ObjectHandle stored;
    if (!ReadHandleRefPair(stream, stored)) return;
    // The new reference is made (and held) before the old pointee loses its reference.
    platform::objects::RefPtr<Kind> fresh(new Kind());
    if (HandleResolves(stored)) fresh->SetHandle(stored);
    pointer = fresh;
}

}  // namespace tessera
