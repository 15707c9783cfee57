#pragma once
// "AHRa" (below "AAat"): its field block has 58 items for the whole object.

#include <cstdint>

#include "base/type_code.h"
#include "object/classes/class_factory.h"
#include "object/timer.h"
#include "sim/abilities/base/ability_interface.h"
#include "sim/abilities/classes/abilities/ability_aaat.h"

namespace tessera {

class AbilityAHRa : public AgentClass<AbilityAHRa, AbilityAAat> {
  public:
    static constexpr TypeCode kTypeCode = CodeFromString("AHRa");
    static constexpr const char* kClassName = "AHRa";
    static constexpr AbilityAnswers<5> kAnswers = {2, 1, 0, 0, 0};
};

}  // namespace tessera
