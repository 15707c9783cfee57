#pragma once
// "Agho" (below "Apiv"): keeps its owner faded as "Apiv" does.

#include "base/type_code.h"
#include "object/classes/class_factory.h"
#include "sim/abilities/classes/passives/ability_apiv_passive_fade.h"

namespace tessera {

class AbilityAgho : public AgentClass<AbilityAgho, AbilityApiv> {
  public:
    static constexpr TypeCode kTypeCode = CodeFromString("Agho");
    static constexpr const char* kClassName = "Agho";
};

}  // namespace tessera
