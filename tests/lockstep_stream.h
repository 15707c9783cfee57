#pragma once
// The commands the peers of the lock-step test send: orders, selections, deferred commands, text
// commands, pauses and resumes and ids nobody knows, drawn from a small generator of its own.

#include <cstdint>
#include <string>
#include <vector>

#include "net/session_message.h"
#include "net/turn_decoder.h"
#include "object/command_message.h"
#include "object/message_buffer.h"
#include "platform/objects/memory_stream.h"

namespace tessera::testing {

// A small generator of its own, so the commands never depend on the random streams they test.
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

}  // namespace tessera::testing
