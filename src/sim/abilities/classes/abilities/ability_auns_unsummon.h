#pragma once
// "Auns" (below "AAsm"): unsummon: cast on a building of its own player, which then loses life each
// second under the buff "Buns" while the player gets a share of its cost back.

#include <cstdint>

#include "base/type_code.h"
#include "object/classes/class_factory.h"
#include "object/timer.h"
#include "object/typed_ref.h"
#include "sim/abilities/base/ability_base.h"
#include "sim/abilities/base/ability_interface.h"

namespace tessera {

class AbilityAuns : public AgentClass<AbilityAuns, AbilityAAsm> {
  public:
    static constexpr TypeCode kTypeCode = CodeFromString("Auns");
    static constexpr const char* kClassName = "Auns";
    static constexpr AbilityAnswers<1> kAnswers = {0xD00F2};
};

}  // namespace tessera
