#pragma once
// MineShaftRecord ("shft"): one shaft of a mine that workers enter: the worker inside, whether
// the mine holds that worker out of the world, the timer that lets the worker out and the time
// the timer had left when the game was paused. The mine ability creates and fills its records
// through the class registry. Its field labels are those of its text dump.

#include <cstdint>

#include "base/type_code.h"
#include "object/agent.h"
#include "object/classes/class_factory.h"
#include "object/classes/value_members.h"
#include "object/timer.h"

namespace tessera {

inline constexpr TypeCode kMineShaftRecordCode = CodeFromString("shft");

class MineShaftRecord : public AgentClass<MineShaftRecord, Agent> {
  public:
    static constexpr TypeCode kTypeCode = kMineShaftRecordCode;
    static constexpr const char* kClassName = "shft";

    template <typename Self, typename Visitor>
    static void OwnFields(Self& self, Visitor& v) {
        v("target", self.worker);
        v("shiftWord", self.holdsWorkerOut);
        v("shiftReal", self.pausedExitTime);
    }

    // Agent's state, then the timer's own record.
    template <typename Self, typename Visitor>
    static void OwnState(Self& self, Visitor& v) {
        v(self.exitTimer);
    }

    // None while the shaft is free.
    AgentHandleField worker;
    // 1 while the mine holds the worker out of the world.
    std::uint32_t holdsWorkerOut = 0;
    TimerMember exitTimer;
    RealMember pausedExitTime;
};

}  // namespace tessera
