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

    static constexpr std::uint32_t kCastOrderId = 0xD00C2;
    static constexpr std::uint32_t kAutocastOnOrderId = 0xD00C3;
    static constexpr std::uint32_t kAutocastOffOrderId = 0xD00C1;

    // The repair under this variant's own three orders, in the repair's order of them.
    std::uint32_t GetOrderId() const override { return kAutocastOnOrderId; }
    std::uint32_t GetSecondOrderId() const override { return kAutocastOffOrderId; }
    std::uint32_t GetCastOrderId() const override { return kCastOrderId; }
};

}  // namespace tessera
