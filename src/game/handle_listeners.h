#pragma once
// The listeners of a game-state object (a player's unit events, the game's day and night): agents
// subscribed to event codes of one range, kept by handle in the order they subscribed. Handles
// keep the table free of addresses, so it saves as it is and hashes alike on every machine; a
// listener that no longer resolves is dropped when an event finds it gone.

#include <cstdint>
#include <vector>

#include "object/object_handle.h"

namespace tessera {

namespace platform::objects {
class Event;
}

class HandleListeners {
  public:
    struct Subscription {
        ObjectHandle listener;
        std::int32_t value = 0;
        friend bool operator==(const Subscription&, const Subscription&) = default;
    };
    struct CodeEntry {
        std::uint32_t code = 0;
        std::vector<Subscription> subscriptions;
    };

    // More subscriptions of one code than this are refused (and refused by a load).
    static constexpr std::uint32_t kMaxSubscriptionsPerCode = 4096;

    // The table takes the codes firstCode to lastCode.
    HandleListeners(std::uint32_t firstCode, std::uint32_t lastCode)
        : firstCode_(firstCode), lastCode_(lastCode) {}

    bool AcceptsCode(std::uint32_t code) const { return code >= firstCode_ && code <= lastCode_; }

    // False (nothing added) for a code outside the range, no listener, or a full code.
    bool Add(std::uint32_t code, std::int32_t value, ObjectHandle listener);
    // Removes every subscription of the listener to the code.
    void Remove(std::uint32_t code, ObjectHandle listener);
    bool Has(std::uint32_t code) const;
    // Whether the listener holds a subscription to the code.
    bool Has(std::uint32_t code, ObjectHandle listener) const;
    // Calls every subscription of the code in order with its value: the listener's agent
    // receives the event (Agent::OnEvent). Subscriptions removed meanwhile are not called, ones
    // added meanwhile first hear the next event; listeners that no longer resolve are dropped.
    // False when nobody listens.
    bool Notify(std::uint32_t code, platform::objects::Event& event);
    // As Notify, but each listener receives an event of its own whose code is the value it
    // subscribed with.
    bool NotifyValueAsCode(std::uint32_t code);
    void Clear() { codes_.clear(); }

    // The codes with subscriptions, ascending.
    const std::vector<CodeEntry>& Codes() const { return codes_; }

    template <typename Io, typename Self>
    static void Transfer(Io& io, Self& self);

  private:
    template <typename Deliver>
    bool Walk(std::uint32_t code, Deliver&& deliver);
    const CodeEntry* Find(std::uint32_t code) const;
    CodeEntry* Find(std::uint32_t code);
    void EraseEmpty();

    std::uint32_t firstCode_;
    std::uint32_t lastCode_;
    std::vector<CodeEntry> codes_;
};

// Saved form: code count, then per code (ascending, each with subscriptions) the code, its count
// and {listener index, serial, value} per subscription.
template <typename Io, typename Self>
void HandleListeners::Transfer(Io& io, Self& self) {
    constexpr std::uint32_t kSubscriptionBytes = 12;
    auto codeCount = static_cast<std::uint32_t>(self.codes_.size());
    io.Count(codeCount, self.lastCode_ - self.firstCode_ + 1, 8);
    if constexpr (Io::kLoading) self.codes_.resize(codeCount);
    std::uint32_t previous = 0;
    for (auto& entry : self.codes_) {
        io.U32(entry.code);
        auto count = static_cast<std::uint32_t>(entry.subscriptions.size());
        io.Count(count, kMaxSubscriptionsPerCode, kSubscriptionBytes);
        if constexpr (Io::kLoading) entry.subscriptions.resize(count);
        for (auto& subscription : entry.subscriptions) {
            io.Handle(subscription.listener);
            io.I32(subscription.value);
            io.Require(!subscription.listener.IsNone());
        }
        io.Require(self.AcceptsCode(entry.code) && count > 0 &&
                   (&entry == &self.codes_.front() || entry.code > previous));
        if (io.Failed()) break;
        previous = entry.code;
    }
}

}  // namespace tessera
