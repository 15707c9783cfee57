#pragma once

#include <cstdint>
#include <memory>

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
struct EngineNotification;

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
    virtual void SaveHook(platform::objects::MemoryStream& /*stream*/) {}
    virtual void LoadHook(platform::objects::MemoryStream& /*stream*/) {}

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

    // Set by the class's create function: how an agent gives its memory back when the registry
    // that knows its class is gone.
    void SetDestroyFunction(AgentDestroyFunction destroy) { destroyFunction_ = destroy; }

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
