#pragma once

#include <cstdint>

#include "platform/objects/event_dispatch.h"

namespace tessera {

class Agent;
class TimerMember;

// Event codes the object model raises about its agents.
inline constexpr std::uint32_t kEventAgentRemoved = 0x40190064;
inline constexpr std::uint32_t kEventEngineAttached = 0x40190065;
inline constexpr std::uint32_t kEventEngineOwner = 0x40190066;
inline constexpr std::uint32_t kEventEngineWatch = 0x40190067;
inline constexpr std::uint32_t kEventEngineExtra = 0x40190068;

// An event about an agent: removal, engine notifications, listener notifications.
class AgentEvent : public platform::objects::Event {
  public:
    explicit AgentEvent(std::uint32_t eventCode, Agent* eventSubject = nullptr)
        : Event(eventCode), subject(eventSubject) {}

    Agent* subject;
    // The partner agent of a watcher notification, when there is one.
    Agent* partner = nullptr;
};

// What a due timer delivers: the timer's argument as code, and the timer that fired.
class TimerEvent : public platform::objects::Event {
  public:
    TimerEvent(std::uint32_t eventCode, TimerMember* eventSource) : Event(eventCode), source(eventSource) {}

    TimerMember* source;
};

}  // namespace tessera
