#pragma once
// "Ahrl" (below "Ahrr"): chopping trees in timed strokes. Per-level value 1 is the radius of the
// search for the next tree, 2 the lumber a stroke adds, 3 the lumber a worker carries. The stroke
// takes the owner's attack timing (its first weapon's hit point and backswing), or half a
// second each for a worker that cannot attack.

#include <cstdint>

#include "base/real.h"
#include "base/type_code.h"
#include "object/classes/class_factory.h"
#include "object/classes/value_members.h"
#include "object/timer.h"
#include "sim/abilities/classes/economy/ability_ahrr_resource_return.h"

namespace tessera {

class Unit;

class AbilityAhrl : public AgentClass<AbilityAhrl, AbilityAhrr> {
  public:
    static constexpr TypeCode kTypeCode = CodeFromString("Ahrl");
    static constexpr const char* kClassName = "Ahrl";
    static constexpr std::int32_t kSearchRadiusSlot = 1;
    static constexpr std::int32_t kLumberPerStrokeSlot = 2;
    static constexpr std::int32_t kLumberCapacitySlot = 3;
    // The owner's agent flag while it can chop.
    static constexpr std::uint32_t kOwnerFlagChops = 0x40000;
    static constexpr Real kUnarmedStrokeDelay = 0.5f;

    template <typename Self, typename Visitor>
    static void OwnFields(Self& self, Visitor& v) {
        v("strokeDelay", self.strokeDelay);
        v("recoveryDelay", self.recoveryDelay);
        v("lumberPerStroke", self.lumberPerStroke);
    }
    template <typename Self, typename Visitor>
    static void OwnState(Self& self, Visitor& v) {
        v(self.chopTimer);
    }

    void AbilityLoadData(Unit& unit, const AbilityDataRow& row) override;
    // The search radius, stroke lumber and capacity from the level values, the stroke timing
    // from the owner's attack, and the owner's chopping flag.
    virtual void ApplyLevelValues(Unit& unit);
    void OnRemoval() override;

    RealMember strokeDelay;
    RealMember recoveryDelay;
    std::int32_t lumberPerStroke = 0;
    TimerMember chopTimer;
};

}  // namespace tessera
