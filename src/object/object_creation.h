#pragma once

#include <cstdint>

#include "base/type_code.h"
#include "object/object_handle.h"
#include "pathing/handle_object.h"

namespace tessera {

class Agent;
class AgentLink;

// Fills a request for an agent of the class (its class info is made when missing).
CreateRequest& InitCreateRequest(CreateRequest& request, TypeCode code, AgentCreateFunction create);
ClassInfo* CreateClassInfo();

// The engine's calls into the object model.
HandleObject* EngineCreateHook(const CreateRequest& request, int initialise);
void AgentLifecycleCallback(int kind, std::int32_t index, std::int32_t serial, AgentCreateFunction create);

// Removal of the agent a link carries, in the order agents and listeners observe: removal event,
// before-removal operation, listeners cleared, library registrations dropped, handle reset, the
// link's agent cleared, then the link's reference dropped. The last two are swapped on purpose:
// dropping the reference can run the agent's destroy function, and while it runs the link must
// no longer name it, so that nothing resolving the link's handle meanwhile reaches a half
// destroyed agent. When other references remain, the two orders cannot be told apart.
void DetachAgentFromLink(ObjectHandle handle);

// A new agent of a registered class with its link and handle; null when it could not be made.
// The placement word picks the handle table's array: -1 the first, -2 the second.
Agent* CreateAgent(TypeCode code, std::int32_t placement = -1);
// The link made for a new agent of the class (it may carry no agent when create gave none).
AgentLink* CreateAgentWithLink(TypeCode code, std::int32_t placement = -1);
// Takes the agent out of the world: its link is released (which detaches the agent as above).
void RemoveAgent(Agent* agent);
// Marks the agent's link dead: its handle no longer resolves, visits skip it.
void MarkAgentDead(Agent* agent);

}  // namespace tessera
