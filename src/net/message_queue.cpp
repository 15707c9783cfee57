/*
 * Holds messages in one list and counts them in two groups, replay and the rest. Post adds to a
 * group's counters, and Uncount takes the same amounts off when PopFront or RemoveReplayMessages
 * removes a message. Id, flag and length must therefore stay unchanged while a message is queued.
 */
#include "net/message_queue.h"

#include <cstring>
#include <iterator>

#include "net/net_limits.h"
#include "platform/objects/memory_stream.h"

namespace tessera {

namespace {
constexpr const char* kPayloadTag = "NetPayload";
constexpr int kPayloadLine = 1;
}  // namespace

PayloadBlock TakePayload(platform::objects::MemoryStream& stream, std::uint32_t& length) {
    std::uint8_t* data = nullptr;
    length = 0;
    stream.TakeData(&data, &length, true);
    if (data == nullptr) length = 0;
    return PayloadBlock(data);
}

PayloadBlock CopyPayload(const std::uint8_t* data, std::uint32_t length) {
    if (data == nullptr || length == 0) return nullptr;
    auto* block = static_cast<std::uint8_t*>(platform::support::MemAlloc(length, kPayloadTag, kPayloadLine));
    if (block) std::memcpy(block, data, length);
    return PayloadBlock(block);
}

MessageQueue::PostResult MessageQueue::Post(QueuedMessage message) {
    if (message.id >= 128) return PostResult::kBadId;
    // Without a payload, a leftover length would be charged to the group's bytes.
    if (message.payload == nullptr) message.length = 0;
    if (message.length > net_limits::kMaxMessageBytes) return PostResult::kTooLarge;
    Group& group = GroupOf(message);
    // Caps apply per group, so a full replay group does not block the provider. The sum cannot
    // wrap: the length was bounded just above.
    if (group.messages >= net_limits::kMaxQueuedMessages ||
        group.bytes + message.length > net_limits::kMaxQueuedBytes) {
        return PostResult::kQueueFull;
    }
    ++group.counts[message.id];
    ++group.messages;
    group.bytes += message.length;
    // With loopback L1 and provider P1, P2 queued, a new L2 gives L1, L2, P1, P2. With no loopback
    // message queued, the position stays at the tail.
    auto position = messages_.end();
    if (message.recordFlag == kFromLoopback) {
        // Behind the last loopback message, when there is one.
        for (auto it = messages_.end(); it != messages_.begin();) {
            --it;
            if (it->recordFlag == kFromLoopback) {
                position = std::next(it);
                break;
            }
        }
    }
    messages_.insert(position, std::move(message));
    return PostResult::kQueued;
}

void MessageQueue::Uncount(const QueuedMessage& message) {
    Group& group = GroupOf(message);
    --group.counts[message.id];
    --group.messages;
    group.bytes -= message.length;
}

// The queue must not be empty: front() of an empty list is undefined.
QueuedMessage MessageQueue::PopFront() {
    QueuedMessage message = std::move(messages_.front());
    messages_.pop_front();
    Uncount(message);
    return message;
}

std::uint32_t MessageQueue::CountOf(std::uint8_t id, bool fromReplay) const {
    return id < 128 ? group_[fromReplay ? 0 : 1].counts[id] : 0;
}

void MessageQueue::RemoveReplayMessages() {
    for (auto it = messages_.begin(); it != messages_.end();) {
        if (it->recordFlag == kFromReplay) {
            // Uncount reads the message, so it has to come before the erase.
            Uncount(*it);
            it = messages_.erase(it);
        } else {
            ++it;
        }
    }
}

void MessageQueue::Clear() {
    messages_.clear();
    group_ = {};
}

}  // namespace tessera
