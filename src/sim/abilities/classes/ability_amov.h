#pragma once
// "Amov" (below "powr"): its field block has 50 items for the whole object.

#include <cstdint>

#include "base/type_code.h"
#include "object/classes/class_factory.h"
#include "object/classes/game_agent.h"
#include "object/classes/value_members.h"
#include "object/timer.h"
#include "sim/abilities/base/ability_base.h"
#include "sim/abilities/base/ability_interface.h"

namespace tessera {

// The move ability that every mobile unit holds.
class AbilityAmov : public AgentClass<AbilityAmov, AbilityPowr> {
  public:
    static constexpr TypeCode kTypeCode = CodeFromString("Amov");
    static constexpr const char* kClassName = "Amov";
    static constexpr AbilityAnswers<1> kAnswers = {1};

    // Move speeds are kept within these bounds.
    static constexpr Real kMinimumMoveSpeed = 20;
    static constexpr Real kMaximumMoveSpeed = 400;

    // baseSpeed x speedFactor, within the bounds.
    Real ComputeMoveSpeed() const;
    // Zero while stopped, else ComputeMoveSpeed.
    Real GetMoveSpeed() const;
    // The owner's moving point takes GetMoveSpeed as its speed.
    void PushMoveSpeed();
    // baseSpeed through its set operation, then PushMoveSpeed.
    void SetMoveSpeedBase(const Real& value);

    // 3 for 0xD0002, 14 for 0xD0003, 1 for 0xD000F and 0xD0012, 12 for 0xD00BD, else 0.
    std::int32_t GetOrderRank(std::uint32_t orderId) const override;

    // GameAgent's state, then timerA's and timerB's own records.
    using StateBase = GameAgent;
    template <typename Self, typename Visitor>
    static void OwnState(Self& self, Visitor& v) {
        v(self.timerA);
        v(self.timerB);
    }

    // handleB leads the block although it is the last member.
    template <typename Self, typename Visitor>
    static void OwnFields(Self& self, Visitor& v) {
        v("handleB", self.handleB);
        v("baseSpeed", self.baseSpeed);
        v("speedFactor", self.speedFactor);
        v("stopCount", self.stopCount);
        v("holdCount", self.holdCount);
        v("handleA", self.handleA);
        v("realA", self.realA);
        v("realB", self.realB);
    }

    // The unit's base move speed and the factor applied to it.
    RealMember baseSpeed;
    RealMember speedFactor;
    // While nonzero the unit's move speed is zero.
    std::uint32_t stopCount = 0;
    std::uint32_t holdCount = 0;
    AgentHandleField handleA;
    TimerMember timerA;
    TimerMember timerB;
    RealMember realA;
    RealMember realB;
    AgentHandleField handleB;
};

}  // namespace tessera
