#pragma once
// Two auras whose buffs answer damage:
// - "AEah"/"BEah": an attacker that hurts the unit with an attack takes the aura's amount back;
// - "AUav"/"BUav": a unit with a melee weapon heals the amount's share of the damage it deals to
//   an enemy unit.
// Neither answers a hit whose flag bit 0 is set, nor reaches a unit that refuses effects or that
// one of its abilities protects.

#include <cstdint>

#include "base/real.h"
#include "base/type_code.h"
#include "object/classes/class_factory.h"
#include "sim/abilities/base/ability_interface.h"
#include "sim/abilities/base/buff_bases.h"
#include "sim/abilities/classes/auras/ability_aura_base.h"

namespace tessera {

class BuffBEah : public AgentClass<BuffBEah, BuffBAUR> {
  public:
    static constexpr TypeCode kTypeCode = CodeFromString("BEah");
    static constexpr const char* kClassName = "BEah";
    // The damage kind of an attack, and the kind of the damage returned (which returns nothing).
    static constexpr std::uint32_t kAttackKind = 16;
    static constexpr std::uint32_t kReturnedKind = 0x100000;

    std::int32_t DamageHandlerTier() const override { return 1; }
    void HandleDamage(DamageInfo& info) override;
};

class BuffBUav : public AgentClass<BuffBUav, BuffBAUR> {
  public:
    static constexpr TypeCode kTypeCode = CodeFromString("BUav");
    static constexpr const char* kClassName = "BUav";
    // The second flag word's bit of units no life is drawn from.
    static constexpr std::uint32_t kGivesNoLife = 0x8;

    void OnAttackDealt(Agent* target, DamageInfo& info, Real dealt) override;
};

class AbilityAEah : public AgentClass<AbilityAEah, AuraAbility> {
  public:
    static constexpr TypeCode kTypeCode = CodeFromString("AEah");
    static constexpr const char* kClassName = "AEah";

    std::uint32_t GetAuraOrderId() const override { return 0xD00C9; }
    TypeCode GetAuraBuffCode() const override { return BuffBEah::kTypeCode; }
    BuffBAUR* AuraCreateBuff(Unit& unit) override { return CreateAttachedBuff(unit); }
};

class AbilityAUav : public AgentClass<AbilityAUav, AuraAbility> {
  public:
    static constexpr TypeCode kTypeCode = CodeFromString("AUav");
    static constexpr const char* kClassName = "AUav";

    std::uint32_t GetAuraOrderId() const override { return 0xD00F8; }
    TypeCode GetAuraBuffCode() const override { return BuffBUav::kTypeCode; }
    // Refuses a unit without a melee weapon.
    std::int32_t AuraCheckTarget(Unit& unit) override;
    BuffBAUR* AuraCreateBuff(Unit& unit) override { return CreateAttachedBuff(unit); }
};

}  // namespace tessera
