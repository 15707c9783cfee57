#pragma once
// "Bpoi" (below "BlDT") and "Bspo": the poison a unit carries: damage over time for its duration,
// and while it lasts the unit moves and attacks slower by the two slows (a move or attack ability
// the unit gains meanwhile is slowed too). Poisoned again, the unit keeps its one buff: the
// damage over time is renewed by its own rule and the slows become the new ones.
//
// Field block: the damage-over-time buff's, then moveSlow, attackSlow and keptValue (49 items).

#include "base/real.h"
#include "base/type_code.h"
#include "object/classes/class_factory.h"
#include "object/classes/value_members.h"
#include "sim/abilities/base/buff_bases.h"

namespace tessera {

class Unit;

// What a poisoning carries.
struct PoisonValues {
    Real duration = 0;
    Real damagePerSecond = 0;
    Real moveSlow = 0;
    Real attackSlow = 0;
};

class BuffBpoi : public AgentClass<BuffBpoi, BuffBlDT> {
  public:
    static constexpr TypeCode kTypeCode = CodeFromString("Bpoi");
    static constexpr const char* kClassName = "Bpoi";

    std::int32_t QueryBuffA() const override { return 1; }
    std::int32_t QueryBuffB() const override { return 0; }
    void StartPoison(Unit& target, Unit* source, const PoisonValues& values);
    void RefreshPoison(Unit* source, const PoisonValues& values);
    // The slows come off with the buff.
    void RemoveBuff() override;
    void OnAbilityAdded(const Agent& ability) override;
    // The slows as the card's move speed and attack rate bonuses.
    void ReportBonuses(AbilityBonusRecord& shown, AbilityBonusRecord& extra) override;

    template <typename Self, typename Visitor>
    static void OwnFields(Self& self, Visitor& v) {
        v("moveSlow", self.moveSlow);
        v("attackSlow", self.attackSlow);
        v("keptValue", self.keptValue);
    }

    RealMember moveSlow;
    RealMember attackSlow;
    RealMember keptValue;

  private:
    // Adds sign x the stored slows to the unit's move speed factor and attack rate.
    void ApplySlows(Unit& unit, Real sign) const;
};

class BuffBspo : public AgentClass<BuffBspo, BuffBpoi> {
  public:
    static constexpr TypeCode kTypeCode = CodeFromString("Bspo");
    static constexpr const char* kClassName = "Bspo";
};

// The unit's poison of the code renewed with the values, or a new one started and added.
void PoisonUnit(Unit& target, Unit* source, TypeCode buffCode, const PoisonValues& values);

}  // namespace tessera
