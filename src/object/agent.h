#pragma once

#include <cstdint>
#include <memory>
#include <new>
#include <type_traits>
#include <utility>
#include <vector>

#include "base/type_code.h"
#include "object/object_handle.h"
#include "pathing/handle_object.h"
#include "platform/objects/event_dispatch.h"
#include "platform/objects/ref_object.h"

namespace tessera {

namespace platform::objects {
class MemoryStream;
}

class AgentLink;
class ClassInfo;
class DumpSink;
struct EngineNotification;
class RefMemberContext;

// Root of every registered class (code "+aga"). Carries the handle of its own link and a lazily
// made listener table through which other agents subscribe to its events by code.
class Agent : public platform::objects::RefObject, public platform::objects::EventListener {
  public:
    static constexpr TypeCode kTypeCode = CodeFromString("+aga");
    static constexpr const char* kClassName = "Agent";

    Agent();
    ~Agent() override;
    Agent(const Agent&) = delete;
    Agent& operator=(const Agent&) = delete;

    // --- Operations classes override. ---
    // Registers a subscription with the object support library for an event of this agent.
    virtual void RegisterSubscription(std::uint32_t code, std::int32_t value, Agent* listener);
    // Receives an event (timer events arrive here).
    virtual void DeliverEvent(platform::objects::Event& /*event*/) {}
    // Handles an event record (the removal event arrives here).
    virtual void HandleEvent(platform::objects::Event& /*event*/) {}
    // Raises an event to the library's subscriptions of this agent for the code.
    virtual void RaiseEvent(std::uint32_t code, platform::objects::Event& event);
    // What the world engine reports about engine objects of this agent.
    virtual void OnEngineNotification(TypeCode kind, const EngineNotification& record);
    virtual TypeCode GetTypeCode() const { return kTypeCode; }
    virtual const char* GetClassName() const { return kClassName; }
    // Called once per class on its registration prototype.
    virtual void SetClassInfo(ClassInfo* /*info*/) {}
    virtual void OnAttachedToLink(AgentLink& /*link*/) {}
    virtual void OnBeforeRemoval() {}
    virtual void OnLinkRelay(std::int32_t /*value*/) {}
    virtual void OnReattached(std::int32_t /*value*/) {}
    virtual int OnLinkedQuery() { return 0; }
    virtual void OnEngineTimer(std::uint32_t /*value*/) {}
    // Agent's save and load hooks write and read the field block (object/object_save.h).
    virtual void SaveHook(platform::objects::MemoryStream& stream) { SaveFields(stream); }
    virtual void LoadHook(platform::objects::MemoryStream& stream) { LoadFields(stream); }

    // --- Saving (object/object_save.h). Every override calls its parent's version first. ---
    // The whole agent: save hook, listener table, then the blocks of the five engine event codes.
    virtual void SaveState(platform::objects::MemoryStream& stream);
    virtual void LoadState(platform::objects::MemoryStream& stream);
    // Whether the class overrides SaveSubscriptions or LoadSubscriptions: its blocks then go
    // through them one code at a time. The class pattern (object/classes/class_factory.h) answers
    // for each class; a class written outside it is taken to handle them itself.
    virtual bool HandlesSubscriptionBlocksItself() const { return true; }
    // One block of the library's subscriptions of this agent for a code.
    virtual void SaveSubscriptions(platform::objects::MemoryStream& stream, std::uint32_t code,
                                   std::uint32_t limit);
    virtual void LoadSubscriptions(platform::objects::MemoryStream& stream, std::uint32_t code,
                                   std::uint32_t limit);
    // The blocks of `count` consecutive codes from `first`, each as SaveSubscriptions and
    // LoadSubscriptions write and read it. Unless the class handles blocks itself, the codes
    // without subscriptions (nearly all of a game agent's thousand order ids) are written and read
    // together, without a call each.
    void SaveSubscriptionBlocks(platform::objects::MemoryStream& stream, std::uint32_t first,
                                std::uint32_t count, std::uint32_t limit);
    void LoadSubscriptionBlocks(platform::objects::MemoryStream& stream, std::uint32_t first,
                                std::uint32_t count, std::uint32_t limit);
    // The field block: the four walk the same items in the same order (object/field_dump.h).
    virtual std::int32_t CountFields(std::int32_t /*context*/) const { return 0; }
    virtual void SaveFields(platform::objects::MemoryStream& /*stream*/) {}
    virtual void LoadFields(platform::objects::MemoryStream& /*stream*/) {}
    virtual void DumpFields(DumpSink& /*sink*/) const {}
    // Handle-reference numbering over the engine objects an agent's members name
    // (object/classes/ref_member_numbering.h, object/ref_member_context.h): a class takes n from
    // its parent's version, registers (List, at a save) or re-attaches after a load (Visit) its
    // own members under n, n + 1, ... and answers the next free number. The root holds none.
    virtual std::int32_t ListRefMembers(RefMemberContext* /*context*/) { return 0; }
    virtual std::int32_t VisitRefMembers(RefMemberContext* /*context*/) { return 0; }
    // Once a whole saved game has loaded (every agent has read its record, every handle it names
    // resolves), each agent in handle order makes again what the saved game does not hold and only
    // the view needs. It must leave what the game saves as it is.
    virtual void AfterLoad() {}

    // As a listener in another agent's table: the event reaches DeliverEvent.
    int OnEvent(std::int32_t value, platform::objects::Event* event) override;

    // --- Listener table. Each subscription holds a reference on its listener. ---
    void AddListener(std::uint32_t code, std::int32_t value, Agent* listener);
    // Removes the listener's subscriptions of the code (every listener's when null).
    void RemoveListener(std::uint32_t code, const Agent* listener);
    bool HasListeners(std::uint32_t code) const;
    int CallListenersDirect(std::uint32_t code, platform::objects::Event* argument);
    // Delivers the event to the code's subscriptions; removals made meanwhile finish after the
    // outermost dispatch. False when nobody listens for the code.
    bool NotifyListeners(std::uint32_t code, platform::objects::Event& event);
    void ClearListeners();
    bool HasListenerTable() const { return listeners_ != nullptr; }
    // The table's codes in table order, and the record of one (null when none): for saving.
    std::vector<std::uint32_t> ListenerCodes() const;
    const platform::objects::DispatchRecord* FindListenerRecord(std::uint32_t code) const;

    // Subscriptions with the object support library for the codes 0x40190064 to 0x40190068.
    void SubscribeEngineEvent(std::uint32_t code, std::int32_t value, Agent* listener);
    void UnsubscribeEngineEvent(std::uint32_t code, Agent* listener);

    // --- Link. ---
    ObjectHandle Handle() const { return ownHandle_; }
    // Takes the link's handle (or (-1, -1) for null or a non-agent link) and tells the agent.
    static Agent* AttachLink(Agent* agent, AgentLink* link);
    // Hangs this agent's link under the owner's link; null detaches it.
    void SetOwner(Agent* owner);
    bool HasAttachedLinks() const;
    // The engine's link operation on the agent's own live "+agl" link: the link is removed, which
    // removes the agent (the base of every class's removal). Nothing without such a link.
    void ApplyLinkOp();

    // A T made in memory by its class's create function, with the function that gives the memory
    // back when the registry that knows its class is gone.
    template <typename T, typename... Args>
    static T* Make(void* memory, AgentDestroyFunction destroy, Args&&... args) {
        static_assert(std::is_base_of_v<Agent, T>, "only agents are made here");
        T* const object = ::new (memory) T(std::forward<Args>(args)...);
        static_cast<Agent*>(object)->destroyFunction_ = destroy;
        return object;
    }

  protected:
    // The last reference is gone: the class's destroy function, found by type code.
    void LastRelease() override;

  private:
    class ListenerTable;

    ObjectHandle ownHandle_;
    std::unique_ptr<ListenerTable> listeners_;
    AgentDestroyFunction destroyFunction_ = nullptr;
};

// The create and destroy functions of "+aga": general memory, no pool.
Agent* CreatePlainAgent();
void AgentDestroyFunctionPlain(Agent* agent);

}  // namespace tessera
