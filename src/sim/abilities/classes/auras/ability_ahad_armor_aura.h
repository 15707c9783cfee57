#pragma once
// "AHad" (below "aura"): the armor aura: the units around its owner carry "BHad", which raises
// their armor by the aura's amount.

#include <cstdint>

#include "base/type_code.h"
#include "object/classes/class_factory.h"
#include "sim/abilities/base/ability_interface.h"
#include "sim/abilities/classes/auras/ability_aura_base.h"

namespace tessera {

class AbilityAHad : public AgentClass<AbilityAHad, AuraAbility> {
  public:
    static constexpr TypeCode kTypeCode = CodeFromString("AHad");
    static constexpr const char* kClassName = "AHad";
    static constexpr TypeCode kBuffCode = CodeFromString("BHad");

    std::uint32_t GetAuraOrderId() const override { return 0xD0075; }
    TypeCode GetAuraBuffCode() const override { return kBuffCode; }
    BuffBAUR* AuraCreateBuff(Unit& unit) override { return CreateAttachedBuff(unit); }
};

}  // namespace tessera
