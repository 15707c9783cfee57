#pragma once
// "Arst" (below "Arep"): a variant of the repair ability "Arep", with everything of it. Its field
// block has 62 items for the whole object.

#include <cstdint>

#include "base/type_code.h"
#include "object/classes/class_factory.h"
#include "object/timer.h"
#include "sim/abilities/classes/abilities/ability_arep_repair.h"

namespace tessera {

class AbilityArst : public AgentClass<AbilityArst, AbilityArep> {
  public:
    static constexpr TypeCode kTypeCode = CodeFromString("Arst");
    static constexpr const char* kClassName = "Arst";

    std::uint32_t GetOrderId() const override { return 0xD00EB; }
    std::uint32_t GetSecondOrderId() const override { return 0xD00EC; }
    std::uint32_t GetThirdOrderId() const override { return 0xD00EA; }
};

}  // namespace tessera
