#pragma once
// Listeners that record the commands the session delivers, for tests that check what the
// interface sent.

#include <cstdint>
#include <variant>
#include <vector>

#include "object/command_message.h"
#include "platform/objects/event_dispatch.h"

namespace tessera::testing {

// The action of every command it hears, in the order they were sent.
class ActionRecorder final : public platform::objects::EventListener {
  public:
    int OnEvent(std::int32_t, platform::objects::Event* event) override {
        if (const CommandMessage* const message = AsCommandMessage(event))
            actions.push_back(message->actionId);
        return 0;
    }
    std::vector<std::uint8_t> actions;
};

// The orders of the commands it hears, in the order they were sent.
class OrderPayloadRecorder final : public platform::objects::EventListener {
  public:
    int OnEvent(std::int32_t, platform::objects::Event* event) override {
        if (const CommandMessage* const message = AsCommandMessage(event)) {
            if (const auto* const order = std::get_if<OrderPayload>(&message->payload))
                orders.push_back(*order);
        }
        return 0;
    }
    std::vector<OrderPayload> orders;
};

}  // namespace tessera::testing
