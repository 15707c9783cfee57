#pragma once
// "Ainf" (below "AAat"): gives a unit "Binf", more damage and armor for a time; cast by hand or
// by itself on allied units that are fighting and still healthy.

#include <cstdint>

#include "base/type_code.h"
#include "object/classes/class_factory.h"
#include "sim/abilities/classes/abilities/ability_aaat_autocast_spell_base.h"

namespace tessera {

class AbilityAinf : public AgentClass<AbilityAinf, AbilityAAat> {
  public:
    static constexpr TypeCode kTypeCode = CodeFromString("Ainf");
    static constexpr const char* kClassName = "Ainf";
    static constexpr std::uint32_t kCastOrderId = 0xD0062;
    static constexpr std::uint32_t kAutocastOnOrderId = 0xD0063;
    static constexpr std::uint32_t kAutocastOffOrderId = 0xD0064;
    // Below this share of its life a unit is never chosen by itself; below kLowLife only while the
    // caster's mana is full.
    static constexpr Real kLeastLife = 0.1f;
    static constexpr Real kLowLife = 0.3f;

    std::uint32_t GetOrderId() const override { return kAutocastOnOrderId; }
    std::uint32_t GetSecondOrderId() const override { return kAutocastOffOrderId; }
    std::uint32_t GetCastOrderId() const override { return kCastOrderId; }
    bool AutocastIsBeneficial() const override { return true; }

    // The buff on the cast's target, or the renewal of the one it carries.
    void SpellEffect() override;
    void AinfCast(Unit& target);
    // A fighting unit with a usable weapon, no "Binf", life above 10 % (30 % unless the caster's
    // mana is full) and its target within its attack's reach.
    bool IsAutocastTargetAcceptable(Unit& unit) override;
};

}  // namespace tessera
