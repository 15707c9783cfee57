/*
 * Maintains the current-table pointer and answers the agent questions that need the link object,
 * which the table entry alone cannot settle.
 */
#include "object/handle_table.h"

#include "object/agent.h"
#include "object/agent_link.h"

namespace tessera {

HandleTable::HandleTable() {
    current_ = this;
}

HandleTable::~HandleTable() {
    // A table constructed later may have become current, and destroying an older one must not
    // clear it. No earlier table is restored.
    if (current_ == this) current_ = nullptr;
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
