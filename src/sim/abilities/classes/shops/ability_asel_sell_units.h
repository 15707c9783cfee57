#pragma once
// "Asel" (below "ASbs"): a building that sells units: the unit types its type lists under Sells.
// A bought unit is made for the buyer beside the building, and the buyer pays its gold and lumber
// then; one that would take the buyer's food past 90 is refused before anything is paid.

#include <cstdint>
#include <vector>

#include "base/type_code.h"
#include "object/classes/class_factory.h"
#include "sim/abilities/classes/shops/ability_asbs_shop_base.h"

namespace tessera {

class AbilityAsel : public AgentClass<AbilityAsel, AbilityASbs> {
  public:
    static constexpr TypeCode kTypeCode = CodeFromString("Asel");
    static constexpr const char* kClassName = "Asel";
    // The game message of a bought unit that found no room to come out.
    static constexpr std::int32_t kMessageNoRoom = 66;

    std::vector<TypeCode> SoldTypes() const override;
    Real ReplenishInterval(TypeCode code) const override;
    std::int32_t MaximumStock(TypeCode code) const override;
    Real StartDelay(TypeCode code) const override;
    std::int32_t GoldCost(TypeCode code) const override;
    std::int32_t LumberCost(TypeCode code) const override;
    // The food cap (7), then the type's requirements (3).
    OrderCheckStatus CheckSoldType(TypeCode code, std::int32_t player) const override;
    bool Sell(TypeCode code, std::int32_t player) override;
};

}  // namespace tessera
