#pragma once
// "Asds" (below "AAat"): the self-destruct, cast by hand at an enemy or by itself among enemies.
// The unit blows up where it stands, whatever the target: everything its target kinds allow
// around it takes damage in two bands (dataA/dataB the inner radius and amount, dataC/dataD the
// outer), after the level's duration when that is above 0, and the unit dies in its own blast.
// The right click (the default order) on a hostile unit is taken as the cast at it.

#include <cstdint>

#include "base/type_code.h"
#include "object/classes/class_factory.h"
#include "sim/abilities/classes/abilities/ability_aaat_autocast_spell_base.h"

namespace tessera {

class Unit;

class AbilityAsds : public AgentClass<AbilityAsds, AbilityAAat> {
  public:
    static constexpr TypeCode kTypeCode = CodeFromString("Asds");
    static constexpr const char* kClassName = "Asds";
    static constexpr std::uint32_t kCastOrderId = 0xD0048;
    static constexpr std::uint32_t kAutocastOnOrderId = 0xD0049;
    static constexpr std::uint32_t kAutocastOffOrderId = 0xD004A;
    static constexpr std::uint32_t kDefaultTargetOrder = 0xD0003;
    static constexpr std::int32_t kStatusNotThisOrder = 170;
    static constexpr std::uint32_t kBlastKind = 16;
    static constexpr std::int32_t kBlastAttackType = 4;
    // The blast never spares its own side's kind bit that the cast's target kinds may hold.
    static constexpr std::uint32_t kTargetKindsDropped = 0x1000;
    // The animation tag the unit shows as it blows up.
    static constexpr std::uint32_t kBlastAnimTag = 9;
    static constexpr std::int32_t kInnerRadiusSlot = 1;
    static constexpr std::int32_t kInnerAmountSlot = 2;
    static constexpr std::int32_t kOuterRadiusSlot = 3;
    static constexpr std::int32_t kOuterAmountSlot = 4;
    static constexpr std::int32_t kDelaySlot = 5;

    std::uint32_t GetOrderId() const override { return kAutocastOnOrderId; }
    std::uint32_t GetSecondOrderId() const override { return kAutocastOffOrderId; }
    std::uint32_t GetCastOrderId() const override { return kCastOrderId; }

    // The default order on a unit of a hostile player is checked as the cast; any refusal of it
    // answers 170, so the order passes on to the unit's other abilities.
    std::int32_t CheckTargetOrderForm(std::uint32_t orderId, Agent* target) override;
    void DeliverOrder(OrderId orderId, Order& order) override;
    std::int32_t OrderPriority(OrderId orderId) const override;
    // The blast at the owner's place (the target only brought it there), then the owner's death.
    void SpellEffect() override;
    // A free target that is no ally of the owner and is not asleep.
    bool IsAutocastTargetAcceptable(Unit& unit) override;
};

}  // namespace tessera
