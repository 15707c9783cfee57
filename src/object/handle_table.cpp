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
    const HandleEntry* const entry = gCurrentTable->FindEntry(index, serial);
    return entry != nullptr ? entry->object : nullptr;
}

Agent* ResolveHandle(ObjectHandle handle) {
    if (handle.IsNone() || gCurrentTable == nullptr) return nullptr;
    // The entry mirrors the live agent of its link, so resolving never touches the link itself.
    const HandleEntry* const entry = gCurrentTable->FindEntry(handle.index, handle.serial);
    return entry != nullptr ? entry->liveAgent : nullptr;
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
    if (link == nullptr || link->owner == nullptr || link->owner->IsDead()) return nullptr;
    if (link->owner->category != kCategoryAgentLink) return nullptr;
    return static_cast<AgentLink*>(link->owner)->GetAgent();
}

}  // namespace tessera
