#pragma once
// "Arej" (below "AAsm"): the rejuvenation spell: puts the heal-over-time buff "Brej" on a wounded
// unit; a second cast on it only renews the time. Its field block has 58 items for the whole
// object.

#include <cstdint>

#include "base/type_code.h"
#include "object/classes/class_factory.h"
#include "sim/abilities/base/ability_base.h"

namespace tessera {

class Unit;

class AbilityArej : public AgentClass<AbilityArej, AbilityAAsm> {
  public:
    static constexpr TypeCode kTypeCode = CodeFromString("Arej");
    static constexpr const char* kClassName = "Arej";
    static constexpr std::uint32_t kOrderId = 0xD00C0;

    std::uint32_t GetOrderId() const override { return kOrderId; }
    std::int32_t CheckUnitTarget(Agent& target) override;
    // dataA life over the duration (plus durationBonus).
    void SpellEffect() override;
    void RejuvenateUnit(Unit& target);
};

}  // namespace tessera
