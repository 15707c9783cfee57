#pragma once
// "Bdef" (below "buff"): raises its unit's armor while it lasts; the base of "Bbar" and the armor
// buff of the item "AIda".

#include <cstdint>

#include "base/real.h"
#include "base/type_code.h"
#include "object/classes/class_factory.h"
#include "object/classes/value_members.h"
#include "object/timer.h"
#include "sim/abilities/base/ability_interface.h"
#include "sim/abilities/base/buff_base.h"
#include "sim/units/core/unit.h"

namespace tessera {

class Unit;

// Raises the owner's armor while attached.
class BuffBdef : public AgentClass<BuffBdef, Buff> {
  public:
    static constexpr TypeCode kTypeCode = CodeFromString("Bdef");
    static constexpr const char* kClassName = "Bdef";
    static constexpr AbilityAnswers<1> kAnswers = {1};

    // Attaches for the time, then adds armor to the unit's armor.
    void Apply(Unit& unit, Real time, Real armor);
    // Takes armorBonus off the owner's armor again.
    void RemoveBuff() override;
    // Reports armorBonus into the second value for an owner with kUnitFlagSecondRecord, else
    // into the first; nothing when either is missing.
    void Report(Real* first, Real* second) const;

    template <typename Self, typename Visitor>
    static void OwnFields(Self& self, Visitor& v) {
        v("armorBonus", self.armorBonus);
    }

    RealMember armorBonus;
};

}  // namespace tessera
