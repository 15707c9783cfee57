#pragma once
// "Alam" (below "AAsm"): the worker's side of a sacrifice: its order (or a right click, or a move,
// on the building) sends the unit to a building with "Asac"; within reach the building takes it
// in and trains a unit of type "ushd" in its place.

#include <cstdint>

#include "base/type_code.h"
#include "object/classes/class_factory.h"
#include "sim/abilities/base/ability_base.h"
#include "sim/abilities/base/ability_interface.h"

namespace tessera {

class Order;

class AbilityAlam : public AgentClass<AbilityAlam, AbilityAAsm> {
  public:
    static constexpr TypeCode kTypeCode = CodeFromString("Alam");
    static constexpr const char* kClassName = "Alam";
    static constexpr AbilityAnswers<1> kAnswers = {0xD00E9};
    static constexpr OrderId kMoveOrder = 0xD0002;
    static constexpr OrderId kSmartOrder = 0xD0003;
    static constexpr OrderId kSacrificeOrder = 0xD00E9;
    // Refused: the target takes no sacrifice, or it is frozen.
    static constexpr std::int32_t kStatusNotASacrificeTarget = 117;
    static constexpr std::int32_t kStatusFrozenTarget = 156;

    std::uint32_t GetOrderId() const override { return kSacrificeOrder; }
    // 2 for 0xD0002, 11 for 0xD0003, 0 for any other order.
    std::int32_t GetOrderRank(std::uint32_t orderId) const override;
    // The sacrifice order, a right click or a move on a building that takes the unit: the cast's
    // checks; a right click or move it refuses is 170, so that the unit's other abilities take it.
    std::int32_t CheckTargetOrderForm(std::uint32_t orderId, Agent* target) override;
    // The building's own answer for this unit.
    std::int32_t CheckUnitTarget(Agent& target) override;
    // Each of the three orders walks the unit to the building and casts.
    void DeliverOrder(OrderId orderId, Order& order) override;
    // Within reach: the building takes the unit in.
    void SpellEffect() override;
};

}  // namespace tessera
