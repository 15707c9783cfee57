#pragma once
// "Anit" (below "abil"): its owner sees farther by a bonus while it is night (the game's day state
// is 0), once its player may use it; until then it waits for the player's availability notice.
// "Ault" is the same with the bonus of the owner's type: its night sight made up to its day sight.
// Every unit of race 4 that is no structure is given an "Ault" as it is made or takes such a type.

#include <cstdint>

#include "base/real.h"
#include "base/type_code.h"
#include "object/classes/class_factory.h"
#include "object/classes/value_members.h"
#include "sim/abilities/base/ability_base.h"

namespace tessera {

class AbilityDataRow;
class Unit;

class AbilityAnit : public AgentClass<AbilityAnit, Ability> {
  public:
    static constexpr TypeCode kTypeCode = CodeFromString("Anit");
    static constexpr const char* kClassName = "Anit";
    // The ability flag of a bonus in force.
    static constexpr std::uint32_t kFlagApplied = 0x80;

    // The bonus is the first level's dataA.
    void AbilityLoadData(Unit& unit, const AbilityDataRow& row) override;
    void DeliverEvent(platform::objects::Event& event) override;
    void OnRemoval() override;

    // Takes the bonus, then applies it when the player may use the ability, else waits.
    void LoadWithBonus(Unit& unit, const AbilityDataRow& row, Real value);
    // Hearing the day and night and, at night, the bonus on: once however often it is asked (so
    // that a bonus is never on twice). Unapply takes both back.
    virtual void Apply();
    void Unapply();
    bool IsApplied() const { return (flags & kFlagApplied) != 0; }

    template <typename Self, typename Visitor>
    static void OwnFields(Self& self, Visitor& v) {
        v("bonus", self.bonus);
    }

    RealMember bonus;

  private:
    void Ramp(Real sign);
};

class AbilityAult : public AgentClass<AbilityAult, AbilityAnit> {
  public:
    static constexpr TypeCode kTypeCode = CodeFromString("Ault");
    static constexpr const char* kClassName = "Ault";
    void AbilityLoadData(Unit& unit, const AbilityDataRow& row) override;
    // The bonus follows the owner's type at each apply.
    void Apply() override;
    // The owner's type's day sight less its night sight.
    static Real BonusOfType(const Unit& unit);
};

}  // namespace tessera
