#pragma once
// "ddmg" (DelayedDamage, below GameAgent): an area-damage request held until its delay has run
// out. Scheduling fills the bands, the point, the parameter words and the source and starts the
// timer; firing applies the bands. Its saved state is GameAgent's.

#include <cstdint>

#include "base/type_code.h"
#include "object/classes/class_factory.h"
#include "object/classes/game_agent.h"
#include "object/classes/value_members.h"
#include "object/timer.h"

namespace tessera {

class DelayedDamage : public AgentClass<DelayedDamage, GameAgent> {
  public:
    static constexpr TypeCode kTypeCode = CodeFromString("ddmg");
    static constexpr const char* kClassName = "ddmg";
    // (radius, amount) pairs a request holds at most.
    static constexpr std::int32_t kMaxBands = 4;

    TimerMember damageTimer;
    RealMember pointX;
    RealMember pointY;
    CountedArray<RealMember, kMaxBands> bandRadii;
    CountedArray<RealMember, kMaxBands> bandAmounts;
    std::int32_t bandCount = 0;
    std::uint32_t parameterWords[4] = {0, 0, 0, 0};
    AgentHandleField source;
    std::uint32_t lastWord = 0;
};

}  // namespace tessera
