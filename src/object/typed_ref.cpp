/*
 * Supplies the out-of-line half of the typed references: the class test, handle lookup and
 * creation call that the header's template forwards to, next to a few free helpers. None of the
 * agent functions takes a reference, so a returned pointer lives only as long as something else
 * holds the agent.
 */
#include "object/typed_ref.h"

#include "object/agent_link.h"
#include "object/handle_table.h"
#include "object/object_creation.h"
#include "object/type_registry.h"

namespace tessera {

namespace typed_ref_detail {

bool IsOfClass(const Agent* agent, TypeCode code) {
    return agent != nullptr && IsA(agent->GetTypeCode(), code);
}

Agent* AgentAt(std::int32_t index, std::int32_t serial) {
    HandleObject* const object = LookupHandle(index, serial);
    // Other kinds of object have handles too, so the category is tested before CarriedAgent is
    // asked.
    if (object == nullptr || object->category != kCategoryAgentLink) return nullptr;
    return object->CarriedAgent();
}

Agent* CreateLinkedAgent(TypeCode code, std::int32_t placement) {
    return CreateAgent(code, placement);
}

}  // namespace typed_ref_detail

Agent* CreateAgentOfClass(TypeCode code) {
    Agent* const agent =
        typed_ref_detail::CreateLinkedAgent(code, static_cast<std::int32_t>(HandlePlacement::kFirstArray));
    return typed_ref_detail::IsOfClass(agent, code) ? agent : nullptr;
}

bool IsHeldAgentAlive(const Agent* agent) {
    if (agent == nullptr) return false;
    const AgentLink* const link = GetAgentLink(agent);
    return link != nullptr && !link->IsDead();
}

std::int32_t RoundUpToMultiple(std::int32_t a, std::int32_t b) {
    if (b == 0) return a;
    const std::int32_t rest = a % b;
    // For 10 and 4 the rest is 2, giving 10 + 4 - 2 = 12.
    return rest == 0 ? a : a + b - rest;
}

float CameraDefaultsA(std::uint32_t index) {
    static constexpr float kTable[] = {304, 311, 318, 325, 332, 335};
    return index < 6 ? kTable[index] : 304.0f;
}

float CameraDefaultsB(std::uint32_t index) {
    if (index < 6) return 90.0f;
    if (index < 12) return 20.0f;
    if (index < 18) return 160.0f;
    return 90.0f;
}

}  // namespace tessera
