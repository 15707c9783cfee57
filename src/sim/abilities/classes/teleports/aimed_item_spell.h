#pragma once
// The base of the group teleports, which items carry too: carried, the spell is cast at its
// target by the use order of the slot it lies in, asked without a target it answers that it wants
// one (so that the interface aims it), and its cast spends one of the item's charges.

#include <cstdint>

#include "object/classes/class_factory.h"
#include "sim/abilities/base/ability_base.h"
#include "sim/abilities/classes/items/item_use.h"
#include "sim/units/orders/order_id.h"

namespace tessera {

template <typename Derived, typename Base = AbilityAAsm>
class AimedItemSpell : public AgentClass<Derived, Base> {
  public:
    std::uint32_t GetCastOrderId() const override { return ItemUseOrderId(*this, Base::GetCastOrderId()); }
    std::int32_t CheckOrderForm(const std::uint32_t orderId) override {
        if (!IsCarriedItemSpell(*this) || orderId != GetCastOrderId()) return Base::CheckOrderForm(orderId);
        const std::int32_t status = this->AbilityCanCastNow();
        return status != 0 ? status : order_status::kTargetFlagged;
    }
    bool OnEffectPhase() override { return IsCarriedItemSpell(*this); }
};

}  // namespace tessera
