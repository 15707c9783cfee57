#pragma once
// "Apiv" (below "ABon"): keeps its owner faded out of sight while it works; each attack or cast of
// the owner shows it, and it fades again over the ability's duration. A disabled one lets the
// owner be seen.

#include "base/type_code.h"
#include "object/classes/class_factory.h"
#include "sim/abilities/base/buff_base.h"
#include "sim/abilities/base/owner_cast_listener.h"

namespace tessera {

class AbilityApiv : public AgentClass<AbilityApiv, AbilityABon>, public OwnerCastListener {
  public:
    static constexpr TypeCode kTypeCode = CodeFromString("Apiv");
    static constexpr const char* kClassName = "Apiv";
    // With a whole dataA, the order the faded owner may not take, and the answer to it.
    static constexpr std::uint32_t kOrderRefusedWhileFaded = 0xD006A;
    static constexpr std::int32_t kStatusRefusedWhileFaded = 152;

    void ApivBeginFade();
    void ApivEndFade();
    // Nothing while disabled: the owner shows itself and fades again.
    void ApivRestartFade();
    // The fade is held from the enabling (at the attach) to the disabling (at the latest as the
    // ability goes).
    void OnEnabled() override;
    void OnDisabled() override;
    void OnRemoval() override { AbonDetach(); }
    // kStatusRefusedWhileFaded to kOrderRefusedWhileFaded when the integer part of dataA is not 0.
    // A passive takes no order: every other order (and that one without dataA) gets the root's
    // refusal, so that it never accepts an order meant for another ability.
    std::int32_t CheckOrderForm(std::uint32_t orderId) override;
    // The owner swings at something, or casts.
    void OnUnitNotification(Agent* value) override;
    void OnOwnerCast(Ability& spell) override;
};

}  // namespace tessera
