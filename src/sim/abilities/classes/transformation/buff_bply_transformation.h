#pragma once
// "Bply" (below "BBAR"): the buff that turns its unit into another unit type for its time. The unit
// keeps its life, mana, their maxima and its armor as they are across the change and back again,
// its orders stop and its abilities are switched off (it may still walk); while it lasts the unit
// counts as its old type and level (KeptUnitType). A second transformation renews the time only,
// so the type kept is still the one before the first.
//
// Field block: the bar buff's, then duration, caster, previousType, previousLevel, keptCargoSize,
// armorDifference, the two attack values, maxLifeDifference and maxManaDifference (56 items).

#include <cstdint>

#include "base/real.h"
#include "base/type_code.h"
#include "object/agent_link.h"
#include "object/classes/class_factory.h"
#include "object/classes/value_members.h"
#include "sim/abilities/base/buff_bases.h"

namespace tessera {

class Unit;

class BuffBply : public AgentClass<BuffBply, BuffBBAR> {
  public:
    static constexpr TypeCode kTypeCode = CodeFromString("Bply");
    static constexpr const char* kClassName = "Bply";

    std::int32_t QueryBuffA() const override { return 1; }
    void StartTransformation(Unit& target, Unit* caster, Real time, TypeCode newType);
    // The old type back, the values kept, the abilities switched on again and the orders stopped.
    void RemoveBuff() override;
    TypeCode KeptUnitType() const override { return static_cast<TypeCode>(previousType); }

    template <typename Self, typename Visitor>
    static void OwnFields(Self& self, Visitor& v) {
        v("duration", self.duration);
        v("caster", self.caster);
        v("previousType", self.previousType);
        v("previousLevel", self.previousLevel);
        v("keptCargoSize", self.keptCargoSize);
        v("armorDifference", self.armorDifference);
        v("attackValueA", self.attackValueA);
        v("attackValueB", self.attackValueB);
        v("maxLifeDifference", self.maxLifeDifference);
        v("maxManaDifference", self.maxManaDifference);
    }

    RealMember duration;
    AgentHandleField caster;
    std::uint32_t previousType = 0;
    std::int32_t previousLevel = 0;
    std::int32_t keptCargoSize = 0;
    RealMember armorDifference;
    RealMember attackValueA;
    RealMember attackValueB;
    RealMember maxLifeDifference;
    RealMember maxManaDifference;
};

// What the change of type moved, taken back so the unit keeps its values.
struct KeptValues {
    Real maxLife = 0;
    Real maxMana = 0;
    Real armor = 0;
};
// Changes the unit's type keeping its life, mana, their maxima and its armor; answers how much
// the new type's own values differed from what the unit kept.
KeptValues ChangeTypeKeepingValues(Unit& unit, TypeCode newType);

}  // namespace tessera
