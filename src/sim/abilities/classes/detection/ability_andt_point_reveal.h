#pragma once
// "Andt" (below "AAns"): a service that lets the player who buys it detect every unit within the
// level's first value of a point he names, for the level's duration (a reveal effect "Xbdt" stands
// there meanwhile). Its price is the level's second value in whole gold.

#include <cstdint>

#include "base/real.h"
#include "base/type_code.h"
#include "object/classes/class_factory.h"
#include "sim/abilities/classes/shops/ability_aans_paid_service.h"

namespace tessera {

class AbilityAndt : public AgentClass<AbilityAndt, AbilityAAns> {
  public:
    static constexpr TypeCode kTypeCode = CodeFromString("Andt");
    static constexpr const char* kClassName = "Andt";
    static constexpr std::uint32_t kOrderId = 0xD0037;
    // A point of the ground.
    static constexpr std::uint32_t kTargetKinds = 0x100004;

    std::uint32_t GetOrderId() const override { return kOrderId; }
    std::uint32_t GetOrderTargetKinds() const override { return kTargetKinds; }
    std::int32_t GetGoldAmount() const override;
    // The price, then the reveal at the point for the buyer.
    void ExecuteOnPoint(std::int32_t player, Real x, Real y) override;
};

}  // namespace tessera
