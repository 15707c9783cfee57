#pragma once
// "AHbu" (below "ABld"): the build ability of the first race's workers.

#include <cstdint>

#include "base/type_code.h"
#include "object/classes/class_factory.h"
#include "sim/abilities/base/ability_interface.h"
#include "sim/abilities/classes/construction/ability_abld_build.h"

namespace tessera {

class AbilityAHbu : public AgentClass<AbilityAHbu, AbilityABld> {
  public:
    static constexpr TypeCode kTypeCode = CodeFromString("AHbu");
    static constexpr const char* kClassName = "AHbu";
    static constexpr AbilityAnswers<1> kAnswers = {0};
};

}  // namespace tessera
