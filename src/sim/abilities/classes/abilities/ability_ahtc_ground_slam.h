#pragma once
// "AHtc" (below "AUfn"): the ground slam: cast without a target, it starts a ripple at the caster,
// and the units around take damage and the slowing buff "BHtc". Its field block has 58 items for
// the whole object.

#include <cstdint>

#include "base/type_code.h"
#include "object/classes/class_factory.h"
#include "object/timer.h"
#include "sim/abilities/classes/abilities/ability_aufn_frost_blast.h"

namespace tessera {

class AbilityAHtc : public AgentClass<AbilityAHtc, AbilityAUfn> {
  public:
    static constexpr TypeCode kTypeCode = CodeFromString("AHtc");
    static constexpr const char* kClassName = "AHtc";
    static constexpr std::uint32_t kOrderId = 0xD0080;

    std::uint32_t GetOrderId() const override { return kOrderId; }
};

}  // namespace tessera
