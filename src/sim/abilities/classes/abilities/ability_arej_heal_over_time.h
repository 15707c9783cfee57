#pragma once
// "Arej" (below "AAsm"): the rejuvenation spell: puts the heal-over-time buff "Brej" on a target
// unit. Its field block has 58 items for the whole object.

#include <cstdint>

#include "base/type_code.h"
#include "object/classes/class_factory.h"
#include "object/timer.h"
#include "sim/abilities/base/ability_base.h"

namespace tessera {

class AbilityArej : public AgentClass<AbilityArej, AbilityAAsm> {
  public:
    static constexpr TypeCode kTypeCode = CodeFromString("Arej");
    static constexpr const char* kClassName = "Arej";

    std::uint32_t GetOrderId() const override { return 0xD00C0; }
};

}  // namespace tessera
