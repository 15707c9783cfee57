#pragma once
// "Aupg" (below "ABbs"): its field block has 44 items for the whole object.

#include <cstdint>

#include "base/type_code.h"
#include "object/classes/class_factory.h"
#include "object/timer.h"
#include "sim/abilities/classes/construction/ability_abbs.h"

namespace tessera {

class AbilityAupg : public AgentClass<AbilityAupg, AbilityABbs> {
  public:
    static constexpr TypeCode kTypeCode = CodeFromString("Aupg");
    static constexpr const char* kClassName = "Aupg";
};

}  // namespace tessera
