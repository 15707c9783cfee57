#include "object/handle_table.h"

#include "object/agent.h"
#include "object/agent_link.h"

namespace tessera {

namespace {

HandleTable* gCurrentTable = nullptr;

}  // namespace

HandleTable::HandleTable() {
    gCurrentTable = this;
}

HandleTable::~HandleTable() {
    if (gCurrentTable == this) gCurrentTable = nullptr;
}

HandleTable* CurrentHandleTable() {
    return gCurrentTable;
}

HandleObject* LookupHandle(std::int32_t index, std::int32_t serial) {
    if (gCurrentTable == nullptr) return nullptr;
    HandleObject* const object = gCurrentTable->GetObject(index);
    return object != nullptr && object->serial == serial ? object : nullptr;
}

Agent* ResolveHandle(ObjectHandle handle) {
    if (handle.IsNone()) return nullptr;
    HandleObject* const object = LookupHandle(handle.index, handle.serial);
    if (object == nullptr || object->dead != 0 || object->category != kCategoryAgentLink) return nullptr;
    return static_cast<AgentLink*>(object)->GetAgent();
}

AgentLink* GetAgentLink(const Agent* agent) {
    if (agent == nullptr) return nullptr;
    const ObjectHandle handle = agent->Handle();
    HandleObject* const object = LookupHandle(handle.index, handle.serial);
    if (object == nullptr || object->category != kCategoryAgentLink) return nullptr;
    return static_cast<AgentLink*>(object);
}

Agent* GetOwnerAgent(const Agent* agent) {
    const AgentLink* const link = GetAgentLink(agent);
    if (link == nullptr || link->owner == nullptr || link->owner->dead != 0) return nullptr;
    if (link->owner->category != kCategoryAgentLink) return nullptr;
    return static_cast<AgentLink*>(link->owner)->GetAgent();
}

}  // namespace tessera
