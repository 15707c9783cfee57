#pragma once
// "AUfn" (below "AAsm"): a spell on a target unit: the target takes extra damage, and the units
// around it take damage and the frost slow "Bfro". Its field block has 58 items for the whole
// object.

#include <cstdint>

#include "base/type_code.h"
#include "object/classes/class_factory.h"
#include "object/timer.h"
#include "sim/abilities/base/ability_base.h"
#include "sim/units/combat/damage_info.h"

namespace tessera {

class AbilityAUfn : public AgentClass<AbilityAUfn, AbilityAAsm> {
  public:
    static constexpr TypeCode kTypeCode = CodeFromString("AUfn");
    static constexpr const char* kClassName = "AUfn";
    static constexpr std::uint32_t kOrderId = 0xD0102;

    std::uint32_t GetOrderId() const override { return kOrderId; }
    // The kind of every hit of the area family.
    virtual std::uint32_t GetDamageKind() const { return kDamageKindSpell; }
};

}  // namespace tessera
