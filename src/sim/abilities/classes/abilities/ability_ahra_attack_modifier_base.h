#pragma once
// "AHRa" (below "AAat"): the base of automatically cast attack modifiers: in place of a cast on a
// unit the owner attacks it with a special target order, and an automatic use only pays the cost
// and starts the cooldown. Its field block has 58 items for the whole object.

#include <cstdint>

#include "base/type_code.h"
#include "object/classes/class_factory.h"
#include "object/timer.h"
#include "sim/abilities/base/ability_interface.h"
#include "sim/abilities/classes/abilities/ability_aaat_autocast_spell_base.h"

namespace tessera {

class AbilityAHRa : public AgentClass<AbilityAHRa, AbilityAAat> {
  public:
    static constexpr TypeCode kTypeCode = CodeFromString("AHRa");
    static constexpr const char* kClassName = "AHRa";
    static constexpr AbilityAnswers<5> kAnswers = {2, 1, 0, 0, 0};
};

}  // namespace tessera
