#pragma once
// The area-hit spells: every unit within the area around a point that passes the spell's target
// rules takes the spell's damage and, unless it is immune, the spell's buff.
//   "AUfn" (below "AAsm")  cast on a unit: it takes extra damage, the area around it is hit and the
//                          frost slow "Bfro" put on each unit there
//   "AHtc" (below "AUfn")  cast without a target: the area around the caster is hit and slowed
//                          with "BHtc" (movement by value 3, attack rate by value 4)
//   "AOws" (below "AHtc")  the same with the stun "BPSE"
//   "BHtc" (below "BSPD")  the slow of "AHtc"
// A unit is immune when one of its abilities claims the spell's order: it takes an empty hit
// (flags 0x50) and no buff.

#include <cstdint>

#include "base/real.h"
#include "base/type_code.h"
#include "object/classes/class_factory.h"
#include "object/timer.h"
#include "sim/abilities/base/ability_base.h"
#include "sim/abilities/base/buff_bases.h"
#include "sim/units/combat/damage_info.h"

namespace tessera {

class Unit;

class BuffBHtc : public AgentClass<BuffBHtc, BuffBSPD> {
  public:
    static constexpr TypeCode kTypeCode = CodeFromString("BHtc");
    static constexpr const char* kClassName = "BHtc";
};

class AbilityAUfn : public AgentClass<AbilityAUfn, AbilityAAsm> {
  public:
    static constexpr TypeCode kTypeCode = CodeFromString("AUfn");
    static constexpr const char* kClassName = "AUfn";
    static constexpr std::uint32_t kOrderId = 0xD0102;
    // The hits of the area: flags 0x40, 0x50 for an immune unit.
    static constexpr std::uint32_t kHitFlags = 0x40;
    static constexpr std::uint32_t kImmuneHitFlags = 0x50;
    static constexpr std::uint32_t kTargetHitFlags = 64;

    std::uint32_t GetOrderId() const override { return kOrderId; }
    // The kind of every hit of the area family.
    virtual std::uint32_t GetDamageKind() const { return kDamageKindSpell; }
    // Hits every unit around the point; allies adds the spell's ally relations to its targets.
    void AreaHit(Real x, Real y, bool allies);
    // Gives one unit the class's buff.
    virtual void ApplyAreaBuff(Unit& unit);
    void SpellEffect() override;

  protected:
    // Value 5 plus durationBonus, or value 6 for a hero where the class says so.
    Real BuffDuration(const Unit& unit, bool heroValue) const;

  private:
    // One found unit: its hit, then its buff unless immune. Answers whether it was immune.
    bool HitUnit(Unit& unit, Unit& caster);
};

class AbilityAHtc : public AgentClass<AbilityAHtc, AbilityAUfn> {
  public:
    static constexpr TypeCode kTypeCode = CodeFromString("AHtc");
    static constexpr const char* kClassName = "AHtc";
    static constexpr std::uint32_t kOrderId = 0xD0080;

    std::uint32_t GetOrderId() const override { return kOrderId; }
    std::uint32_t GetOrderTargetKinds() const override { return 0x1; }
    void ApplyAreaBuff(Unit& unit) override;
    // The ground ripples from the caster (the terrain has no ripples yet) and the area around the
    // caster is hit.
    void SpellEffect() override;
};

class AbilityAOws : public AgentClass<AbilityAOws, AbilityAHtc> {
  public:
    static constexpr TypeCode kTypeCode = CodeFromString("AOws");
    static constexpr const char* kClassName = "AOws";
    static constexpr std::uint32_t kOrderId = 0xD009F;

    std::uint32_t GetOrderId() const override { return kOrderId; }
    void ApplyAreaBuff(Unit& unit) override;
};

}  // namespace tessera
