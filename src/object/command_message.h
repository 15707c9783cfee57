#pragma once
// The messages of the lock-step command stream and of direct player messages.
//
// A command is built on the stack, written as its action id byte and its payload into a
// MessageBuffer, and queued into the outgoing turn; every machine decodes it back into a message
// of the same kind and delivers it under event code 0xA0000 | id. Direct messages use the same
// layout under 0xB0000 | id and go to chosen players outside the turn stream.
//
// The layers above install the transport (the network session) and the game state's pre-send
// step; without a transport nothing is sent.

#include <cstdint>
#include <span>

#include "base/port.h"
#include "object/command_payload.h"
#include "platform/objects/event_dispatch.h"

namespace tessera {

class Agent;
class MessageBuffer;

inline constexpr std::uint32_t kCommandEventBase = 0xA0000;
inline constexpr std::uint32_t kDirectMessageEventBase = 0xB0000;
// Origin of a message built on this machine (a decoded one carries its connection record index).
inline constexpr std::int32_t kLocalOrigin = 2;
// Connection records: the live game and the replay record.
inline constexpr int kGameRecord = 0;
inline constexpr int kReplayRecord = 1;
// The slot list that means every other player.
inline constexpr std::uint8_t kEveryOtherPlayer = 253;

constexpr std::uint32_t CommandEventCode(std::uint8_t actionId) {
    return kCommandEventBase | actionId;
}
constexpr std::uint32_t DirectMessageEventCode(std::uint8_t messageId) {
    return kDirectMessageEventBase | messageId;
}

// Action ids with names in the code that sends or handles them.
namespace action {
inline constexpr std::uint8_t kPause = 1;
inline constexpr std::uint8_t kResume = 2;
inline constexpr std::uint8_t kSetSpeed = 3;
inline constexpr std::uint8_t kRaiseSpeed = 4;
inline constexpr std::uint8_t kLowerSpeed = 5;
inline constexpr std::uint8_t kSessionByte = 6;
inline constexpr std::uint8_t kImmediateOrder = 16;
inline constexpr std::uint8_t kPointOrder = 17;
inline constexpr std::uint8_t kTargetOrder = 18;
inline constexpr std::uint8_t kTwoTargetOrder = 19;
inline constexpr std::uint8_t kRecordOrder = 20;
inline constexpr std::uint8_t kRecordTargetOrder = 21;
inline constexpr std::uint8_t kSelectionFirst = 22;
inline constexpr std::uint8_t kSelectionSecond = 23;
inline constexpr std::uint8_t kControlGroup = 24;
inline constexpr std::uint8_t kControlGroupNumber = 25;
inline constexpr std::uint8_t kUnitSelectedNotice = 26;
inline constexpr std::uint8_t kItemSelection = 27;
inline constexpr std::uint8_t kUnitRefOrder = 28;
inline constexpr std::uint8_t kValueOrder = 29;
inline constexpr std::uint8_t kPlayerRelations = 80;
inline constexpr std::uint8_t kPlayerAmounts = 81;
inline constexpr std::uint8_t kDataPiece = 129;
inline constexpr std::uint8_t kCompressedDataPiece = 130;
inline constexpr std::uint8_t kDataBlockEnd = 131;
inline constexpr std::uint8_t kRaiseTimeMultiplier = 132;
inline constexpr std::uint8_t kLowerTimeMultiplier = 133;
}  // namespace action

// Orders 16-21, 28, 29 and hot keys 32-50: the game state runs its pre-send step first.
bool NeedsPreSendStep(std::uint8_t actionId);
// 132 and 133 change the replay record's time multiplier and go out on record 1.
constexpr bool IsSpeedCommand(std::uint8_t actionId) {
    return actionId == action::kRaiseTimeMultiplier || actionId == action::kLowerTimeMultiplier;
}

class NetMessage : public platform::objects::Event {
  public:
    NetMessage() { Init(0); }
    explicit NetMessage(std::uint32_t eventCode) { Init(eventCode); }

    // Reference count 0, the event code, data 0, origin 2.
    void Init(std::uint32_t eventCode);

    std::int32_t referenceCount = 0;
    std::int32_t origin = kLocalOrigin;
};

class CommandMessage : public NetMessage {
  public:
    CommandMessage() = default;
    explicit CommandMessage(std::uint8_t actionId) { Init(actionId); }

    // Event code 0xA0000 | id, the id, player 0, origin 2, the id's payload at its construction
    // values.
    void Init(std::uint8_t actionId);

    template <typename T>
    T* PayloadAs() {
        return std::get_if<T>(&payload);
    }
    template <typename T>
    const T* PayloadAs() const {
        return std::get_if<T>(&payload);
    }

    std::uint8_t actionId = 0;
    // The issuing player: 0 when built here, set by the decoder on receipt.
    std::uint8_t player = 0;
    CommandPayload payload;
};

// 132 and 133.
class SpeedCommandMessage : public CommandMessage {
  public:
    SpeedCommandMessage() = default;
    explicit SpeedCommandMessage(std::uint8_t actionId) { Init(actionId); }
    void Init(std::uint8_t actionId) { CommandMessage::Init(actionId); }
};

class DirectMessage : public NetMessage {
  public:
    DirectMessage() = default;
    explicit DirectMessage(std::uint8_t messageId) { Init(messageId); }

    // Event code 0xB0000 | id, the id, player 0, origin 2, an empty text.
    void Init(std::uint8_t messageId);
    // Keeps at most the id's limit of the text; false when it had to cut.
    bool SetText(const char* text, std::uint32_t length);

    std::uint8_t actionId = 0;
    std::uint8_t player = 0;
    DirectTextPayload text;
};

// The command or direct message behind an event, or null.
const CommandMessage* AsCommandMessage(const platform::objects::Event* event);
const DirectMessage* AsDirectMessage(const platform::objects::Event* event);

// Fills a selection with the handles of the agents whose links are live, in the given order, cut
// at 12. Answers how many were kept.
std::uint32_t SetSelectedAgents(SelectionPayload& selection, std::span<Agent* const> agents);

// The bytes of one command in a turn: its id byte, then its payload.
bool EncodeCommand(const CommandMessage& message, platform::objects::MemoryStream& out);
bool EncodeDirectMessage(const DirectMessage& message, platform::objects::MemoryStream& out);

// What the network session offers the senders; the session installs itself while it exists. At
// the defaults nothing is sent (the senders answer false).
class CommandTransport {
  public:
    virtual ~CommandTransport() = default;
    // Takes the buffer's bytes into the outgoing turn of the connection record (or drops them).
    virtual void QueueCommand(MessageBuffer& /*buffer*/, int /*recordIndex*/) {}
    // Sends the buffer to the listed players (player references of the record; {253}: every
    // other player).
    virtual void SendToPlayers(MessageBuffer& /*buffer*/, std::span<const std::uint8_t> /*slots*/,
                               int /*recordIndex*/) {}
};
using CommandTransportPort = Port<CommandTransport>;

// The game state's step on the local player's record before an order or hot-key command; the
// defaults do nothing.
class CommandPreSend {
  public:
    virtual ~CommandPreSend() = default;
    virtual void BeforeSend(std::uint8_t /*actionId*/) {}
};
using CommandPreSendPort = Port<CommandPreSend>;

// The sending sequence: pre-send step where the id needs it, a MessageBuffer, the id byte, the
// payload, queued on record 0 (record 1 for 132 and 133). False when nothing was queued.
bool SendCommand(const CommandMessage& message);
// A direct message to the listed players (player references; {253}: every other player).
bool SendDirectMessage(std::span<const std::uint8_t> slots, const DirectMessage& message, int recordIndex);

}  // namespace tessera
