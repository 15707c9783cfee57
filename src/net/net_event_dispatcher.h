#pragma once
// The event dispatcher of one connection record: every decoded command (0xA0000 | action id),
// direct player message (0xB0000 | type) and session event of the record is delivered through it
// to the handlers registered for its code, listeners with their handler number and static
// callbacks with their argument, in the order they were registered.

#include <cstdint>
#include <map>

#include "platform/objects/event_dispatch.h"

namespace tessera {

class NetEventDispatcher {
  public:
    using EventHandlerFn = platform::objects::EventHandlerFn;
    using EventListener = platform::objects::EventListener;

    NetEventDispatcher() = default;
    NetEventDispatcher(const NetEventDispatcher&) = delete;
    NetEventDispatcher& operator=(const NetEventDispatcher&) = delete;

    // A null listener or callback registers nothing.
    void RegisterListener(std::uint32_t eventCode, std::int32_t handlerNumber, EventListener* listener);
    void RegisterCallback(std::uint32_t eventCode, EventHandlerFn callback, std::int32_t argument);
    bool UnregisterListener(std::uint32_t eventCode, const EventListener* listener);
    bool UnregisterCallback(std::uint32_t eventCode, EventHandlerFn callback);
    // Removes the listener from every code.
    void UnregisterListenerEverywhere(const EventListener* listener);
    void Clear() { records_.clear(); }

    bool HasSubscribers(std::uint32_t eventCode) const;
    // Delivers the event to the subscriptions of its code; false when there are none.
    bool Dispatch(platform::objects::Event& event);

  private:
    platform::objects::DispatchRecord& RecordFor(std::uint32_t eventCode);

    // Keyed by code in a fixed order, so nothing depends on hash buckets.
    std::map<std::uint32_t, platform::objects::DispatchRecordPtr> records_;
};

}  // namespace tessera
