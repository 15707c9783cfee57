#pragma once
// "Amel" (below "AAat"): a spell that takes its target into its owner's hold (any "Acar"), by
// hand or by itself. Its load order (0xD0055) takes the unit it already aims at; a full hold
// refuses it before any target is looked at.

#include <cstdint>

#include "base/type_code.h"
#include "object/classes/class_factory.h"
#include "sim/abilities/classes/abilities/ability_aaat_autocast_spell_base.h"

namespace tessera {

class AbilityAcar;

class AbilityAmel : public AgentClass<AbilityAmel, AbilityAAat> {
  public:
    static constexpr TypeCode kTypeCode = CodeFromString("Amel");
    static constexpr const char* kClassName = "Amel";
    static constexpr std::uint32_t kCastOrderId = 0xD0052;
    static constexpr std::uint32_t kAutocastOnOrderId = 0xD0053;
    static constexpr std::uint32_t kAutocastOffOrderId = 0xD0054;
    static constexpr std::uint32_t kLoadOrderId = 0xD0055;
    static constexpr std::int32_t kStatusHoldFull = 10;
    static constexpr std::int32_t kStatusNoTarget = 20;
    static constexpr std::int32_t kStatusBusy = 104;
    static constexpr std::int32_t kStatusNoHold = 170;
    // The spell's flag while it is at work, and the unit flag of a target it never takes.
    static constexpr std::uint32_t kFlagAtWork = 0x2;
    static constexpr std::uint32_t kUnitFlagNotTaken = 0x1000;

    std::uint32_t GetOrderId() const override { return kAutocastOnOrderId; }
    std::uint32_t GetSecondOrderId() const override { return kAutocastOffOrderId; }
    std::uint32_t GetCastOrderId() const override { return kCastOrderId; }
    std::uint32_t GetThirdOrderId() const override { return kLoadOrderId; }

    // The load order: a full hold (10), then no target aimed at (20); the other orders as the
    // base checks them.
    std::int32_t CheckOrderForm(std::uint32_t orderId) override;
    // 104 while at work, 20 for a unit never taken, else the hold's own load check.
    std::int32_t CheckUnitTarget(Agent& target) override;
    // The load order casts at the unit aimed at; the rest as the base takes them.
    void DeliverOrder(OrderId orderId, Order& order) override;
    // The target goes into the hold.
    void SpellEffect() override;

  private:
    AbilityAcar* OwnersHold() const;
};

}  // namespace tessera
