#pragma once
// The stream of provider messages that two peer processes are fed in the lock-step test, as a
// file: u32 count, then per message {u8 id, u8 sender slot, u32 length, bytes}. The generator
// makes a game of four players (slots 1 to 4): turns of 100 ms (a few of 0) whose player blocks
// carry orders, selections, deferred commands, text commands, pauses and resumes and ids nobody
// knows; chat and player values between them; and the host's word that slot 4 leaves.

#include <cstdint>
#include <string>
#include <vector>

#include "net/session_message.h"
#include "net/turn_decoder.h"
#include "object/command_message.h"
#include "object/message_buffer.h"
#include "platform/objects/memory_stream.h"

namespace tessera::testing {

struct StreamMessage {
    std::uint8_t id = 0;
    std::uint8_t sender = 0;
    std::vector<std::uint8_t> payload;
};

inline constexpr std::uint8_t kLockstepSlots = 4;
inline constexpr std::uint8_t kLeavingSlot = 4;

inline std::vector<std::uint8_t> StreamBytes(const std::vector<StreamMessage>& messages) {
    platform::objects::MemoryStream out;
    out.WriteUInt32(static_cast<std::uint32_t>(messages.size()));
    for (const StreamMessage& m : messages) {
        out.WriteUInt8(m.id);
        out.WriteUInt8(m.sender);
        out.WriteUInt32(static_cast<std::uint32_t>(m.payload.size()));
        out.WriteBytes(m.payload.data(), static_cast<std::uint32_t>(m.payload.size()));
    }
    return {out.Data(), out.Data() + out.Length()};
}

// False when the bytes are not a whole stream.
inline bool ParseStream(const std::vector<std::uint8_t>& bytes, std::vector<StreamMessage>& messages) {
    platform::objects::MemoryStream in(bytes.data(), static_cast<std::uint32_t>(bytes.size()));
    const std::uint32_t count = in.ReadUInt32();
    if (in.Failed() || count > in.Remaining() / 6) return false;
    messages.resize(count);
    for (StreamMessage& m : messages) {
        m.id = in.ReadUInt8();
        m.sender = in.ReadUInt8();
        const std::uint32_t length = in.ReadUInt32();
        if (in.Failed() || length > in.Remaining()) return false;
        m.payload.assign(in.Data() + in.Position(), in.Data() + in.Position() + length);
        in.ReadBytes(nullptr, length);
    }
    return !in.Failed() && in.AtEnd();
}

// A small generator of its own, so the stream never depends on the streams it tests.
class StreamDice {
  public:
    explicit StreamDice(std::uint32_t seed) : state_(seed) {}
    std::uint32_t Next(std::uint32_t n) {
        state_ = state_ * 1664525u + 1013904223u;
        return (state_ >> 8) % n;
    }

  private:
    std::uint32_t state_;
};

inline void AppendCommand(MessageBuffer& block, StreamDice& dice, bool& pauseAsked) {
    CommandMessage command;
    switch (dice.Next(10)) {
        case 0:
        case 1: {
            command.Init(action::kImmediateOrder);
            auto* order = command.PayloadAs<OrderPayload>();
            order->flags = static_cast<std::uint8_t>(dice.Next(4));
            order->orderId = 0xD0000 + dice.Next(1024);
            break;
        }
        case 2:
        case 3: {
            command.Init(action::kPointOrder);
            auto* order = command.PayloadAs<OrderPayload>();
            order->orderId = 0xD0012;
            order->x = static_cast<float>(dice.Next(4000)) - 2000.0f;
            order->y = static_cast<float>(dice.Next(4000)) * 0.25f;
            break;
        }
        case 4: {
            command.Init(action::kSelectionFirst);
            auto* selection = command.PayloadAs<SelectionPayload>();
            selection->count = static_cast<std::uint8_t>(dice.Next(4));
            for (std::uint8_t i = 0; i < selection->count; ++i) {
                selection->agents[i] = ObjectHandle{static_cast<std::int32_t>(dice.Next(500)), 1};
            }
            break;
        }
        case 5:
            command.Init(action::kSessionByte);
            command.PayloadAs<BytePayload>()->value = static_cast<std::uint8_t>(dice.Next(256));
            break;
        case 6:
            command.Init(40);  // a text command: refused in a network game
            break;
        case 7:
            // Pauses are rare; a resume follows in a later turn.
            if (!pauseAsked && dice.Next(8) == 0) {
                command.Init(action::kPause);
                pauseAsked = true;
            } else if (pauseAsked) {
                command.Init(action::kResume);
                pauseAsked = false;
            } else {
                command.Init(98);
            }
            break;
        case 8:
            block.WriteUInt8(200);  // an id nobody knows ends the block
            return;
        default:
            command.Init(98);
            break;
    }
    EncodeCommand(command, block);
}

inline std::vector<StreamMessage> MakeLockstepStream(std::uint32_t seed, std::uint32_t turns) {
    StreamDice dice(seed);
    std::vector<StreamMessage> messages;
    bool pauseAsked = false;
    for (std::uint32_t turn = 0; turn < turns; ++turn) {
        platform::objects::MemoryStream payload;
        WriteTurnHeader(payload, dice.Next(20) == 0 ? 0 : 100);
        for (std::uint8_t slot = 1; slot <= kLockstepSlots; ++slot) {
            MessageBuffer block;
            const std::uint32_t commands = dice.Next(4);
            for (std::uint32_t n = 0; n < commands; ++n) AppendCommand(block, dice, pauseAsked);
            if (block.Length() != 0)
                WriteTurnBlock(payload, slot, std::span<const std::uint8_t>(block.Data(), block.Length()));
        }
        messages.push_back({session_id::kTurn, 1, {payload.Data(), payload.Data() + payload.Length()}});
        if (turn % 97 == 13) {
            DirectMessage chat(kChatMessageId);
            chat.SetText("gg", 2);
            MessageBuffer bytes;
            EncodeDirectMessage(chat, bytes);
            platform::objects::MemoryStream block;
            WriteTurnBlock(block, static_cast<std::uint8_t>(1 + dice.Next(kLockstepSlots)),
                           std::span<const std::uint8_t>(bytes.Data(), bytes.Length()));
            messages.push_back(
                {session_id::kPlayerMessages, 1, {block.Data(), block.Data() + block.Length()}});
        }
        if (turn == turns * 3 / 5) {
            SessionMessage left(session_id::kPlayerLeft);
            left.slot = kLeavingSlot;
            left.words[0] = 2;
            platform::objects::MemoryStream out;
            WriteSessionMessage(left, out);
            messages.push_back({session_id::kPlayerLeft, 1, {out.Data(), out.Data() + out.Length()}});
        }
    }
    return messages;
}

}  // namespace tessera::testing
