#pragma once
// Watcher references: the agent-side ends of the engine's watcher objects (listener objects and
// value watch objects, pathing/watcher_objects.h). Registering one creates the engine object,
// binds it under the owner's link, attaches it to the watched object and enters the owner's
// listener table under the new object's index, so that the engine's notification (which carries
// that index as key) reaches the right listener. Every operation resolves the handle first and
// does nothing (or answers 0) when the object is gone.

#include <cstdint>
#include <vector>

#include "base/real.h"
#include "base/type_code.h"
#include "object/handle_ref.h"
#include "object/typed_ref.h"

namespace tessera {

namespace platform::objects {
class Event;
class MemoryStream;
}  // namespace platform::objects

class Agent;
class ListenerObject;
class MovingPointRef;
class ValueWatchObject;

class ListenerRef : public HandleRef {
  public:
    static constexpr TypeCode kListenerKind = 0x6072746C;
    static constexpr TypeCode kObjectKind = 0x6070696C;
    // Ranges closer than this (world units) to the stored one are not stored again.
    static constexpr Real kRangeTolerance = 0.0000002f;

    ListenerObject* Object() const;

    // Creates the "^lis" object for owner watching target (may be null), sets its parameters and
    // enters owner's table for listener; the object, or null when none could be made.
    HandleObject* Register(Agent* owner, const HandleRef* target, Real a, Real b, std::int32_t value,
                           Agent* listener, int placement);
    HandleObject* RegisterIfOwner(Agent* owner, const HandleRef* target, Real a, Real b, std::int32_t value,
                                  Agent* listener, int placement);

    void Subscribe(std::int32_t value, Agent* listener);
    void Unsubscribe(Agent* listener);
    void Unregister();
    void UnregisterAll();

    Real GetRange() const;
    void SetRange(Real range);
    bool GetFlag() const;
    void SetFlag(bool on);
    void SetFlagOn() { SetFlag(true); }
    std::uint32_t GetWatchValue() const;
    void SetWatchTarget(const HandleRef* target);

    // Subscribes listener with the target's owner agent and links this object to the target;
    // nothing when the target is this object's current target already.
    void AttachTo(const HandleRef& target, std::int32_t value, Agent* listener);
    void DetachFrom(const HandleRef& target, Agent* listener);
    int Notify(const HandleRef& target, platform::objects::Event* event);
    bool ContainsRef(const HandleRef* other) const;
    // The live agents behind the member list, in its order.
    void CollectAgents(std::vector<TypedRef<CodeFromString("+aga")>>& out) const;

    void AttachToTarget(HandleObject* target) override;

  protected:
    virtual TypeCode Kind() const { return kObjectKind; }
};

// The listener kind that watches links and reports the partner agent.
class LinkListenerRef final : public ListenerRef {
  public:
    static constexpr TypeCode kLinkKind = 0x606C6B6C;

  protected:
    TypeCode Kind() const override { return kLinkKind; }
};

// The listener kind that watches positions around a moving body.
class PositionListenerRef final : public ListenerRef {
  public:
    static constexpr TypeCode kPositionKind = 0x60706F73;

  protected:
    TypeCode Kind() const override { return kPositionKind; }
};

// Steps of the shared registration: owner's live link, the object (second array for mode 2 or
// an owner link there), bind, the owner's subscription, listener value and watch target.
HandleObject* RegisterListenerObject(ListenerRef& ref, Agent* owner, std::int32_t value,
                                     const HandleRef* target, Agent* listener, int mode);

class ThresholdListenerRef final : public HandleRef {
  public:
    static constexpr TypeCode kKind = 0x6072636D;
    static constexpr Real kSmallestThreshold = 0.0001f;
    static constexpr Real kDefaultThreshold = 0.001f;

    ValueWatchObject* Object() const;
    HandleObject* Register(Agent* owner, const HandleRef* target, Real parameter, Real threshold);
    void AttachToTarget(HandleObject* target) override;
};

class ValueRangeRef final : public HandleRef {
  public:
    static constexpr TypeCode kKind = 0x6072706D;

    ValueWatchObject* Object() const;
    HandleObject* Register(Agent* owner, const HandleRef* target, Real a, Real b, Real c);
    void AttachToTarget(HandleObject* target) override;
};

// Registers a listener object for owner on a live body: placed in the second array when the body
// is, given the range (world units) and attached to the body. Null when the body or the owner's
// link is not live.
HandleObject* RegisterPositionListener(ListenerRef& ref, Agent* owner, const MovingPointRef& body,
                                       std::int32_t value, const HandleRef* target, Agent* listener,
                                       const Real& range, int mode);
inline HandleObject* RegisterPositionListenerAlt(ListenerRef& ref, Agent* owner, const MovingPointRef& body,
                                                 std::int32_t value, const HandleRef* target, Agent* listener,
                                                 const Real& range, int mode) {
    return RegisterPositionListener(ref, owner, body, value, target, listener, range, mode);
}

// The second watcher kind of moving bodies: a "^mod" body-watch object hung under the owner's link
// and attached to the body, with a value and a grid pair. No subscription is made.
class BodyWatchRef final : public HandleRef {
  public:
    static constexpr TypeCode kKind = 0x6070766D;

    ValueWatchObject* Object() const;
    // Null when the body or the owner's link is not live. A value of 0 means no limit (the
    // largest finite Real).
    HandleObject* Register(Agent* owner, const MovingPointRef& body, const Real& u, const Real& v,
                           const Real& value);
    HandleObject* RegisterAlt(Agent* owner, const MovingPointRef& body, const Real& u, const Real& v,
                              const Real& value) {
        return Register(owner, body, u, v, value);
    }
    void SetValue(const Real& value);
    // u and v in world units, kept in grid units.
    void SetPair(const Real& u, const Real& v);
    void AttachToTarget(HandleObject* target) override;
};

inline void ReadThresholdListenerRefPtr(platform::objects::MemoryStream& stream,
                                        platform::objects::RefPtr<ThresholdListenerRef>& pointer) {
    ReadHandleRefPtr(stream, pointer);
}

// A listener's cancel takes it out of its owner's table before the engine object goes; then the
// reference is dropped. Nothing for a null one.
inline void ReleaseAndDrop(platform::objects::RefPtr<ListenerRef>& ref) {
    if (!ref) return;
    ref->Unregister();
    ref = nullptr;
}

}  // namespace tessera
