#pragma once
// "Bspe" (below "BSPD"): the speed buff of the item "AIsp": faster movement for a time. Its field
// block has 46 items for the whole object.

#include <cstdint>

#include "base/type_code.h"
#include "object/classes/class_factory.h"
#include "sim/abilities/base/ability_interface.h"
#include "sim/abilities/base/buff_bases.h"

namespace tessera {

class BuffBspe : public AgentClass<BuffBspe, BuffBSPD> {
  public:
    static constexpr TypeCode kTypeCode = CodeFromString("Bspe");
    static constexpr const char* kClassName = "Bspe";
    static constexpr AbilityAnswers<1> kAnswers = {1};

    // Attaches the speed buff: target, speed, source, duration, extra value.
    void AttachSpeed(Agent& target, Real speed, Agent& source, Real duration, Real extra);
};

}  // namespace tessera
