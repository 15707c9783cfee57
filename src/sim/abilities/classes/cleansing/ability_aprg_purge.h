#pragma once
// "Aprg" (below "AAsm"): the purge: takes a target's removable buffs off, hurts an enemy summoned
// unit, and puts the slowing "Bprg" on the target.

#include <cstdint>

#include "base/real.h"
#include "base/type_code.h"
#include "object/classes/class_factory.h"
#include "sim/abilities/base/ability_base.h"
#include "sim/abilities/base/buff_base.h"
#include "sim/abilities/base/unit_ability_walks.h"

namespace tessera {

class Unit;

class AbilityAprg : public AgentClass<AbilityAprg, AbilityAAsm> {
  public:
    static constexpr TypeCode kTypeCode = CodeFromString("Aprg");
    static constexpr const char* kClassName = "Aprg";
    static constexpr std::uint32_t kOrderId = 0xD008F;
    // The damage kind of the purge's hurt, and its flags.
    static constexpr std::uint32_t kDamageKind = 0x4000;
    static constexpr std::uint32_t kDamageFlags = 0x20;
    // Every purging spell takes off the same buffs: the magic ones, for or against the unit,
    // that a dispel can take.
    static constexpr BuffFilter kRemovedBuffs{.kind = Buff::kKindMagic, .bySecond = true, .byFirst = true};
    // The target's classification bit (its second flag word) and unit flag under which an enemy
    // is hurt.
    static constexpr std::uint32_t kExtraFlagSummoned = 0x4;
    static constexpr std::uint32_t kUnitFlagHurt = 0x40000000;

    std::uint32_t GetOrderId() const override { return kOrderId; }
    void SpellEffect() override;
    // The whole purge on one unit, as the cast's effect does it.
    void PurgeUnit(Unit& target);
};

// The purge's hold on the unit for the time, from the purger (may be null), in place of one it
// had.
void RestartPurgeHold(Unit& target, Real time, Unit* purger, Real moveSteps, Real attackSteps);

}  // namespace tessera
