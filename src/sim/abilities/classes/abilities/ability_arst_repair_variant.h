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

    static constexpr std::uint32_t kCastOrderId = 0xD00EB;
    static constexpr std::uint32_t kAutocastOnOrderId = 0xD00EC;
    static constexpr std::uint32_t kAutocastOffOrderId = 0xD00EA;

    // The repair under this variant's own three orders, in the repair's order of them.
    std::uint32_t GetOrderId() const override { return kAutocastOnOrderId; }
    std::uint32_t GetSecondOrderId() const override { return kAutocastOffOrderId; }
    std::uint32_t GetCastOrderId() const override { return kCastOrderId; }
};

}  // namespace tessera
