#pragma once
// "AUds" (below "AAsm"): fetches the caster's units that stand around a target point to the
// caster: as the spell takes effect they leave the world, and when the cast ends each flies in an
// "MUds" to where its place among the others puts it around the caster. A cast that is called off
// before its end lets them show again where they stood.

#include <cstdint>

#include "base/real.h"
#include "base/type_code.h"
#include "object/classes/class_factory.h"
#include "object/classes/value_members.h"
#include "sim/abilities/base/ability_base.h"

namespace tessera {

class AbilityDataRow;
class Unit;

class AbilityAUds : public AgentClass<AbilityAUds, AbilityAAsm> {
  public:
    static constexpr TypeCode kTypeCode = CodeFromString("AUds");
    static constexpr const char* kClassName = "AUds";
    static constexpr std::uint32_t kOrderId = 0xD00FC;
    static constexpr std::uint32_t kTargetKinds = 0x1000004;
    static constexpr std::int32_t kMostCarried = 20;
    // A fetch is under way: units are out of the world in the slots.
    static constexpr std::uint32_t kFlagFetching = 0x80000;

    std::uint32_t GetOrderId() const override { return kOrderId; }
    // The spell base's data load; the units stay carried for the level-1 dataB after the effect.
    void AbilityLoadData(Unit& unit, const AbilityDataRow& row) override;
    std::uint32_t GetOrderTargetKinds() const override { return kTargetKinds; }
    // The point check of the spell base, then 0 when one unit around the point may come, else
    // the smallest refusal seen.
    std::int32_t CheckPointOrderForm(std::uint32_t orderId, Real x, Real y) override;
    // The units around the target point (area), the chosen integer part of dataA of them (at most
    // kMostCarried), leave the world with their abilities and buffs held.
    void SpellEffect() override;
    // A cast that reached its end brings the units down around the caster.
    void AbilityCastEnded(bool reachedEnd) override;
    // Called off: the units still carried show again where they stood.
    void OnCastInterrupted() override;
    void OnRemoval() override;

    // The integer part of dataA, at most kMostCarried.
    std::int32_t CarriedCount() const;

    template <typename Self, typename Visitor>
    static void OwnFields(Self& self, Visitor& v) {
        v("slotCount", self.slotCount);
        v("slots", self.slots);
    }

    std::int32_t slotCount = 0;
    // The carried units' links, (-1, -1) for none.
    CountedArray<AgentHandleField, kMostCarried> slots;

    // The unit comes back into the world with its abilities and buffs going again.
    static void ReleaseCarried(Unit& unit);

  private:
    // The unit of a slot while it lives.
    Unit* CarriedUnit(std::int32_t slot) const;
    void Deliver();
    void ReturnWhereTheyStood();
};

}  // namespace tessera
