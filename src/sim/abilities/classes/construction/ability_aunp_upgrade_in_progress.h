#pragma once
// "AUnP" (below "AInP"): a unit's upgrade into another type while it runs. The unit takes the new
// type at once but keeps its old armor until the job's time (the new type's build time) runs out;
// then it has the new type's armor and maximum life. A cancelled upgrade turns the unit back into
// its old type and gives the refund share of the new type's cost back.

#include <cstdint>

#include "base/real.h"
#include "base/type_code.h"
#include "object/classes/class_factory.h"
#include "sim/abilities/classes/construction/ability_ainp_construction_base.h"

namespace tessera {

class Unit;

class AbilityAUnP : public AgentClass<AbilityAUnP, AbilityAInP> {
  public:
    static constexpr TypeCode kTypeCode = CodeFromString("AUnP");
    static constexpr const char* kClassName = "AUnP";
    // Set on the unit while it upgrades.
    static constexpr std::uint32_t kUnitFlagUpgrading = 0x4000000;

    // The unit's player pays the new type's cost and the unit becomes it, keeping its armor.
    void BeginUpgrade(Unit& unit, TypeCode newType);
    void CompleteConstruction() override;
    void CancelConstruction() override;
    OrderCheckStatus CanDoOrder(OrderId orderId, std::int32_t player) override;

    template <typename Self, typename Visitor>
    static void OwnFields(Self& self, Visitor& v) {
        v("oldType", self.oldType);
        v("spareWord", self.spareWord);
    }

    // The unit's type before the upgrade.
    std::uint32_t oldType = 0;
    std::uint32_t spareWord = 0;

  private:
    // The unit no longer upgrades; the ability leaves it.
    void EndUpgrade(Unit& unit);
};

}  // namespace tessera
