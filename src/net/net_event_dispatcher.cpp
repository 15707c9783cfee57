/*
 * Keeps one record of subscriptions for each event code, made by RecordFor at the first
 * registration. Unregistering empties a record but leaves it in the map, so HasSubscribers and
 * Dispatch ask the record itself as well as looking for it. Looking up, unregistering and
 * dispatching never create a record.
 */
#include "net/net_event_dispatcher.h"

namespace tessera {

using platform::objects::DispatchRecord;

DispatchRecord& NetEventDispatcher::RecordFor(std::uint32_t eventCode) {
    auto found = records_.find(eventCode);
    if (found == records_.end()) found = records_.emplace(eventCode, DispatchRecord::Create(eventCode)).first;
    return *found->second;
}

void NetEventDispatcher::RegisterListener(std::uint32_t eventCode, std::int32_t handlerNumber,
                                          EventListener* listener) {
    // The null test comes first, so a refused registration does not leave an empty record behind.
    if (listener) RecordFor(eventCode).Add(handlerNumber, listener);
}

void NetEventDispatcher::RegisterCallback(std::uint32_t eventCode, EventHandlerFn callback,
                                          std::int32_t argument) {
    if (callback) RecordFor(eventCode).AddHandler(argument, callback);
}

bool NetEventDispatcher::UnregisterListener(std::uint32_t eventCode, const EventListener* listener) {
    const auto found = records_.find(eventCode);
    return listener && found != records_.end() && found->second->Remove(listener);
}

bool NetEventDispatcher::UnregisterCallback(std::uint32_t eventCode, EventHandlerFn callback) {
    const auto found = records_.find(eventCode);
    return found != records_.end() && found->second->RemoveHandler(callback);
}

void NetEventDispatcher::UnregisterListenerEverywhere(const EventListener* listener) {
    if (!listener) return;
    // Removes only subscriptions, not map entries, so the loop's iterators stay valid.
    for (auto& [code, record] : records_) record->Remove(listener);
}

bool NetEventDispatcher::HasSubscribers(std::uint32_t eventCode) const {
    const auto found = records_.find(eventCode);
    return found != records_.end() && found->second->HasSubscriptions();
}

bool NetEventDispatcher::Dispatch(platform::objects::Event& event) {
    const auto found = records_.find(event.code);
    // A code whose last subscriber has left is answered like one never registered: false, with
    // nothing delivered.
    if (found == records_.end() || !found->second->HasSubscriptions()) return false;
    found->second->Dispatch(&event);
    return true;
}

}  // namespace tessera
