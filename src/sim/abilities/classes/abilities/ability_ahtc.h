#pragma once
// "AHtc" (below "AUfn"): its field block has 58 items for the whole object.

#include <cstdint>

#include "base/type_code.h"
#include "object/classes/class_factory.h"
#include "object/timer.h"
#include "sim/abilities/classes/abilities/ability_aufn.h"

namespace tessera {

class AbilityAHtc : public AgentClass<AbilityAHtc, AbilityAUfn> {
  public:
    static constexpr TypeCode kTypeCode = CodeFromString("AHtc");
    static constexpr const char* kClassName = "AHtc";
    static constexpr std::uint32_t kOrderId = 0xD0080;

    std::uint32_t GetOrderId() const override { return kOrderId; }
};

}  // namespace tessera
