#pragma once
// "AUfa" (below "AAsm") and "BUfa" (below "buff"): frost armor, cast on a unit: its armor rises
// while the buff lasts, and each unit that hurts it with an attack that armor applies to is slowed
// by frost. A second cast renews the time, and raises the armor only by a greater bonus; the slow
// the attackers take stays the first cast's. Field block of "BUfa": the buff's, then
// frostSlowDuration and frostArmorBonus.

#include <cstdint>

#include "base/real.h"
#include "base/type_code.h"
#include "object/classes/class_factory.h"
#include "object/classes/value_members.h"
#include "sim/abilities/base/ability_base.h"
#include "sim/abilities/base/buff_base.h"

namespace tessera {

class Unit;
struct DamageInfo;

class BuffBUfa : public AgentClass<BuffBUfa, Buff> {
  public:
    static constexpr TypeCode kTypeCode = CodeFromString("BUfa");
    static constexpr const char* kClassName = "BUfa";
    // A bonus that differs from the kept one by less than this is no greater.
    static constexpr Real kBonusTolerance = 0.001f;

    template <typename Self, typename Visitor>
    static void OwnFields(Self& self, Visitor& v) {
        v("frostSlowDuration", self.frostSlowDuration);
        v("frostArmorBonus", self.frostArmorBonus);
    }

    void FrostArmorAttach(Unit& unit, Real duration, Real slowDuration, Real armorBonus);
    // The time starts anew; a greater bonus takes the kept one's place on the armor.
    void FrostArmorRenew(Real duration, Real armorBonus);
    // The armor loses the bonus, then the buff's normal removal.
    void RemoveBuff() override;
    void ReportBonuses(AbilityBonusRecord& shown, AbilityBonusRecord& extra) override;
    std::int32_t DamageHandlerTier() const override { return 1; }
    // The attacker behind a hit that armor applies to is slowed by frost.
    void HandleDamage(DamageInfo& info) override;

    RealMember frostSlowDuration;
    RealMember frostArmorBonus;
};

class AbilityAUfa : public AgentClass<AbilityAUfa, AbilityAAsm> {
  public:
    static constexpr TypeCode kTypeCode = CodeFromString("AUfa");
    static constexpr const char* kClassName = "AUfa";
    static constexpr std::uint32_t kOrderId = 0xD0101;

    std::uint32_t GetOrderId() const override { return kOrderId; }
    void SpellEffect() override;
    // The armor on the unit, or the renewal of the one it carries.
    void ArmorUnit(Unit& unit);
};

}  // namespace tessera
