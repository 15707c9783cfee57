#pragma once
// "AHbh" (below "AOcr"): the growing-chance multiplied attack under a code and an order of its
// own. It rolls, multiplies, holds and floats exactly as "AOcr" does and keeps the same attempt
// count in the saved game; it differs only in its order and in four root answers.

#include <cstdint>

#include "base/type_code.h"
#include "object/classes/class_factory.h"
#include "sim/abilities/classes/attack_modifiers/ability_aocr_critical_strike.h"

namespace tessera {

class AbilityAHbh : public AgentClass<AbilityAHbh, AbilityAOcr> {
  public:
    static constexpr TypeCode kTypeCode = CodeFromString("AHbh");
    static constexpr const char* kClassName = "AHbh";
    static constexpr std::uint32_t kOrderId = 0xD0078;
    // The flag bit its state query answers.
    static constexpr std::uint32_t kAnsweredFlag = 0x100;

    std::uint32_t GetOrderId() const override { return kOrderId; }
    std::int32_t QueryEight() const override { return 0x80; }
    std::int32_t QueryEighteen() const override { return 9; }
    std::int32_t QuerySixtyOne() const override { return 0x20000; }
    std::int32_t NegatedStateA() const override { return (flags & kAnsweredFlag) != 0 ? 1 : 0; }
};

}  // namespace tessera
