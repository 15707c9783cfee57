#pragma once
// "AIvi" (below "AAsm"): fades its own owner out of sight for a time, as "Aivs" fades a target.

#include <array>
#include <cstdint>

#include "base/type_code.h"
#include "object/classes/class_factory.h"
#include "sim/abilities/base/ability_base.h"
#include "sim/abilities/base/ability_interface.h"

namespace tessera {

class AbilityAIvi : public AgentClass<AbilityAIvi, AbilityAAsm> {
  public:
    static constexpr TypeCode kTypeCode = CodeFromString("AIvi");
    static constexpr const char* kClassName = "AIvi";
    static constexpr std::uint32_t kOrderId = 0xD013F;
    static constexpr AbilityAnswers<2> kAnswers = {2, 1};

    std::uint32_t GetOrderId() const override { return kOrderId; }
    // Cast without a target.
    std::uint32_t GetOrderTargetKinds() const override { return kTargetMaskNone; }
    void SpellEffect() override;
};

}  // namespace tessera
