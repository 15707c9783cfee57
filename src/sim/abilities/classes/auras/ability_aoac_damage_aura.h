#pragma once
// "AOac" (below "aura"): the damage aura: the units around its owner carry "BOac", which raises
// the damage of their melee and missile weapons.

#include <cstdint>

#include "base/type_code.h"
#include "object/classes/class_factory.h"
#include "sim/abilities/base/ability_interface.h"
#include "sim/abilities/classes/auras/ability_aura_base.h"

namespace tessera {

class AbilityAOac : public AgentClass<AbilityAOac, AuraAbility> {
  public:
    static constexpr TypeCode kTypeCode = CodeFromString("AOac");
    static constexpr const char* kClassName = "AOac";
    static constexpr TypeCode kBuffCode = CodeFromString("BOac");

    std::uint32_t GetAuraOrderId() const override { return 0xD0095; }
    TypeCode GetAuraBuffCode() const override { return kBuffCode; }
    BuffBAUR* AuraCreateBuff(Unit& unit) override;
};

}  // namespace tessera
