/*
 * Runs a stance that trades walking speed for scaled damage. Orders arrive in DeliverOrder and go
 * through the base's autocast switch, whose on and off hooks change speed, tag and animation. The
 * damage methods read the same switch at each hit. For active abilities a piercing hit also gives
 * the on order, and defendTimer later gives the off order through the same path.
 */
#include "sim/abilities/classes/abilities/ability_adef_defend.h"

#include "object/classes/class_binding.h"
#include "objectdata/ability_data_row.h"
#include "platform/objects/event_dispatch.h"
#include "sim/abilities/base/ability_data_columns.h"
#include "sim/abilities/base/ability_services.h"
#include "sim/units/combat/damage_info.h"
#include "sim/units/core/unit.h"
#include "sim/units/events/unit_notifications.h"
#include "sim/units/orders/order_creation.h"
#include "sim/units/orders/order_queue.h"
#include "sim/units/visuals/unit_visuals.h"

namespace tessera {

void AbilityAdef::AbilityLoadData(Unit& unit, const AbilityDataRow& row) {
    AttachAbilityToOwner(unit);
    // Index 0 is the first level's column.
    defendDamageFactor.SetValue(row.GetReal(ability_columns::kDataA[0]));
    defendAttackFactor.SetValue(row.GetReal(ability_columns::kDataB[0]));
    defendSpeedPenalty.SetValue(row.GetReal(ability_columns::kDataC[0]));
    ListenForUnitLeavesPlay(unit, this, true);
}

void AbilityAdef::DeliverOrder(const OrderId orderId, Order& /*order*/) {
    if (orderId == kOnOrderId) {
        AbtAutocastOn();
    } else if (orderId == kOffOrderId) {
        AbtAutocastOff();
    }
}

void AbilityAdef::OnAutocastOn() {
    Unit* const owner = OwnerUnitOfAbility();
    if (owner == nullptr) return;
    GetAbilityServices().AttachAbilityEffectToUnit(*this, *owner);
    // Must mirror OnAutocastOff: a penalty of 0.3 adds -0.3 here and 0.3 there, leaving the speed
    // factor as it was.
    ShiftOwnerSpeed(-defendSpeedPenalty.Value());
    PlayStanceChange(true);
}

void AbilityAdef::OnAutocastOff() {
    ShiftOwnerSpeed(defendSpeedPenalty.Value());
    PlayStanceChange(false);
}

void AbilityAdef::ShiftOwnerSpeed(const Real delta) {
    Unit* const owner = OwnerUnitOfAbility();
    // The speed belongs to the unit's move ability; without an owner or such an ability nothing is
    // shifted.
    auto* const move = owner != nullptr ? dynamic_cast<UnitOwnedAgent*>(UnitMoveAbility(*owner)) : nullptr;
    if (AbilityOperations* const ops = move != nullptr ? move->AsAbility() : nullptr)
        ops->AddMoveSpeedFactor(delta);
}

void AbilityAdef::PlayStanceChange(const bool on) {
    Unit* const owner = OwnerUnitOfAbility();
    if (owner == nullptr) return;
    if (on) {
        AddUnitAnimTag(*owner, kStanceAnimTag);
    } else {
        RemoveUnitAnimTag(*owner, kStanceAnimTag);
    }
    owner->AnimationKindFirst(kStanceAnimation, 0, 1);
}

// Scales both amounts while the stance is on, and answers false in either case.
bool AbilityAdef::ApplyAttackEffect(Agent* /*target*/, DamageInfo& info) {
    if (SwitchedOn()) {
        info.amount *= defendAttackFactor.Value();
        info.extraAmount *= defendAttackFactor.Value();
    }
    return false;
}

void AbilityAdef::HandleDamage(DamageInfo& info) {
    if (info.attackType != kPiercingAttackType) return;
    // Comes before the switch is read, so a stance taken because of this hit can already scale it.
    if ((flags & kAbilityFlagActive) != 0) HeardPiercingHit();
    if (SwitchedOn()) {
        // With a factor of 0.5, a hit of 40 plus 10 extra becomes 20 plus 5.
        info.amount *= defendDamageFactor.Value();
        info.extraAmount *= defendDamageFactor.Value();
    }
}

void AbilityAdef::HeardPiercingHit() {
    // A running timer means an earlier hit gave the order already, so it is not given again.
    if (!OffTimerRunning()) ExecuteOwnOrder(kOnOrderId);
    // Restarting moves the end: hits at 0 and 2 seconds bring the off order at 5.
    defendTimer.Cancel();
    defendTimer.Start(kOffDelay, kEventOffTimer, this, false, false);
}

void AbilityAdef::ExecuteOwnOrder(const std::uint32_t orderId) {
    if (Unit* const owner = OwnerUnitOfAbility())
        ExecuteOrderInstantly(*owner, CreateOrder(orderId, owner->OwnerPlayerIndex()));
}

void AbilityAdef::DeliverEvent(platform::objects::Event& event) {
    if (event.code == kEventUnitLeavesPlay) {
        // The stance goes with its owner out of play, the owner's speed given back.
        if (SwitchedOn()) OnAutocastOff();
        flags &= ~kAbilityFlagAutocast;
        return;
    }
    if (event.code == kEventOffTimer) {
        ExecuteOwnOrder(kOffOrderId);
        return;
    }
    AbilityAAbt::DeliverEvent(event);
}

void AbilityAdef::Deactivate() {
    // Cancelled first, so no late off order follows this one.
    defendTimer.Cancel();
    if (SwitchedOn()) ExecuteOwnOrder(kOffOrderId);
}

void AbilityAdef::OnRemoval() {
    defendTimer.Cancel();
    // Ends the listening that AbilityLoadData began, before the base's removal.
    if (Unit* const owner = OwnerUnitOfAbility()) ListenForUnitLeavesPlay(*owner, this, false);
    AbilityAAbt::OnRemoval();
}

TESSERA_BIND_CLASS(AbilityAdef, "Adef")

}  // namespace tessera
