#pragma once
// "Abou" (below "AAsp"): a spell on the spell base with a class of its own; nothing of its effect
// is known beyond the base's handling. Its field block has 48 items for the whole object.

#include <cstdint>

#include "base/type_code.h"
#include "object/classes/class_factory.h"
#include "object/timer.h"
#include "sim/abilities/base/ability_base.h"

namespace tessera {

class AbilityAbou : public AgentClass<AbilityAbou, AbilityAAsp> {
  public:
    static constexpr TypeCode kTypeCode = CodeFromString("Abou");
    static constexpr const char* kClassName = "Abou";
};

}  // namespace tessera
