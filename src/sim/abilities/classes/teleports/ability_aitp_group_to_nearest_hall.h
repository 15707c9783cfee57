#pragma once
// "AItp" (below "AIte"): the same move to a hall, aimed at a point or a unit.

#include <cstdint>

#include "base/type_code.h"
#include "object/classes/class_factory.h"
#include "sim/abilities/base/ability_interface.h"
#include "sim/abilities/classes/teleports/ability_aite_group_to_hall.h"

namespace tessera {

class AbilityAItp : public AgentClass<AbilityAItp, AbilityAIte> {
  public:
    static constexpr TypeCode kTypeCode = CodeFromString("AItp");
    static constexpr const char* kClassName = "AItp";
    static constexpr std::uint32_t kTargetKinds = 0x210000C;
    static constexpr AbilityAnswers<1> kAnswers = {kTargetKinds};

    std::uint32_t GetOrderTargetKinds() const override { return kTargetKinds; }
};

}  // namespace tessera
