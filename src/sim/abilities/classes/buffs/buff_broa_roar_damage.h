#pragma once
// "Broa" (below "Binf"): the damage buff of the roar "Aroa".

#include <cstdint>

#include "base/type_code.h"
#include "object/classes/class_factory.h"
#include "object/timer.h"
#include "object/typed_ref.h"
#include "sim/abilities/base/ability_interface.h"
#include "sim/abilities/classes/buffs/buff_binf_damage_bonus.h"

namespace tessera {

// Its state is the weapon and armor bonus buff's.
class BuffBroa : public AgentClass<BuffBroa, BuffBinf> {
  public:
    static constexpr TypeCode kTypeCode = CodeFromString("Broa");
    static constexpr const char* kClassName = "Broa";
    static constexpr AbilityAnswers<1> kAnswers = {1};
};

}  // namespace tessera
