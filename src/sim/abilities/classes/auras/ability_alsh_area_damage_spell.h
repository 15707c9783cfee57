#pragma once
// "Alsh" (below "AAsm"): the spell that puts the periodic area damage buff "Blsh" on a target
// unit: every 2 seconds the units around it take half the level's first value. Cast again on a
// unit that carries the buff, it only renews the buff's lifetime.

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

    std::uint32_t GetOrderId() const override { return kOrderId; }
    void SpellEffect() override;
};

}  // namespace tessera
