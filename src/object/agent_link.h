#pragma once

#include <cstdint>

#include "pathing/handle_object.h"
#include "platform/objects/object_pool.h"

namespace tessera {

class Agent;
class DumpSink;

// The engine's handle object (category "+agl") that carries one agent and relays the engine's
// calls to it.
class AgentLink final : public HandleObject {
  public:
    AgentLink();
    ~AgentLink() override;

    Agent* GetAgent() const { return CarriedAgent(); }
    // Stores the agent and adds one reference; the previous agent is not released here.
    void SetAgent(Agent* agent);
    // Clears the pointer without releasing (the removal has dropped the reference already).
    void ClearAgent() { SetCarriedAgent(nullptr); }
    // A new agent of the link's class, made through the registry.
    void CreateAgent();

    void OnEngineNotification(TypeCode kind, const EngineNotification& record) override;
    void OnAttached(std::int32_t value) override;
    void OnTimer(std::uint32_t value) override;
    void Destroy() override;

    void InitialiseFromRequest(const CreateRequest& request);
    void RelayLinkOperation(std::int32_t value);
    // The agent's linked query when its own handle resolves to this live link; else 0.
    int RelayWhenLinked();
    // The agent's class name, or the link's class code as text when it carries no agent.
    const char* GetName();
    // Adds (b * 31277) ^ b for each byte of index and serial to the running sum.
    void AddToHash(std::uint32_t& sum) const;
    // A heading, then the link's handle (object/field_dump.h).
    void Dump(DumpSink& sink) const;

  private:
    char name_[5] = {};
};

// The pool of agent links, created on first use by the registry.
class AgentLinkPool {
  public:
    static constexpr std::uint32_t kLinksPerBlock = 512;

    AgentLinkPool();
    ~AgentLinkPool();
    AgentLinkPool(const AgentLinkPool&) = delete;
    AgentLinkPool& operator=(const AgentLinkPool&) = delete;

    AgentLink* Create();
    void Destroy(AgentLink* link);
    void Purge();
    // Links made so far (the live counter of the pool's holder).
    std::uint32_t CreatedCount() const { return created_; }
    std::uint32_t LiveCount() const { return pool_.LiveCount(); }
    platform::objects::ObjectPool& Pool() { return pool_; }

  private:
    platform::objects::ObjectPool pool_;
    std::uint32_t created_ = 0;
};

// A new link from the registry's pool; with initialise, set up from the request first; its
// class code becomes the request's. Null without a registry or when the pool gives none.
AgentLink* CreateAgentLink(const CreateRequest& request, int initialise);

}  // namespace tessera
