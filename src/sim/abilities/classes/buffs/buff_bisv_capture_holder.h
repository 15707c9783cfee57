#pragma once
// "BIsv" (below "buff"): the buff on the caster of the capture item "AIso" while it holds a
// captured unit.

#include <cstdint>

#include "base/type_code.h"
#include "object/classes/class_factory.h"
#include "object/timer.h"
#include "sim/abilities/base/ability_interface.h"
#include "sim/abilities/base/buff_base.h"

namespace tessera {

class BuffBIsv : public AgentClass<BuffBIsv, Buff> {
  public:
    static constexpr TypeCode kTypeCode = CodeFromString("BIsv");
    static constexpr const char* kClassName = "BIsv";
    static constexpr AbilityAnswers<3> kAnswers = {0, 0, 1};
};

}  // namespace tessera
