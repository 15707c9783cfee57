#pragma once
// "Bhwd" (below "BTLF"): the timed life of the healing ward that "Ahwd" places.

#include <cstdint>

#include "base/type_code.h"
#include "object/classes/class_factory.h"
#include "object/timer.h"
#include "object/typed_ref.h"
#include "sim/abilities/base/ability_interface.h"
#include "sim/abilities/base/buff_bases.h"

namespace tessera {

class BuffBhwd : public AgentClass<BuffBhwd, BuffBTLF> {
  public:
    static constexpr TypeCode kTypeCode = CodeFromString("Bhwd");
    static constexpr const char* kClassName = "Bhwd";
    static constexpr AbilityAnswers<2> kAnswers = {1, 1};
};

}  // namespace tessera
