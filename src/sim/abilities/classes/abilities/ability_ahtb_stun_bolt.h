#pragma once
// "AHtb" (below "AAsm"): the stun bolt: throws the missile "MHtb" at a target unit, which takes the
// ability's damage and is stunned (buff "BPSE") for a time that depends on whether it is a hero.
// Its field block has 58 items for the whole object.

#include <cstdint>

#include "base/type_code.h"
#include "object/classes/class_factory.h"
#include "object/timer.h"
#include "sim/abilities/base/ability_base.h"
#include "sim/units/combat/damage_info.h"

namespace tessera {

class AbilityAHtb : public AgentClass<AbilityAHtb, AbilityAAsm> {
  public:
    static constexpr TypeCode kTypeCode = CodeFromString("AHtb");
    static constexpr const char* kClassName = "AHtb";
    static constexpr std::uint32_t kOrderId = 0xD007F;

    std::uint32_t GetOrderId() const override { return kOrderId; }
    // The kind of the bolt's hit.
    virtual std::uint32_t GetDamageKind() const { return kDamageKindSpell; }
};

}  // namespace tessera
