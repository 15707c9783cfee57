/*
 * Turns a class code into an agent that has a link in the handle table, and takes such agents
 * apart again. Creation sends a request to the engine; EngineCreateHook makes the link, and
 * AgentLifecycleCallback then looks that link up by handle and gives it its agent, so the link
 * must be in the table by then. Removal comes back through the same callback, which hands over to
 * DetachAgentFromLink. Callers receive null when a step fails.
 */
#include "object/object_creation.h"

#include "object/agent.h"
#include "object/agent_event.h"
#include "object/agent_link.h"
#include "object/handle_table.h"
#include "object/type_registry.h"
#include "pathing/world_engine.h"
#include "platform/objects/event_dispatch.h"

namespace tessera {

CreateRequest& InitCreateRequest(CreateRequest& request, TypeCode code, AgentCreateFunction create) {
    // The whole request is reset first, so a reused one carries nothing over. Callers set
    // engineWord1 after this call, as an earlier value would be lost.
    request = CreateRequest{};
    request.category = kCategoryAgentLink;
    request.classCode = code;
    request.classInfo = GetClassInfo(code, true);
    request.create = create;
    return request;
}

ClassInfo* CreateClassInfo() {
    TypeRegistry* const registry = GetTypeRegistry();
    if (registry == nullptr || registry->Engine() == nullptr) return nullptr;
    CreateRequest request;
    request.category = kCategoryClassInfo;
    request.classCode = kCategoryClassInfo;
    // -2 places class infos in the second array of the handle table, apart from agents made with
    // the default placement.
    request.engineWord1 = -2;
    HandleObject* const object = registry->Engine()->CreateFromRequest(request, 1, 1);
    if (object == nullptr || object->category != kCategoryClassInfo) return nullptr;
    return static_cast<ClassInfo*>(object);
}

HandleObject* EngineCreateHook(const CreateRequest& request, int initialise) {
    if (request.category != kCategoryAgentLink) return nullptr;
    // Null for an unknown class keeps a link from being made that no create function could fill.
    if (FindTypeRecordByCode(request.classCode) == nullptr) return nullptr;
    return CreateAgentLink(request, initialise);
}

void AgentLifecycleCallback(int kind, std::int32_t index, std::int32_t serial, AgentCreateFunction create) {
    // A release is passed on by handle, and DetachAgentFromLink does its own lookup and category
    // check.
    if (kind == kLifecycleReleased) {
        DetachAgentFromLink(ObjectHandle{index, serial});
        return;
    }
    if (kind != kLifecycleCreated) return;
    HandleObject* const object = LookupHandle(index, serial);
    if (object == nullptr || object->category != kCategoryAgentLink) return;
    AgentLink* const link = static_cast<AgentLink*>(object);
    // A null create function, or one that returns null, leaves a link without an agent;
    // CreateAgent cleans up after that case.
    Agent* const agent = create != nullptr ? create() : nullptr;
    link->SetAgent(agent);
    if (agent != nullptr) Agent::AttachLink(agent, link);
}

void DetachAgentFromLink(ObjectHandle handle) {
    HandleObject* const object = LookupHandle(handle.index, handle.serial);
    if (object == nullptr || object->category != kCategoryAgentLink) return;
    AgentLink* const link = static_cast<AgentLink*>(object);
    Agent* const agent = link->GetAgent();
    // A link whose agent was already detached ends here, so the removal event is not sent twice.
    if (agent == nullptr) return;
    // One record per removal: a listener that removes further agents gets its own.
    AgentEvent removal(kEventAgentRemoved, agent);
    agent->HandleEvent(removal);
    agent->OnBeforeRemoval();
    agent->ClearListeners();
    platform::objects::GetSubscriptionTable().DropObject(agent);
    Agent::AttachLink(agent, nullptr);
    // Cleared before the release, which may destroy the agent (see the declaration).
    link->ClearAgent();
    agent->Release();
}

AgentLink* CreateAgentWithLink(TypeCode code, std::int32_t placement) {
    TypeRegistry* const registry = GetTypeRegistry();
    if (registry == nullptr || registry->Engine() == nullptr) return nullptr;
    const TypeRecord* const record = registry->FindTypeRecordByCode(code);
    // A type record can exist without being registered, and such a class cannot be created.
    if (record == nullptr || !record->registered) return nullptr;
    CreateRequest request;
    InitCreateRequest(request, code, record->create);
    request.engineWord1 = placement;
    HandleObject* const object = registry->Engine()->CreateFromRequest(request, 1, 1);
    if (object == nullptr || object->category != kCategoryAgentLink) return nullptr;
    return static_cast<AgentLink*>(object);
}

Agent* CreateAgent(TypeCode code, std::int32_t placement) {
    AgentLink* const link = CreateAgentWithLink(code, placement);
    if (link == nullptr) return nullptr;
    Agent* const agent = link->GetAgent();
    // A link without an agent would hold its handle entry until the next world reset.
    if (agent == nullptr) GetTypeRegistry()->Engine()->ReleaseObject(link);
    return agent;
}

void RemoveAgent(Agent* agent) {
    if (agent != nullptr) agent->ApplyLinkOp();
}

void MarkAgentDead(Agent* agent) {
    AgentLink* const link = GetAgentLink(agent);
    TypeRegistry* const registry = GetTypeRegistry();
    // An agent without a link has no handle to mark, so the call does nothing.
    if (link == nullptr || registry == nullptr || registry->Engine() == nullptr) return;
    registry->Engine()->MarkDead(link);
}

}  // namespace tessera
