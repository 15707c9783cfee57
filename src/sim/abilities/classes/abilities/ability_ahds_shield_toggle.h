#pragma once
// "AHds" (below "AAsp"): a toggled shield on its own owner (buff "BHds"): it strips the owner's
// dispellable buffs and holds one count of the owner's hide counter while it lasts; switching it
// off removes the buff, and the buff running out switches it off, once. While usable it keeps the
// spells of others off its owner, switched on or not. A computer player's unit switches it on
// when a hit leaves it at 100 life or less.

#include <cstdint>

#include "base/real.h"
#include "base/type_code.h"
#include "object/classes/class_factory.h"
#include "sim/abilities/base/ability_base.h"
#include "sim/abilities/base/ability_interface.h"

namespace tessera {

class AbilityAHds : public AgentClass<AbilityAHds, AbilityAAsp> {
  public:
    static constexpr TypeCode kTypeCode = CodeFromString("AHds");
    static constexpr const char* kClassName = "AHds";
    static constexpr AbilityAnswers<5> kAnswers = {0xD007A, 0xD007B, 2, 2, 1};
    static constexpr std::uint32_t kOnOrderId = 0xD007A;
    static constexpr std::uint32_t kOffOrderId = 0xD007B;
    // Switched on: the family's second-order flag, so that the on order is refused while on and
    // the off order while off.
    static constexpr std::uint32_t kFlagOn = kAbilityFlagAutocast;
    // The buff went away by itself: switching off has nothing to remove.
    static constexpr std::uint32_t kFlagBuffEnded = 0x8000;
    // A computer player's unit takes the shield up at this life or less.
    static constexpr Real kLastLife = 100;

    std::uint32_t GetOrderId() const override { return kOnOrderId; }
    std::uint32_t GetSecondOrderId() const override { return kOffOrderId; }
    std::uint32_t GetOrderTargetKinds() const override { return kTargetMaskNone; }
    std::uint32_t GetSecondTargetKinds() const override { return kTargetMaskNone; }
    bool SwitchedOn() const { return (flags & kFlagOn) != 0; }

    // The on order casts (its cost paid at once); the off order switches off.
    void DeliverOrder(OrderId orderId, Order& order) override;
    void SpellEffect() override;
    // Off: the buff goes unless it ended by itself.
    void SwitchOff();
    void OnAbilityRemoved(const Agent& ability) override;
    void OnRemoval() override;
    // kStatusSpellBlocked for another's spell or buff while the shield may be used.
    std::int32_t HandleOffer(std::uint32_t code, void* data) override;
    std::int32_t DamageHandlerTier() const override { return 1; }
    // The computer's use: a hit from a source that leaves the owner low switches the shield on.
    void HandleDamage(DamageInfo& info) override;
};

}  // namespace tessera
