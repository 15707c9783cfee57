#pragma once
// "Aren" (below "Arep"): a variant of the repair ability "Arep", with everything of it. Its field
// block has 62 items for the whole object.

#include <cstdint>

#include "base/type_code.h"
#include "object/classes/class_factory.h"
#include "object/timer.h"
#include "sim/abilities/classes/abilities/ability_arep_repair.h"

namespace tessera {

class AbilityAren : public AgentClass<AbilityAren, AbilityArep> {
  public:
    static constexpr TypeCode kTypeCode = CodeFromString("Aren");
    static constexpr const char* kClassName = "Aren";

    std::uint32_t GetOrderId() const override { return 0xD00C2; }
    std::uint32_t GetSecondOrderId() const override { return 0xD00C3; }
    std::uint32_t GetThirdOrderId() const override { return 0xD00C1; }
};

}  // namespace tessera
