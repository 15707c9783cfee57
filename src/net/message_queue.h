#pragma once
// The session's incoming message queue: every message that reaches a game, from the provider, from
// the session itself or from a replay stream, waits here in order. Payloads are taken over, never
// copied. Counters by message id, one set for record flag 0 and one for the others, let the clock
// and the loopback ask what waits without walking the queue.

#include <array>
#include <cstdint>
#include <list>
#include <memory>

#include "platform/support/memory.h"

namespace tessera {

namespace platform::objects {
class MemoryStream;
}

// An owned payload block (tagged memory).
struct PayloadFree {
    void operator()(std::uint8_t* block) const { platform::support::MemFree(block); }
};
using PayloadBlock = std::unique_ptr<std::uint8_t, PayloadFree>;

// The record flag of a queued message: 0 for replay-stream messages (record 0), 1 for what the
// provider delivered, 2 for the session's own loopback turns (both: the active record).
inline constexpr std::uint8_t kFromReplay = 0;
inline constexpr std::uint8_t kFromProvider = 1;
inline constexpr std::uint8_t kFromLoopback = 2;

struct QueuedMessage {
    std::uint8_t id = 0x80;
    std::uint8_t recordFlag = 0;
    // The slot the provider received it from (0: the provider or the session itself).
    std::uint8_t senderSlot = 0;
    PayloadBlock payload;
    std::uint32_t length = 0;

    const std::uint8_t* Data() const { return payload.get(); }
};

// Takes the written bytes of a stream as a payload block (null for an empty stream).
PayloadBlock TakePayload(platform::objects::MemoryStream& stream, std::uint32_t& length);
// Copies bytes into a new payload block (null for none).
PayloadBlock CopyPayload(const std::uint8_t* data, std::uint32_t length);

class MessageQueue {
  public:
    enum class PostResult : std::uint8_t { kQueued, kBadId, kTooLarge, kQueueFull };

    // Queues the message: a loopback message goes right behind the last queued loopback message
    // (in front of what the provider delivered since), every other one to the tail. Refuses ids
    // of 128 and above, payloads above the message cap, and a group over its caps; a refused
    // payload is freed.
    PostResult Post(QueuedMessage message);

    bool Empty() const { return messages_.empty(); }
    const QueuedMessage& Front() const { return messages_.front(); }
    QueuedMessage PopFront();

    // Queued messages of the id among those of record flag 0 (fromReplay) or the others.
    std::uint32_t CountOf(std::uint8_t id, bool fromReplay) const;
    // Removes and frees every message of record flag 0.
    void RemoveReplayMessages();
    void Clear();

    // Visits the queued messages from the front, without taking them.
    template <typename Visitor>
    void ForEach(Visitor&& visitor) const {
        for (const QueuedMessage& message : messages_) visitor(message);
    }

    std::uint32_t QueuedBytes(bool fromReplay) const { return group_[fromReplay ? 0 : 1].bytes; }
    std::uint32_t Size() const { return static_cast<std::uint32_t>(messages_.size()); }

  private:
    struct Group {
        std::array<std::uint32_t, 128> counts{};
        std::uint32_t bytes = 0;
        std::uint32_t messages = 0;
    };
    Group& GroupOf(const QueuedMessage& message) { return group_[message.recordFlag == kFromReplay ? 0 : 1]; }
    void Uncount(const QueuedMessage& message);

    std::list<QueuedMessage> messages_;
    std::array<Group, 2> group_{};
};

}  // namespace tessera
