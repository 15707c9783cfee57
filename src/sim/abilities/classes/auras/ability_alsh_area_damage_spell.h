#pragma once
// "Alsh" (below "AAsm"): the spell that puts the periodic area damage buff "Blsh" on a target
// unit: every 2 seconds the units around it take half the level's first value. Cast again on a
// unit that carries the buff, it only renews the buff's lifetime. A flyer is no target.

#include <cstdint>

#include "base/type_code.h"
#include "object/classes/class_factory.h"
#include "sim/abilities/base/ability_base.h"
#include "sim/abilities/base/ability_interface.h"

namespace tessera {

class AbilityAlsh : public AgentClass<AbilityAlsh, AbilityAAsm> {
  public:
    static constexpr TypeCode kTypeCode = CodeFromString("Alsh");
    static constexpr const char* kClassName = "Alsh";
    static constexpr std::uint32_t kOrderId = 0xD008E;
    // The units the buff's ticks hurt.
    static constexpr std::uint32_t kHitFlags = 0x1E002;

    // A type that both stands on and is blocked by this path flag (a flyer) is refused.
    static constexpr std::uint32_t kFlyingPathFlag = 0x4;
    static constexpr std::int32_t kStatusFlying = 85;

    std::uint32_t GetOrderId() const override { return kOrderId; }
    std::int32_t CheckUnitTarget(Agent& target) override;
    void SpellEffect() override;
};

}  // namespace tessera
