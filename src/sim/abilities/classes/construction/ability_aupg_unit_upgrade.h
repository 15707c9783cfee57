#pragma once
// "Aupg" (below "ABbs"): the upgrade of a unit into one of the further types its type lists under
// UpgradesTo; each is an order of the ability, its id the type's code. The order starts the
// upgrade under way ("AUnP") on the unit, which pays the new type's cost.

#include <cstdint>
#include <vector>

#include "base/type_code.h"
#include "object/classes/class_factory.h"
#include "sim/abilities/base/ability_interface.h"
#include "sim/abilities/classes/construction/ability_abbs_timed_job_base.h"

namespace tessera {

class Order;

class AbilityAupg : public AgentClass<AbilityAupg, AbilityABbs> {
  public:
    static constexpr TypeCode kTypeCode = CodeFromString("Aupg");
    static constexpr const char* kClassName = "Aupg";
    // Refused: the player cannot pay for the new type.
    static constexpr OrderCheckStatus kStatusCannotAfford = 3;
    // Refused: the player lacks what the new type requires.
    static constexpr OrderCheckStatus kStatusRequirements = 163;
    // Refused: the food the new type needs beyond the unit's own would pass the cap.
    static constexpr OrderCheckStatus kStatusFoodCap = 7;
    static constexpr std::int32_t kFoodCap = 90;

    // The types the owner's type upgrades into; empty without an owner.
    std::vector<TypeCode> UpgradeTypes() const;
    bool IsUpgradeType(TypeCode type) const;

    bool UsesOrder(OrderId orderId) const override;
    OrderCheckStatus CanDoOrder(OrderId orderId, std::int32_t player) override;
    void DeliverOrder(OrderId orderId, Order& order) override;
};

}  // namespace tessera
