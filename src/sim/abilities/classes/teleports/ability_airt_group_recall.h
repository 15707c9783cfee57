#pragma once
// "AIrt" (below "AAsm"): cast at a point, it brings the caster's units around the point at once to
// the same places around the caster (at most the integer part of dataA of them, in the
// transports' order). Nobody around the point that may come: the smallest refusal seen.

#include <cstdint>

#include "base/type_code.h"
#include "object/classes/class_factory.h"
#include "sim/abilities/base/ability_base.h"
#include "sim/abilities/base/ability_interface.h"
#include "sim/abilities/classes/teleports/aimed_item_spell.h"

namespace tessera {

class AbilityAIrt : public AimedItemSpell<AbilityAIrt> {
  public:
    static constexpr TypeCode kTypeCode = CodeFromString("AIrt");
    static constexpr const char* kClassName = "AIrt";
    static constexpr std::uint32_t kOrderId = 0xD0137;
    static constexpr std::uint32_t kTargetKinds = 0x1000004;
    static constexpr AbilityAnswers<2> kAnswers = {kOrderId, kTargetKinds};

    std::uint32_t GetOrderId() const override { return kOrderId; }
    std::uint32_t GetOrderTargetKinds() const override { return kTargetKinds; }
    std::int32_t CheckPointOrderForm(std::uint32_t orderId, Real x, Real y) override;
    void SpellEffect() override;
};

}  // namespace tessera
