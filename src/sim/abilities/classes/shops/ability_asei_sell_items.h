#pragma once
// "Asei" (below "ASbs"): a building that sells items: the item types its type lists under Sells.
// The buyer pays the item's gold and lumber; the item goes to the hero the building's "Aneu"
// holds for the buyer (else the first hero held for a seat that shares control with the buyer
// and has room for it), and lies on the ground at the building when there is none. An own hero
// with a full inventory refuses the purchase (16).

#include <cstdint>
#include <vector>

#include "base/type_code.h"
#include "object/classes/class_factory.h"
#include "sim/abilities/classes/shops/ability_asbs_shop_base.h"

namespace tessera {

class Unit;

class AbilityAsei : public AgentClass<AbilityAsei, AbilityASbs> {
  public:
    static constexpr TypeCode kTypeCode = CodeFromString("Asei");
    static constexpr const char* kClassName = "Asei";

    std::vector<TypeCode> SoldTypes() const override;
    Real ReplenishInterval(TypeCode code) const override;
    std::int32_t MaximumStock(TypeCode code) const override;
    Real StartDelay(TypeCode code) const override;
    std::int32_t GoldCost(TypeCode code) const override;
    std::int32_t LumberCost(TypeCode code) const override;
    // A receiver that cannot take the item (16).
    OrderCheckStatus CheckSoldType(TypeCode code, std::int32_t player) const override;
    bool Sell(TypeCode code, std::int32_t player) override;

    // The unit that receives what the player buys here; null when the item goes to the ground.
    Unit* ReceiverFor(std::int32_t player) const;
    // A unit with an inventory that has room, alive.
    static bool CanReceiveItem(const Unit& unit);
};

}  // namespace tessera
