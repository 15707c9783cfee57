#pragma once
// A look at the game after every step of the game record, for the scenario tests that watch what
// a computer player does.

#include <cstdint>

#include "net/net_session.h"
#include "net/session_message.h"
#include "object/command_message.h"
#include "platform/objects/event_dispatch.h"

namespace tessera::scenario {

// Looks at the game after every step while it lives (one watch at a time).
class StepWatch {
  public:
    StepWatch() {
        gWatch = this;
        NetRegisterCallback(session_event::kSimulationStep, &OnStep, 0, kGameRecord);
    }
    virtual ~StepWatch() {
        NetUnregisterCallback(session_event::kSimulationStep, &OnStep, kGameRecord);
        gWatch = nullptr;
    }
    StepWatch(const StepWatch&) = delete;
    StepWatch& operator=(const StepWatch&) = delete;

  protected:
    virtual void Check() = 0;

  private:
    static int OnStep(std::int32_t, platform::objects::Event*) {
        if (gWatch != nullptr) gWatch->Check();
        return 1;
    }

    static inline StepWatch* gWatch = nullptr;
};

// Keeps the first step (when is -1 until then) at which something the watch looks for happened.
inline void MarkFirstStep(std::int32_t& when, const bool happened, const std::int32_t now) {
    if (happened && when == -1) when = now;
}

}  // namespace tessera::scenario
