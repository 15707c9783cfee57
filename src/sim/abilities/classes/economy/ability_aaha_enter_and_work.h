#pragma once
// "Aaha" (below "powr"): a unit goes to a mine that offers working places ("Agmb" with "Abgm")
// and works there, taking one of its places, until it is stopped, given other work, or the mine
// leaves play.

#include <cstdint>

#include "base/real.h"
#include "base/type_code.h"
#include "object/classes/class_factory.h"
#include "object/classes/value_members.h"
#include "sim/abilities/base/ability_base.h"

namespace tessera {

class AbilityAbgm;
class Unit;

class AbilityAaha : public AgentClass<AbilityAaha, AbilityPowr> {
  public:
    static constexpr TypeCode kTypeCode = CodeFromString("Aaha");
    static constexpr const char* kClassName = "Aaha";
    static constexpr std::uint32_t kWorkOrder = 0xD0032;
    // Refusals of a target: no working places, every place taken, the place already worked.
    static constexpr std::int32_t kStatusNoPlaces = 37;
    static constexpr std::int32_t kStatusFull = 39;
    static constexpr std::int32_t kStatusAlreadyThere = 158;
    // The work order's answer where the target check refuses.
    static constexpr std::int32_t kStatusNotWorkable = 35;
    // The task that fires on arrival, and the ability flag of a unit at work.
    static constexpr std::uint32_t kArrivalTask = 0xD0183;
    static constexpr std::uint32_t kFlagWorking = 0x80;
    // The owner's agent flag while it carries the ability: a worker that works inside its mine
    // (the computer players send such workers to their towns' mines).
    static constexpr std::uint32_t kOwnerFlagWorksInside = 0x10000;
    static constexpr std::uint32_t kTargetLeftPlayEvent = 0xD01A0;

    // 0, or why the unit cannot work in the target.
    std::int32_t CheckWorkTarget(const Agent* target) const;
    std::int32_t CheckTargetOrderForm(std::uint32_t orderId, Agent* target) override;
    std::int32_t CheckOrderForm(std::uint32_t orderId) override;
    std::uint32_t GetOrderId() const override { return kWorkOrder; }
    bool UsesOrder(OrderId orderId) const override { return orderId == kWorkOrder; }
    void DeliverOrder(OrderId orderId, Order& order) override;
    void DeliverEvent(platform::objects::Event& event) override;
    void AbilityLoadData(Unit& unit, const AbilityDataRow& row) override;
    void OnRemoval() override;
    void OnEnabled() override;
    void OnDisabled() override;
    bool IsWorking() const { return (flags & kFlagWorking) != 0; }
    // The unit leaves the place it works at.
    void StopWorking();

    template <typename Self, typename Visitor>
    static void OwnFields(Self& self, Visitor& v) {
        v("workRange", self.workRange);
        v("workTarget", self.workTarget);
    }

    RealMember workRange;
    AgentHandleField workTarget;

  private:
    void Arrive(Unit& target);
    // The gold tag goes and the unit stands plainly again.
    void EndWorkLook();
};

}  // namespace tessera
