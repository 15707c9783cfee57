/*
 * Passes the engine's calls on to the agent a link carries, and makes and frees the links
 * themselves. CreateAgentLink takes a link from the registry's pool, SetAgent or CreateAgent gives
 * it an agent, and the relay methods forward to that agent or return without effect while there is
 * none. Destroy hands the link back through the registry to its pool.
 */
#include "object/agent_link.h"

#include <new>

#include "object/agent.h"
#include "object/field_dump.h"
#include "object/handle_table.h"
#include "object/type_registry.h"

namespace tessera {

namespace {

constexpr const char* kLinkPoolTag = "AgentLink";

// The filter in front of the agent: a kind in neither list stops at the link, so a new
// notification must be added here before an agent can hear it through its link.
bool IsRelayedNotification(TypeCode kind) {
    switch (kind) {
        case 0x6066636C:
        case 0x606C6B6C:
        case 0x6070656F:
        case 0x60706965:
        case 0x6072746C:
            return true;
        default:
            break;
    }
    for (const char* text : {"cp&a", "cp&e", "cp&l", "cp&o", "cp&p", "cp&w", "cp&x", "pj~e"}) {
        if (kind == CodeFromString(text)) return true;
    }
    return false;
}

}  // namespace

AgentLink::AgentLink() : HandleObject(kCategoryAgentLink) {
    classCode = kAgentCode;
}

AgentLink::~AgentLink() = default;

void AgentLink::SetAgent(Agent* newAgent) {
    SetCarriedAgent(newAgent);
    if (newAgent != nullptr) newAgent->AddRef();
}

void AgentLink::CreateAgent() {
    SetAgent(CreateByCode(classCode));
}

void AgentLink::InitialiseFromRequest(const CreateRequest& request) {
    classCode = request.classCode;
}

void AgentLink::OnEngineNotification(TypeCode kind, const EngineNotification& record) {
    if (GetAgent() == nullptr || !IsRelayedNotification(kind)) return;
    GetAgent()->OnEngineNotification(kind, record);
}

void AgentLink::OnAttached(std::int32_t value) {
    if (GetAgent() == nullptr) return;
    // The agent gets its link first, so that OnReattached runs with the link in place.
    Agent::AttachLink(GetAgent(), this);
    GetAgent()->OnReattached(value);
}

void AgentLink::OnTimer(std::uint32_t value) {
    if (GetAgent() != nullptr) GetAgent()->OnEngineTimer(value);
}

void AgentLink::RelayLinkOperation(std::int32_t value) {
    if (GetAgent() != nullptr) GetAgent()->OnLinkRelay(value);
}

int AgentLink::RelayWhenLinked() {
    if (GetAgent() == nullptr) return 0;
    const ObjectHandle handle = GetAgent()->Handle();
    // A handle can outlast the object it names, so it is looked up afresh and the result checked
    // before the agent is asked.
    HandleObject* const object = LookupHandle(handle.index, handle.serial);
    if (object == nullptr || object->category != kCategoryAgentLink || object->IsDead()) return 0;
    return GetAgent()->OnLinkedQuery();
}

const char* AgentLink::GetName() {
    if (GetAgent() != nullptr) return GetAgent()->GetClassName();
    // The text goes into the link's own buffer: the pointer lasts no longer than the link, and a
    // later call may overwrite it.
    CodeToString(classCode, name_);
    return name_;
}

void AgentLink::AddToHash(std::uint32_t& sum) const {
    for (const std::int32_t word : {index, serial}) {
        const std::uint32_t bits = static_cast<std::uint32_t>(word);
        for (int shift = 24; shift >= 0; shift -= 8) {
            const std::uint32_t b = (bits >> shift) & 0xFF;
            // Zero bytes add nothing and the sum wraps on overflow. Index 1 with serial 0 adds
            // 31277 ^ 1 = 31276.
            sum += (b * 31277u) ^ b;
        }
    }
}

void AgentLink::Dump(DumpSink& sink) const {
    sink.DumpText("AgentLink\n");
    DumpHandle(sink, "link", index, serial);
}

void AgentLink::Destroy() {
    TypeRegistry* const registry = GetTypeRegistry();
    // HasLinkPool is asked first because LinkPool() would make a pool that does not exist yet.
    if (registry != nullptr && registry->HasLinkPool()) {
        registry->LinkPool().Destroy(this);
        return;
    }
    // No pool to give the memory back to: the registry that made the link is gone already.
    this->~AgentLink();
}

AgentLinkPool::AgentLinkPool() {
    pool_.Init(sizeof(AgentLink), kLinksPerBlock);
}

AgentLinkPool::~AgentLinkPool() {
    pool_.Purge(kLinkPoolTag, -2);
    pool_.Destroy();
}

AgentLink* AgentLinkPool::Create() {
    void* const memory = pool_.Alloc(0, kLinkPoolTag, -2);
    if (memory == nullptr) return nullptr;
    // Counts successful allocations and is not lowered by Destroy, unlike LiveCount.
    ++created_;
    return new (memory) AgentLink();
}

void AgentLinkPool::Destroy(AgentLink* link) {
    if (link == nullptr) return;
    // The link leaves its class info while it is still whole, before the destructor runs.
    if (link->classInfo != nullptr) link->classInfo->Remove(*link);
    link->~AgentLink();
    pool_.Free(link, nullptr, 0);
}

void AgentLinkPool::Purge() {
    pool_.Purge(kLinkPoolTag, -2);
}

AgentLink* CreateAgentLink(const CreateRequest& request, int initialise) {
    TypeRegistry* const registry = GetTypeRegistry();
    if (registry == nullptr) return nullptr;
    AgentLink* const link = registry->LinkPool().Create();
    if (link == nullptr) return nullptr;
    if (initialise != 0) link->InitialiseFromRequest(request);
    // Without initialise the link would otherwise keep the kAgentCode its constructor set.
    link->classCode = request.classCode;
    return link;
}

}  // namespace tessera
