/*
 * Creates listener and value watch objects in the engine and ties them to an owner agent and a
 * watched object. The registrations follow one path: create the object, point the ref at it, bind
 * it under the owner's link, fill in its values and set the target. From then on the ref holds
 * only an index and a serial, and the methods resolve it again on each call, doing nothing or
 * returning a neutral value when it is stale. Callbacks are kept apart from the objects, in the
 * listener lists of agents under the watcher's handle index, so ending a listener means removing
 * those entries as well as releasing the object.
 */
#include "object/watcher_ref.h"

#include <cmath>
#include <limits>

#include "object/agent.h"
#include "object/agent_link.h"
#include "object/handle_table.h"
#include "object/map_rect.h"
#include "object/moving_point_ref.h"
#include "object/type_registry.h"
#include "pathing/handle_slots.h"
#include "pathing/watcher_objects.h"
#include "pathing/world_engine.h"
#include "platform/objects/event_dispatch.h"

namespace tessera {

namespace {

// Grid units are 32 world units.
constexpr Real kWorldPerGrid = 32.0f;

// Null while there is no type registry, so callers have to check the result.
WorldEngine* Engine() {
    TypeRegistry* const registry = GetTypeRegistry();
    return registry != nullptr ? registry->Engine() : nullptr;
}

// The array an object lives in is read from a bit of its handle index. Null counts as not in the
// second array, so callers can pass an optional target or owner link directly.
bool InSecondArray(const HandleObject* object) {
    return object != nullptr &&
           (static_cast<std::uint32_t>(object->index) & HandleSlots::kSecondArrayBit) != 0;
}

// The owner's own link when it is live.
HandleObject* LiveLinkOf(const Agent* owner) {
    AgentLink* const link = owner != nullptr ? GetAgentLink(owner) : nullptr;
    return link != nullptr && !link->IsDead() ? link : nullptr;
}

// Returns null without an engine, when creation fails, or when the object that comes back has
// another category. The category check is what entitles callers to cast the result to
// ListenerObject or ValueWatchObject.
HandleObject* CreateWatcher(TypeCode category, TypeCode kind, bool secondArray) {
    WorldEngine* const engine = Engine();
    if (engine == nullptr) return nullptr;
    CreateRequest request;
    request.category = category;
    request.classCode = kind;
    // Here -2 asks for a slot in the second array and -1 for the ordinary one.
    request.engineWord1 = secondArray ? -2 : -1;
    HandleObject* const object = engine->CreateFromRequest(request, 1, 1);
    return object != nullptr && object->category == category ? object : nullptr;
}

// Null for a stale handle and for an object of another category. The category is compared before
// the static_cast, which does no checking itself; the kind within the category is not compared.
template <typename T>
T* ResolveAs(const HandleRef& ref, TypeCode category) {
    HandleObject* const object = ref.Resolve();
    return object != nullptr && object->category == category ? static_cast<T*>(object) : nullptr;
}

// The agent of the owner link of a referenced object.
Agent* OwnerAgentOf(const HandleRef& ref) {
    return ref.GetLinkedAgent();
}

}  // namespace

// --- ListenerRef ---

ListenerObject* ListenerRef::Object() const {
    return ResolveAs<ListenerObject>(*this, kCategoryListener);
}

// The owner is optional: without one the watcher is still created, but no callback is added. A
// null or stale target likewise only skips the attachment.
HandleObject* ListenerRef::Register(Agent* owner, const HandleRef* target, Real a, Real b, std::int32_t value,
                                    Agent* listener, int placement) {
    HandleObject* const watched = target != nullptr ? target->Resolve() : nullptr;
    HandleObject* const ownerLink = owner != nullptr ? GetAgentLink(owner) : nullptr;
    // One participant in the second array is enough to put the watcher there; placement 2 requests
    // it outright.
    const bool second = InSecondArray(ownerLink) || InSecondArray(watched) || placement == 2;
    // A ref whose kind is kObjectKind is created as kListenerKind here. RegisterListenerObject is
    // the function that creates the object kind itself; refs with another kind keep theirs.
    const TypeCode kind = Kind() == kObjectKind ? kListenerKind : Kind();
    HandleObject* const object = CreateWatcher(kCategoryListener, kind, second);
    if (object == nullptr) return nullptr;
    // Must come before AttachToTarget, which finds the new object by resolving this ref.
    SetFromLink(object);
    Bind(ownerLink, object);
    ListenerObject* const listenerObject = static_cast<ListenerObject*>(object);
    listenerObject->listenerValue = value;
    // The range comes first: a watched value is evaluated as soon as it is attached.
    listenerObject->parameterA = a;
    listenerObject->parameterB = b;
    if (watched != nullptr) AttachToTarget(watched);
    // The entry is filed under the watcher's handle index. The removal functions below need the
    // same index to find it again.
    if (owner != nullptr) owner->AddListener(static_cast<std::uint32_t>(object->index), value, listener);
    return object;
}

// Refuses a null owner before anything is created, whereas Register would make a watcher without
// an owner.
HandleObject* ListenerRef::RegisterIfOwner(Agent* owner, const HandleRef* target, Real a, Real b,
                                           std::int32_t value, Agent* listener, int placement) {
    if (owner == nullptr) return nullptr;
    return Register(owner, target, a, b, value, listener, placement);
}

// Adds a further callback on the agent that owns the watcher. A null listener means that agent
// listens itself, and Unsubscribe makes the same substitution, so calls with null pair up.
void ListenerRef::Subscribe(std::int32_t value, Agent* listener) {
    Agent* const agent = Object() != nullptr ? GetLinkedAgent() : nullptr;
    if (agent == nullptr) return;
    agent->AddListener(static_cast<std::uint32_t>(index), value, listener != nullptr ? listener : agent);
}

void ListenerRef::Unsubscribe(Agent* listener) {
    Agent* const agent = Object() != nullptr ? GetLinkedAgent() : nullptr;
    if (agent == nullptr) return;
    agent->RemoveListener(static_cast<std::uint32_t>(index), listener != nullptr ? listener : agent);
}

// The callback is removed first, because the agent is found through the object that ReleaseObject
// gives up. Only the owner's entry goes; entries made by AttachTo on the agents of watched objects
// are left to DetachFrom or UnregisterAll.
void ListenerRef::Unregister() {
    if (Resolve() == nullptr) return;
    if (Agent* const agent = GetLinkedAgent())
        agent->RemoveListener(static_cast<std::uint32_t>(index), nullptr);
    ReleaseObject();
}

void ListenerRef::UnregisterAll() {
    if (const ListenerObject* const object = Object()) {
        WorldEngine* const engine = Engine();
        // Works on a copy, so the loop stays valid should removing a listener change the member
        // list.
        const std::vector<ListenerObject::Member> members = object->members;
        for (const ListenerObject::Member& member : members) {
            // Index -1 marks an empty slot. A member that no longer resolves, or whose owner is
            // not an agent link with an agent, has no listener list to clear and is skipped as
            // well.
            if (member.handle.index == -1 || engine == nullptr) continue;
            const HandleObject* const watched = LookupHandle(member.handle.index, member.handle.serial);
            const HandleObject* const link = watched != nullptr ? watched->owner : nullptr;
            if (link == nullptr || link->category != kCategoryAgentLink || link->CarriedAgent() == nullptr)
                continue;
            link->CarriedAgent()->RemoveListener(static_cast<std::uint32_t>(index), nullptr);
        }
    }
    // Runs even if the ref names something other than a listener, since Unregister asks only for a
    // live handle.
    Unregister();
}

// The object stores grid units while callers use world units: a stored 10 is returned as 320. A
// stale ref gives 0, the same as a range of 0.
Real ListenerRef::GetRange() const {
    const ListenerObject* const object = Object();
    return object != nullptr ? object->range * kWorldPerGrid : 0;
}

void ListenerRef::SetRange(Real range) {
    ListenerObject* const object = Object();
    if (object == nullptr) return;
    // Compared in world units against the stored range. Since a skipped change leaves that range
    // alone, small steps in one direction do get written once they add up to the tolerance.
    if (std::fabs(range - object->range * kWorldPerGrid) < kRangeTolerance) return;
    object->range = range / kWorldPerGrid;
}

bool ListenerRef::GetFlag() const {
    const ListenerObject* const object = Object();
    return object != nullptr && (object->flags & ListenerObject::kFlagOn) != 0;
}

// Changes this one bit only; the word also holds other flags, such as the set-up flags of the
// watcher.
void ListenerRef::SetFlag(bool on) {
    ListenerObject* const object = Object();
    if (object == nullptr) return;
    object->flags =
        on ? (object->flags | ListenerObject::kFlagOn) : (object->flags & ~ListenerObject::kFlagOn);
}

// A result of 0 can mean a stored 0 or a stale ref.
std::uint32_t ListenerRef::GetWatchValue() const {
    const ListenerObject* const object = Object();
    return object != nullptr ? object->watchValue : 0;
}

// Only records the target's handle; nothing is linked and no callback is added. A null or stale
// target clears the earlier one.
void ListenerRef::SetWatchTarget(const HandleRef* target) {
    ListenerObject* const object = Object();
    if (object == nullptr) return;
    const HandleObject* const watched = target != nullptr ? target->Resolve() : nullptr;
    object->watchTarget = watched != nullptr ? ObjectHandle{watched->index, watched->serial} : kNoHandle;
}

void ListenerRef::AttachTo(const HandleRef& target, std::int32_t value, Agent* listener) {
    ListenerObject* const object = Object();
    if (object == nullptr) return;
    HandleObject* const watched = target.Resolve();
    // Attaching the current target again ends here, which prevents a second callback entry for it.
    if (object->CurrentTarget() == watched) return;
    // The callback goes to the agent that owns the target, not to the watcher's own agent, though
    // under the watcher's index. It is in place before the link is made.
    if (Agent* const targetOwner = OwnerAgentOf(target)) {
        targetOwner->AddListener(static_cast<std::uint32_t>(object->index), value, listener);
    }
    // A range watch reports the member's leaving with the value it was attached with.
    if (watched != nullptr) object->Link(*watched, value);
}

void ListenerRef::DetachFrom(const HandleRef& target, Agent* listener) {
    ListenerObject* const object = Object();
    if (object == nullptr) return;
    HandleObject* const watched = target.Resolve();
    // The callback is removed whether or not the target is a member; only the unlinking depends on
    // membership.
    if (Agent* const targetOwner = OwnerAgentOf(target)) {
        targetOwner->RemoveListener(static_cast<std::uint32_t>(object->index), listener);
    }
    if (watched != nullptr && object->Contains(watched)) object->Unlink(*watched);
}

// Calls the entries filed under this watcher on the target's agent, the ones AttachTo adds.
// Returns 0 when the target has no agent or the watcher is gone.
int ListenerRef::Notify(const HandleRef& target, platform::objects::Event* event) {
    Agent* const targetOwner = OwnerAgentOf(target);
    if (targetOwner == nullptr || Object() == nullptr) return 0;
    return targetOwner->CallListenersDirect(static_cast<std::uint32_t>(index), event);
}

bool ListenerRef::ContainsRef(const HandleRef* other) const {
    const ListenerObject* const object = Object();
    return object != nullptr && object->Contains(other != nullptr ? other->Resolve() : nullptr);
}

void ListenerRef::CollectAgents(std::vector<TypedRef<CodeFromString("+aga")>>& out) const {
    // Gathered separately and moved out at the end, so `out` is replaced rather than extended, and
    // a stale ref leaves it empty. An agent that owns two members appears twice.
    std::vector<TypedRef<CodeFromString("+aga")>> collected;
    if (const ListenerObject* const object = Object()) {
        for (const ListenerObject::Member& member : object->members) {
            if (member.handle.index == -1) continue;
            const HandleObject* const watched = LookupHandle(member.handle.index, member.handle.serial);
            if (watched == nullptr || watched->IsDead()) continue;
            const HandleObject* const link = watched->owner;
            if (link == nullptr || link->category != kCategoryAgentLink || link->CarriedAgent() == nullptr)
                continue;
            collected.emplace_back().Assign(link->CarriedAgent());
        }
    }
    out = std::move(collected);
}

// Links with the fixed value 1 and adds no callback; AttachTo does both and takes the value from
// the caller.
void ListenerRef::AttachToTarget(HandleObject* target) {
    ListenerObject* const object = Object();
    if (object != nullptr && target != nullptr) object->Link(*target, 1);
}

// Stricter than ListenerRef::Register: without a live owner link nothing is created. The target is
// only recorded as the watch target, not linked.
HandleObject* RegisterListenerObject(ListenerRef& ref, Agent* owner, std::int32_t value,
                                     const HandleRef* target, Agent* listener, int mode) {
    HandleObject* const link = LiveLinkOf(owner);
    if (link == nullptr) return nullptr;
    HandleObject* const object =
        CreateWatcher(kCategoryListener, ListenerRef::kObjectKind, InSecondArray(link) || mode == 2);
    if (object == nullptr) return nullptr;
    ref.SetFromLink(object);
    ref.Bind(link, object);
    owner->AddListener(static_cast<std::uint32_t>(ref.index), value, listener);
    static_cast<ListenerObject*>(object)->listenerValue = value;
    ref.SetWatchTarget(target);
    return object;
}

// --- Value watchers ---

namespace {

// The shared start of the threshold and value range registrations. It leaves the ref pointing at a
// bound object without values or target, which the callers fill in; no listener entry is added to
// the owner.
HandleObject* RegisterValueWatch(HandleRef& ref, TypeCode kind, Agent* owner, const HandleRef* target) {
    HandleObject* const watched = target != nullptr ? target->Resolve() : nullptr;
    HandleObject* const ownerLink = owner != nullptr ? GetAgentLink(owner) : nullptr;
    HandleObject* const object =
        CreateWatcher(kCategoryValueWatch, kind, InSecondArray(ownerLink) || InSecondArray(watched));
    if (object == nullptr) return nullptr;
    ref.SetFromLink(object);
    ref.Bind(ownerLink, object);
    return object;
}

}  // namespace

ValueWatchObject* ThresholdListenerRef::Object() const {
    return ResolveAs<ValueWatchObject>(*this, kCategoryValueWatch);
}

HandleObject* ThresholdListenerRef::Register(Agent* owner, const HandleRef* target, Real parameter,
                                             Real threshold) {
    HandleObject* const object = RegisterValueWatch(*this, kKind, owner, target);
    if (object == nullptr) return nullptr;
    ValueWatchObject* const watch = static_cast<ValueWatchObject*>(object);
    watch->parameters[0] = parameter;
    // The magnitude decides: a threshold close to zero on either side becomes the default, while a
    // larger negative one is kept.
    watch->threshold = std::fabs(threshold) < kSmallestThreshold ? kDefaultThreshold : threshold;
    if (HandleObject* const watched = target != nullptr ? target->Resolve() : nullptr)
        AttachToTarget(watched);
    return object;
}

// Stores index and serial, not the pointer, so a target that goes away later can be recognised as
// stale. Null leaves the previous target in place.
void ThresholdListenerRef::AttachToTarget(HandleObject* target) {
    if (ValueWatchObject* const watch = Object(); watch != nullptr && target != nullptr) {
        watch->currentTarget = {target->index, target->serial};
    }
}

ValueWatchObject* ValueRangeRef::Object() const {
    return ResolveAs<ValueWatchObject>(*this, kCategoryValueWatch);
}

// The three values are stored as given, with no order enforced between a and b, and are complete
// before the target is set.
HandleObject* ValueRangeRef::Register(Agent* owner, const HandleRef* target, Real a, Real b, Real c) {
    HandleObject* const object = RegisterValueWatch(*this, kKind, owner, target);
    if (object == nullptr) return nullptr;
    ValueWatchObject* const watch = static_cast<ValueWatchObject*>(object);
    watch->parameters[2] = c;
    watch->parameters[1] = b;
    watch->parameters[0] = a;
    if (HandleObject* const watched = target != nullptr ? target->Resolve() : nullptr)
        AttachToTarget(watched);
    return object;
}

void ValueRangeRef::AttachToTarget(HandleObject* target) {
    if (ValueWatchObject* const watch = Object(); watch != nullptr && target != nullptr) {
        watch->currentTarget = {target->index, target->serial};
    }
}

// --- Watchers on moving bodies ---

namespace {

const PathBody* LiveBody(const MovingPointRef& body) {
    const PathBody* const resolved = body.ResolveBody();
    return resolved != nullptr && !resolved->IsDead() ? resolved : nullptr;
}

}  // namespace

// Needs a live body and a live owner link, else it returns null and creates nothing. `target` is
// recorded as the watch target; the body is what gets linked as a member.
HandleObject* RegisterPositionListener(ListenerRef& ref, Agent* owner, const MovingPointRef& body,
                                       std::int32_t value, const HandleRef* target, Agent* listener,
                                       const Real& range, int mode) {
    const PathBody* const resolved = LiveBody(body);
    if (resolved == nullptr) return nullptr;
    HandleObject* const object =
        RegisterListenerObject(ref, owner, value, target, listener, InSecondArray(resolved) ? 2 : mode);
    if (object == nullptr) return nullptr;
    // Range and member are set before the engine's range watch is switched on, so the watch starts
    // with both in place.
    ref.SetRange(range);
    ref.AttachToTarget(body.Resolve());
    if (WorldEngine* const engine = Engine())
        EngineSetRangeWatch(*engine, *static_cast<ListenerObject*>(object), true);
    return object;
}

ValueWatchObject* BodyWatchRef::Object() const {
    return ResolveAs<ValueWatchObject>(*this, kCategoryValueWatch);
}

HandleObject* BodyWatchRef::Register(Agent* owner, const MovingPointRef& body, const Real& u, const Real& v,
                                     const Real& value) {
    const PathBody* const resolved = LiveBody(body);
    HandleObject* const link = LiveLinkOf(owner);
    if (resolved == nullptr || link == nullptr) return nullptr;
    HandleObject* const object =
        CreateWatcher(kCategoryValueWatch, kKind, InSecondArray(link) || InSecondArray(resolved));
    if (object == nullptr) return nullptr;
    SetFromLink(object);
    Bind(link, object);
    AttachToTarget(body.Resolve());
    // A value of 0 is replaced by the largest finite Real, and other values, negative ones
    // included, pass through. The replacement belongs to registration: SetValue(0) called directly
    // stores 0, and MakeBodyWatchRequest also keeps its w as given.
    SetValue(value == 0 ? std::numeric_limits<Real>::max() : value);
    SetPair(u, v);
    return object;
}

// Setting the value also resets the other two parameters to 0, so anything stored there before is
// lost.
void BodyWatchRef::SetValue(const Real& value) {
    ValueWatchObject* const watch = Object();
    if (watch == nullptr) return;
    watch->parameters[0] = value;
    watch->parameters[1] = 0;
    watch->parameters[2] = 0;
}

// Both numbers arrive in world units and are held in grid units. SetValue does no such conversion.
void BodyWatchRef::SetPair(const Real& u, const Real& v) {
    ValueWatchObject* const watch = Object();
    if (watch == nullptr) return;
    watch->pair[0] = WorldToGrid(u);
    watch->pair[1] = WorldToGrid(v);
}

void BodyWatchRef::AttachToTarget(HandleObject* target) {
    if (ValueWatchObject* const watch = Object(); watch != nullptr && target != nullptr) {
        watch->currentTarget = {target->index, target->serial};
    }
}

}  // namespace tessera
