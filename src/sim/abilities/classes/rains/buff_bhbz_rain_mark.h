#pragma once
// "BHbz" and "BNrf" (below "BAOE"): the mark of a unit that a rain of their kind hit: for one
// interval it keeps the damage amount and spares the unit every other rain of the kind.

#include "base/type_code.h"
#include "object/classes/class_factory.h"
#include "sim/abilities/base/ability_interface.h"
#include "sim/abilities/classes/buffs/buff_baoe_kept_value_base.h"

namespace tessera {

class BuffBHbz : public AgentClass<BuffBHbz, BuffBAOE> {
  public:
    static constexpr TypeCode kTypeCode = CodeFromString("BHbz");
    static constexpr const char* kClassName = "BHbz";
    static constexpr AbilityAnswers<3> kAnswers = {1, 0, 0};
};

class BuffBNrf : public AgentClass<BuffBNrf, BuffBAOE> {
  public:
    static constexpr TypeCode kTypeCode = CodeFromString("BNrf");
    static constexpr const char* kClassName = "BNrf";
    static constexpr AbilityAnswers<3> kAnswers = {1, 0, 0};
};

}  // namespace tessera
