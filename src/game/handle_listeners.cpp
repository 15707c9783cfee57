/*
 * Keeps subscriptions in a vector sorted by event code and delivers events to the agents they
 * name. Lookup and insertion use the same binary search, so codes_ must stay ascending through
 * every change. A code that loses its last subscription loses its entry too, which is why finding
 * an entry is enough to answer Has. Both kinds of notification go through Walk, which has to cope
 * with agents that alter the table while they are called.
 */
#include "game/handle_listeners.h"

#include <algorithm>
#include <utility>

#include "object/agent.h"
#include "object/handle_table.h"
#include "platform/objects/event_dispatch.h"
#include "platform/objects/ref_object.h"

namespace tessera {

// The search yields the first code not below the one asked for, so equality is still checked: with
// 0x100 and 0x103 present, 0x102 lands on 0x103 and gives null. The pointer holds only until
// codes_ gains or loses an entry.
const HandleListeners::CodeEntry* HandleListeners::Find(const std::uint32_t code) const {
    const auto it = std::lower_bound(codes_.begin(), codes_.end(), code,
                                     [](const CodeEntry& entry, std::uint32_t c) { return entry.code < c; });
    return it != codes_.end() && it->code == code ? &*it : nullptr;
}

HandleListeners::CodeEntry* HandleListeners::Find(const std::uint32_t code) {
    return const_cast<CodeEntry*>(std::as_const(*this).Find(code));
}

void HandleListeners::EraseEmpty() {
    std::erase_if(codes_, [](const CodeEntry& entry) { return entry.subscriptions.empty(); });
}

bool HandleListeners::Add(const std::uint32_t code, const std::int32_t value, const ObjectHandle listener) {
    if (!AcceptsCode(code) || listener.IsNone()) return false;
    auto it = std::lower_bound(codes_.begin(), codes_.end(), code,
                               [](const CodeEntry& entry, std::uint32_t c) { return entry.code < c; });
    // The search position is also where a new code keeps the order ascending.
    if (it == codes_.end() || it->code != code) it = codes_.insert(it, CodeEntry{code, {}});
    if (it->subscriptions.size() >= kMaxSubscriptionsPerCode) {
        if (it->subscriptions.empty()) codes_.erase(it);
        return false;
    }
    // Duplicates are kept: a listener added twice is called twice per event.
    it->subscriptions.push_back({listener, value});
    return true;
}

void HandleListeners::Remove(const std::uint32_t code, const ObjectHandle listener) {
    CodeEntry* const entry = Find(code);
    if (entry == nullptr) return;
    std::erase_if(entry->subscriptions, [&](const Subscription& s) { return s.listener == listener; });
    EraseEmpty();
}

bool HandleListeners::Has(const std::uint32_t code) const {
    return Find(code) != nullptr;
}

bool HandleListeners::Has(const std::uint32_t code, const ObjectHandle listener) const {
    const CodeEntry* const entry = Find(code);
    return entry != nullptr && std::any_of(entry->subscriptions.begin(), entry->subscriptions.end(),
                                           [&](const Subscription& s) { return s.listener == listener; });
}

template <typename Deliver>
bool HandleListeners::Walk(const std::uint32_t code, Deliver&& deliver) {
    const CodeEntry* const entry = Find(code);
    if (entry == nullptr) return false;
    // Listeners may subscribe and unsubscribe while they are called: walk a copy and ask the
    // table before each call whether the subscription still stands.
    const std::vector<Subscription> snapshot = entry->subscriptions;
    for (const Subscription& subscription : snapshot) {
        // Looked up afresh each round, since the previous call may have inserted or erased
        // entries.
        CodeEntry* const current = Find(code);
        if (current == nullptr) break;
        // Listener and value are compared together, so a subscription removed and added again with
        // the same value counts as standing.
        if (std::find(current->subscriptions.begin(), current->subscriptions.end(), subscription) ==
            current->subscriptions.end()) {
            continue;
        }
        Agent* const agent = ResolveHandle(subscription.listener);
        if (agent == nullptr) {
            // This takes out every subscription the listener has to the code, so its later ones in
            // the snapshot are skipped above.
            Remove(code, subscription.listener);
            continue;
        }
        // The listener may remove itself while it handles the event.
        const platform::objects::RefPtr<Agent> hold(agent);
        deliver(*agent, subscription.value);
    }
    // True means the code had subscriptions at the start, even if no listener resolved.
    return true;
}

bool HandleListeners::Notify(const std::uint32_t code, platform::objects::Event& event) {
    return Walk(code, [&](Agent& agent, const std::int32_t value) { agent.OnEvent(value, &event); });
}

bool HandleListeners::NotifyValueAsCode(const std::uint32_t code) {
    return Walk(code, [](Agent& agent, const std::int32_t value) {
        platform::objects::Event event(static_cast<std::uint32_t>(value));
        agent.OnEvent(value, &event);
    });
}

}  // namespace tessera
