#pragma once
// "AIpi" (below "Apiv"): keeps its owner faded as "Apiv" does.

#include "base/type_code.h"
#include "object/classes/class_factory.h"
#include "sim/abilities/classes/passives/ability_apiv_passive_fade.h"

namespace tessera {

class AbilityAIpi : public AgentClass<AbilityAIpi, AbilityApiv> {
  public:
    static constexpr TypeCode kTypeCode = CodeFromString("AIpi");
    static constexpr const char* kClassName = "AIpi";
};

}  // namespace tessera
