#pragma once
// "ANsp" (below "AAns"): a service that reveals the whole map to the player who buys it. Every
// unit of a player slot is detected by and shared with the buyer for the service's duration; the
// price is the unit price (the third value) for each other player taking part in the game.

#include <cstdint>

#include "base/type_code.h"
#include "object/classes/class_factory.h"
#include "sim/abilities/classes/shops/ability_aans_paid_service.h"

namespace tessera {

class AbilityANsp : public AgentClass<AbilityANsp, AbilityAAns> {
  public:
    static constexpr TypeCode kTypeCode = CodeFromString("ANsp");
    static constexpr const char* kClassName = "ANsp";
    static constexpr std::uint32_t kOrderId = 0xD010B;
    // Units of the slots from this one on (the neutral and passive players) are never revealed.
    static constexpr std::int32_t kFirstUnrevealedOwner = 16;

    std::uint32_t GetOrderId() const override { return kOrderId; }
    // The unit price, in whole gold, for each other player taking part in the game.
    std::int32_t GoldAmountFor(std::int32_t player) const override;
    // The price, then the sharing detection on every unit of the player slots.
    void ExecuteNoTarget(std::int32_t player) override;
};

}  // namespace tessera
