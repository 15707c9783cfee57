#pragma once
// "Aams" (below "AAsm"): shields a target unit from spells for a time: it strips the unit's
// removable buffs and gives it "Bams", or renews the one it carries.

#include <cstdint>

#include "base/type_code.h"
#include "object/classes/class_factory.h"
#include "sim/abilities/base/ability_base.h"

namespace tessera {

class Unit;

class AbilityAams : public AgentClass<AbilityAams, AbilityAAsm> {
  public:
    static constexpr TypeCode kTypeCode = CodeFromString("Aams");
    static constexpr const char* kClassName = "Aams";
    static constexpr std::uint32_t kOrderId = 0xD00DA;

    std::uint32_t GetOrderId() const override { return kOrderId; }
    void SpellEffect() override;
    // The target's removable buffs go, then the shield for the duration plus the duration bonus.
    void ShieldUnit(Unit& target);
};

}  // namespace tessera
