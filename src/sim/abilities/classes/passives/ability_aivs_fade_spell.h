#pragma once
// "Aivs" (below "AAsm"): fades a target unit out of sight for a time: it gives the unit "Binv", or
// renews the one it carries.

#include <cstdint>

#include "base/type_code.h"
#include "object/classes/class_factory.h"
#include "sim/abilities/base/ability_base.h"

namespace tessera {

class Unit;

class AbilityAivs : public AgentClass<AbilityAivs, AbilityAAsm> {
  public:
    static constexpr TypeCode kTypeCode = CodeFromString("Aivs");
    static constexpr const char* kClassName = "Aivs";
    static constexpr std::uint32_t kOrderId = 0xD0065;

    std::uint32_t GetOrderId() const override { return kOrderId; }
    void SpellEffect() override;
};

// The fade of a spell on the target: for the spell's duration plus its duration bonus, fading over
// its dataA; a target that carries one already only has its time renewed (its fade kept).
void GiveFadeOfSpell(AbilityAAsp& spell, Unit& target);

}  // namespace tessera
