#pragma once
// "AUnP" (below "AInP"): a unit's upgrade into another type while it runs. The unit takes the new
// type at once but keeps its old armor until the job's time (the new type's build time) runs out;
// then it has the new type's armor and maximum life. A cancelled upgrade turns the unit back into
// its old type and gives the refund share of the new type's cost back.

#include <cstdint>

#include "base/real.h"
#include "base/type_code.h"
#include "object/classes/class_factory.h"
#include "object/classes/class_state.h"
#include "sim/abilities/classes/construction/ability_ainp_construction_base.h"

namespace tessera {

class Unit;

class AbilityAUnP : public AgentClass<AbilityAUnP, AbilityAInP> {
  public:
    static constexpr TypeCode kTypeCode = CodeFromString("AUnP");
    static constexpr const char* kClassName = "AUnP";
    // Set on the unit while it upgrades.
    static constexpr std::uint32_t kUnitFlagUpgrading = 0x4000000;
    // Model scales closer than this are the same: the scale does not follow the job.
    static constexpr Real kScaleTolerance = 0.001f;

    // The food the new type needs beyond what the unit's type takes already (never below 0).
    static std::int32_t ExtraFood(TypeCode from, TypeCode to);
    // The unit's type data's model scale.
    static Real TypeModelScale(TypeCode type);

    // The unit's player pays the new type's cost and the unit becomes it, keeping its armor; the
    // player keeps counting the old type (what asks for it stays met) until the upgrade ends.
    void BeginUpgrade(Unit& unit, TypeCode newType);
    void CompleteConstruction() override;
    void CancelConstruction() override;
    OrderCheckStatus CanDoOrder(OrderId orderId, std::int32_t player) override;
    void DeliverEvent(platform::objects::Event& event) override;
    // Taken away while it runs: the old type is no longer counted.
    void OnRemoval() override;

    // Whether the unit's model scale follows the job from the old type's to the new one's.
    bool ScaleFollowsProgress() const;
    // The model scale the unit shows now: the old type's moving to the new one's as the job runs.
    Real ModelScaleNow() const;
    // While it runs and the scales differ, the unit's model follows ModelScaleNow: the answer is
    // how far that lies from the new type's scale, which the unit has already.
    bool ModelScaleGrowth(Real& growth) const override;

    template <typename Self, typename Visitor>
    static void OwnFields(Self& self, Visitor& v) {
        v("oldType", self.oldType);
        v("spareWord", self.spareWord);
    }
    // The base's state, then the two types' model scales and the extra food booked.
    template <typename Self, typename Visitor>
    static void OwnState(Self& self, Visitor& v) {
        v(self.oldScale);
        v(self.newScale);
        v(self.extraFood);
    }

    // The unit's type before the upgrade.
    std::uint32_t oldType = 0;
    std::uint32_t spareWord = 0;
    Real oldScale = kRealZero;
    Real newScale = kRealZero;
    // The food booked for the new type at the start, beyond the old type's.
    std::int32_t extraFood = 0;

  private:
    // The upgrade is over: the player no longer counts the old type; false when it was over.
    bool EndOldTypeCount(Unit& unit);
    // The upgrade stops without an end of its own (the unit went): the old type and the extra
    // food are no longer booked.
    void StopUpgrade(Unit& unit);
    // The unit no longer upgrades; the ability leaves it.
    void EndUpgrade(Unit& unit);
};

}  // namespace tessera
