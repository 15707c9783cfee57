#pragma once
// "Beye" (below "BTLF"): the buff of the eye unit that "Aeye" places, which holds the unit in its
// timed state while it lasts.

#include <cstdint>

#include "base/type_code.h"
#include "object/classes/class_factory.h"
#include "object/timer.h"
#include "object/typed_ref.h"
#include "sim/abilities/base/ability_interface.h"
#include "sim/abilities/base/buff_bases.h"

namespace tessera {

class BuffBeye : public AgentClass<BuffBeye, BuffBTLF> {
  public:
    static constexpr TypeCode kTypeCode = CodeFromString("Beye");
    static constexpr const char* kClassName = "Beye";
    static constexpr AbilityAnswers<2> kAnswers = {1, 1};
    // The transition value the end of the eye's timed state hands the unit's model.
    static constexpr Real kEndTransition = 1.0f;

    // The base apply, then the unit's timed state starts (transition 0).
    void ApplyToUnit(Agent& unit, Real duration) override;
    // The owner unit's timed state ends, then its interface is refreshed.
    void RemoveBuff() override;
};

}  // namespace tessera
