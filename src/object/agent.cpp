#include "object/agent.h"

#include <algorithm>
#include <new>
#include <vector>

#include "object/agent_event.h"
#include "object/agent_link.h"
#include "object/handle_table.h"
#include "object/type_registry.h"
#include "pathing/watcher_objects.h"
#include "pathing/world_engine.h"

namespace tessera {

namespace po = platform::objects;

namespace {

// Engine notification kinds that begin with a grave accent are written as their values.
constexpr TypeCode kNotifyListenerA = 0x6066636C;
constexpr TypeCode kNotifyListenerB = 0x6072746C;
constexpr TypeCode kNotifyLinked = 0x606C6B6C;
constexpr TypeCode kNotifyPartnerEvent = 0x60706965;
constexpr TypeCode kNotifyPartnerOnce = 0x6070656F;

// The agent of the partner link a watcher notification names (only an agent is kept).
Agent* NotificationPartner(TypeCode kind, const EngineNotification& record) {
    const TypeRegistry* const registry = GetTypeRegistry();
    if (registry == nullptr || registry->Engine() == nullptr) return nullptr;
    const HandleObject* const link = NotificationPartnerLink(*registry->Engine(), kind, record.source);
    return link != nullptr && link->category == kCategoryAgentLink ? link->CarriedAgent() : nullptr;
}

}  // namespace

// Event code -> dispatch record, kept sorted by code. Each live subscription holds one reference
// on its listener.
class Agent::ListenerTable {
  public:
    struct Slot {
        std::uint32_t code;
        po::DispatchRecordPtr record;
    };

    po::DispatchRecord* Find(std::uint32_t code) const {
        const auto it = LowerBound(code);
        return it != slots_.end() && it->code == code ? it->record.get() : nullptr;
    }
    po::DispatchRecord& FindOrAdd(std::uint32_t code) {
        auto it = LowerBound(code);
        if (it != slots_.end() && it->code == code) return *it->record;
        it = slots_.insert(it, Slot{code, po::DispatchRecord::Create(code)});
        return *it->record;
    }
    // Drops the record of the code (the record outlives a dispatch under way by itself).
    void Erase(std::uint32_t code) {
        const auto it = LowerBound(code);
        if (it != slots_.end() && it->code == code) slots_.erase(it);
    }
    std::vector<Slot> TakeAll() { return std::move(slots_); }
    std::vector<std::uint32_t> Codes() const {
        std::vector<std::uint32_t> codes;
        codes.reserve(slots_.size());
        for (const Slot& slot : slots_) codes.push_back(slot.code);
        return codes;
    }

  private:
    std::vector<Slot>::const_iterator LowerBound(std::uint32_t code) const {
        return std::lower_bound(slots_.begin(), slots_.end(), code,
                                [](const Slot& slot, std::uint32_t c) { return slot.code < c; });
    }
    std::vector<Slot>::iterator LowerBound(std::uint32_t code) {
        return std::lower_bound(slots_.begin(), slots_.end(), code,
                                [](const Slot& slot, std::uint32_t c) { return slot.code < c; });
    }

    std::vector<Slot> slots_;
};

namespace {

// Releases the listener references of the subscriptions a record is about to lose.
void ReleaseListenersOf(const po::DispatchRecord& record, const Agent* only) {
    std::vector<Agent*> dropped;
    record.ForEachSubscription([&](std::int32_t, po::EventListener* listener, po::EventHandlerFn) {
        Agent* const agent = static_cast<Agent*>(listener);
        if (only == nullptr || agent == only) dropped.push_back(agent);
    });
    for (Agent* agent : dropped) agent->Release();
}

}  // namespace

Agent::Agent() = default;

Agent::~Agent() {
    ClearListeners();
    // Nobody may reach this agent through the library's subscriptions any more.
    po::SubscriptionTable& table = po::GetSubscriptionTable();
    table.DropObject(this);
    table.DropListener(this);
}

void Agent::LastRelease() {
    if (TypeRegistry* registry = GetTypeRegistry()) {
        if (const TypeRecord* record = registry->FindTypeRecordByCode(GetTypeCode());
            record != nullptr && record->destroy != nullptr) {
            record->destroy(this);
            return;
        }
    }
    if (destroyFunction_ != nullptr) {
        destroyFunction_(this);
        return;
    }
    delete this;
}

void Agent::RegisterSubscription(std::uint32_t code, std::int32_t value, Agent* listener) {
    po::GetSubscriptionTable().Register(this, code, value, listener);
}

void Agent::RaiseEvent(std::uint32_t code, po::Event& event) {
    po::GetSubscriptionTable().Raise(this, code, &event);
}

int Agent::OnEvent(std::int32_t /*value*/, po::Event* event) {
    if (event == nullptr) return 0;
    // A listener kept alive only by its subscription may remove the agent it listens to (a buff
    // removing its unit): that releases the subscription, and the listener must outlive its own
    // delivery.
    const po::RefPtr<Agent> hold(this);
    DeliverEvent(*event);
    return 0;
}

void Agent::AddListener(std::uint32_t code, std::int32_t value, Agent* listener) {
    if (listener == nullptr) return;
    if (listeners_ == nullptr) listeners_ = std::make_unique<ListenerTable>();
    // A listener subscribed to the code already keeps its one subscription (and reference).
    if (listeners_->FindOrAdd(code).Add(value, listener)) listener->AddRef();
}

void Agent::RemoveListener(std::uint32_t code, const Agent* listener) {
    if (listeners_ == nullptr) return;
    po::DispatchRecord* const record = listeners_->Find(code);
    if (record == nullptr) return;
    ReleaseListenersOf(*record, listener);
    record->Remove(listener);
    if (!record->HasSubscriptions() && !record->HasPending()) listeners_->Erase(code);
}

std::vector<std::uint32_t> Agent::ListenerCodes() const {
    std::vector<std::uint32_t> codes;
    if (listeners_ != nullptr) codes = listeners_->Codes();
    return codes;
}

const po::DispatchRecord* Agent::FindListenerRecord(std::uint32_t code) const {
    return listeners_ != nullptr ? listeners_->Find(code) : nullptr;
}

bool Agent::HasListeners(std::uint32_t code) const {
    return listeners_ != nullptr && listeners_->Find(code) != nullptr;
}

int Agent::CallListenersDirect(std::uint32_t code, po::Event* argument) {
    if (listeners_ == nullptr) return 0;
    po::DispatchRecord* const record = listeners_->Find(code);
    return record != nullptr ? record->Call(argument) : 0;
}

bool Agent::NotifyListeners(std::uint32_t code, po::Event& event) {
    if (listeners_ == nullptr || listeners_->Find(code) == nullptr) return false;
    // Keeps the agent alive while its listeners run, even when one of them removes it.
    const po::RefPtr<Agent> hold(this);
    listeners_->Find(code)->Dispatch(&event);
    // A listener may have cleared the table or dropped the record meanwhile.
    if (listeners_ != nullptr) {
        if (po::DispatchRecord* const record = listeners_->Find(code);
            record != nullptr && !record->IsDispatching()) {
            record->FinishRemovals();
            if (!record->HasSubscriptions() && !record->HasPending()) listeners_->Erase(code);
        }
    }
    return true;
}

void Agent::ClearListeners() {
    if (listeners_ == nullptr) return;
    std::unique_ptr<ListenerTable> table = std::move(listeners_);
    std::vector<ListenerTable::Slot> slots = table->TakeAll();
    for (ListenerTable::Slot& slot : slots) ReleaseListenersOf(*slot.record, nullptr);
    // Records that are dispatching are freed by their deleter when that dispatch ends.
}

void Agent::SubscribeEngineEvent(std::uint32_t code, std::int32_t value, Agent* listener) {
    RegisterSubscription(code, value, listener);
}

void Agent::UnsubscribeEngineEvent(std::uint32_t code, Agent* listener) {
    po::GetSubscriptionTable().Remove(this, code, listener);
}

void Agent::OnEngineNotification(TypeCode kind, const EngineNotification& record) {
    const AgentLink* const link = GetAgentLink(this);
    if (link == nullptr || link->IsDead()) return;
    const std::uint32_t key = record.source != nullptr ? static_cast<std::uint32_t>(record.source->index) : 0;
    switch (kind) {
        case kNotifyListenerA:
        case kNotifyListenerB:
        case kNotifyLinked:
        case kNotifyPartnerEvent: {
            // The event's code is the value the watcher was registered with.
            AgentEvent event(static_cast<std::uint32_t>(record.value), this);
            event.data = record.value;
            if (kind == kNotifyLinked || kind == kNotifyPartnerEvent)
                event.partner = NotificationPartner(kind, record);
            // A range watch names the agent of the body that came in or left.
            if (record.subject != nullptr && record.subject->owner != nullptr &&
                record.subject->owner->category == kCategoryAgentLink)
                event.partner = record.subject->owner->CarriedAgent();
            NotifyListeners(key, event);
            return;
        }
        case kNotifyPartnerOnce: {
            // Told once to the partner, whose subscriptions under the key then go.
            const po::RefPtr<Agent> partner(NotificationPartner(kind, record));
            if (partner == nullptr) return;
            AgentEvent event(0xFFFFFFFFu, this);
            event.partner = partner.Get();
            partner->NotifyListeners(key, event);
            partner->RemoveListener(key, nullptr);
            return;
        }
        default:
            break;
    }
    std::uint32_t code = 0;
    if (kind == CodeFromString("cp&a") || kind == CodeFromString("pj~e")) {
        code = kEventEngineAttached;
    } else if (kind == CodeFromString("cp&o") || kind == CodeFromString("cp&p")) {
        code = kEventEngineOwner;
    } else if (kind == CodeFromString("cp&w")) {
        code = kEventEngineWatch;
    } else if (kind == CodeFromString("cp&x")) {
        code = kEventEngineExtra;
    } else {
        return;
    }
    AgentEvent event(code, this);
    RaiseEvent(code, event);
}

Agent* Agent::AttachLink(Agent* agent, AgentLink* link) {
    if (agent == nullptr) return nullptr;
    agent->ownHandle_ = kNoHandle;
    if (link != nullptr && link->category == kCategoryAgentLink) {
        agent->ownHandle_ = ObjectHandle{link->index, link->serial};
        agent->OnAttachedToLink(*link);
    }
    return agent;
}

void Agent::SetOwner(Agent* owner) {
    AgentLink* const link = GetAgentLink(this);
    TypeRegistry* const registry = GetTypeRegistry();
    if (link == nullptr || registry == nullptr || registry->Engine() == nullptr) return;
    AgentLink* const ownerLink = owner != nullptr ? GetAgentLink(owner) : nullptr;
    if (ownerLink != nullptr) {
        registry->Engine()->AttachLink(link, ownerLink);
    } else {
        registry->Engine()->DetachLink(link);
    }
}

bool Agent::HasAttachedLinks() const {
    const AgentLink* const link = GetAgentLink(this);
    return link != nullptr && link->HasAttachedLinks();
}

void Agent::ApplyLinkOp() {
    AgentLink* const link = GetAgentLink(this);
    TypeRegistry* const registry = GetTypeRegistry();
    if (link == nullptr || registry == nullptr || registry->Engine() == nullptr) return;
    registry->Engine()->ReleaseObject(link);
}

Agent* CreatePlainAgent() {
    void* const memory = ::operator new(sizeof(Agent), std::nothrow);
    return memory != nullptr ? Agent::Make<Agent>(memory, &AgentDestroyFunctionPlain) : nullptr;
}

void AgentDestroyFunctionPlain(Agent* agent) {
    delete agent;
}

}  // namespace tessera
