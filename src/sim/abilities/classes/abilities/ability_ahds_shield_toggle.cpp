/*
 * Keeps a toggled shield and its buff in step. SpellEffect adds the buff and sets kFlagOn, and
 * SwitchOff undoes both; a buff that ends by itself comes in through OnAbilityRemoved and takes
 * the same way out. kFlagBuffEnded tells SwitchOff whether there is still a buff to remove.
 */
#include "sim/abilities/classes/abilities/ability_ahds_shield_toggle.h"

#include "object/classes/class_binding.h"
#include "object/object_creation.h"
#include "sim/abilities/classes/buffs/buff_bhds_shield.h"
#include "sim/abilities/classes/passives/spell_block.h"
#include "sim/units/abilities/ability_activation.h"
#include "sim/units/abilities/ability_list.h"
#include "sim/units/combat/damage_info.h"
#include "sim/units/core/unit.h"
#include "sim/units/orders/order_creation.h"
#include "sim/units/orders/order_queue.h"

namespace tessera {
namespace {

constexpr std::int32_t kSlotDuration = 5;
constexpr std::uint32_t kOwnerFlagUnaffected = 0x100;

}  // namespace

void AbilityAHds::DeliverOrder(const OrderId orderId, Order& order) {
    if (orderId == kOffOrderId) {
        SwitchOff();
        return;
    }
    AbilityAAsp::DeliverOrder(orderId, order);
}

void AbilityAHds::SpellEffect() {
    Unit* const owner = OwnerUnitOfAbility();
    if (SwitchedOn() || owner == nullptr) return;
    // A mark left by an earlier buff that ran out would make the next SwitchOff leave the new buff
    // on the owner.
    flags &= ~kFlagBuffEnded;
    if (auto* const buff = dynamic_cast<BuffBHds*>(CreateAgent(BuffBHds::kTypeCode))) {
        buff->BHdsAttach(*owner, LevelValue(kSlotDuration) + durationBonus.Value());
        AddAbilityAndNotify(*owner, *buff);
    }
    flags |= kFlagOn;
    RefreshOwnerCommandCard();
}

void AbilityAHds::SwitchOff() {
    if (!SwitchedOn()) return;
    // Cleared before the buff is removed, so that OnAbilityRemoved, told of that removal, finds
    // the shield off and does not switch it off again.
    flags &= ~kFlagOn;
    if ((flags & kFlagBuffEnded) == 0) {
        if (Unit* const owner = OwnerUnitOfAbility())
            RemoveAbility(*owner, FindAbility(*owner, BuffBHds::kTypeCode, false, false, true, false));
    }
    RefreshOwnerCommandCard();
}

void AbilityAHds::OnAbilityRemoved(const Agent& ability) {
    AbilityAAsp::OnAbilityRemoved(ability);
    if (ability.GetTypeCode() != BuffBHds::kTypeCode || !SwitchedOn()) return;
    // Set first, so that SwitchOff does not try to remove a buff that is already going.
    flags |= kFlagBuffEnded;
    SwitchOff();
}

void AbilityAHds::OnRemoval() {
    // Done while the ability still has its owner, so the buff does not outlast it.
    SwitchOff();
    AbilityAAsp::OnRemoval();
}

std::int32_t AbilityAHds::HandleOffer(const std::uint32_t code, void* const data) {
    const Ability* const incoming = OfferedAbility(code, data);
    const Unit* const owner = OwnerUnitOfAbility();
    if (incoming == nullptr || owner == nullptr || (owner->unitFlags & kOwnerFlagUnaffected) != 0 ||
        disableCount > 0 || !AbilityCostCheck(nullptr))
        return 0;
    return SpellBlockRefuses(*incoming) || incoming->AbilityIsKind(Buff::kKindMagic) != 0
               ? kStatusSpellBlocked
               : 0;
}

void AbilityAHds::HandleDamage(DamageInfo& info) {
    Unit* const owner = OwnerUnitOfAbility();
    if ((flags & kAbilityFlagActive) == 0 || owner == nullptr || info.source == nullptr || SwitchedOn())
        return;
    // Life of exactly 100 goes on to the order, 101 does not; a nonzero AbilityCanCastNow is a
    // refusal.
    if (owner->life.GetValue() > kLastLife || AbilityCanCastNow() != 0 || !AbilityHasPool(true)) return;
    // An order, not a direct SpellEffect call, so the use passes through DeliverOrder like any
    // other switch-on.
    if (Order* const on = CreateOrder(kOnOrderId, owner->OwnerPlayerIndex()))
        ExecuteOrderInstantly(*owner, on);
}

TESSERA_BIND_CLASS(AbilityAHds, "AHds")

}  // namespace tessera
