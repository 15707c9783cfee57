/*
 * An attack reported to NoticeAttacker can order the owner to battle stations and restarts
 * standDownTimer; when that runs out, DeliverEvent queues the stand-down order. The timer also
 * serves as the memory of recent attacks, since its remaining time decides whether the order is
 * given again. CheckPassenger stands apart from this and judges a unit for the hold.
 */
#include "sim/abilities/classes/burrow/ability_abtl_battle_stations.h"

#include "object/classes/class_binding.h"
#include "sim/abilities/base/attack_ability.h"
#include "sim/abilities/classes/cargo/ability_acar_cargo_hold.h"
#include "sim/abilities/classes/cargo/cargo_holds.h"
#include "sim/units/abilities/ability_activation.h"
#include "sim/units/abilities/ability_list.h"
#include "sim/units/core/unit.h"
#include "sim/units/core/unit_queries.h"
#include "sim/units/orders/order_creation.h"
#include "sim/units/orders/order_queue.h"

namespace tessera {

namespace {

constexpr std::uint32_t kUnitFlagLocked = 0x40000000;
// A unit held by a wreck's timed life is no unit to shelter.
constexpr TypeCode kWreckHold = CodeFromString("BTLF");
// All weapons: the owner's largest attack range.
constexpr std::int32_t kAnyWeapon = -1;

}  // namespace

std::int32_t AbilityAbtl::CheckPassenger(const Unit& unit) const {
    // With no type set, the lock and wreck tests below are skipped too.
    if (unitType == 0) return 0;
    if (unit.typeRecord != unitType) return kStatusWrongType;
    if ((unit.unitFlags & kUnitFlagLocked) != 0) return kStatusLocked;
    if (FindAbility(unit, kWreckHold, true, false, true, true) != nullptr) return kStatusHeld;
    return 0;
}

void AbilityAbtl::QueueOwnerOrder(const std::uint32_t orderId) {
    Unit* const owner = OwnerUnitOfAbility();
    if (owner == nullptr) return;
    QueueUnitOrder(*owner, CreateOrder(orderId, owner->OwnerPlayerIndex()), true, true);
}

void AbilityAbtl::NoticeAttacker(Agent* const source, Unit& /*attacked*/) {
    auto* const attacker = dynamic_cast<Unit*>(source);
    Unit* const owner = OwnerUnitOfAbility();
    if ((flags & kAbilityFlagActive) == 0 || attacker == nullptr || owner == nullptr ||
        !IsUnitEnemyOf(*owner, *attacker))
        return;
    const auto* const attack = dynamic_cast<const AttackAbility*>(UnitAttackAbility(*owner));
    if (attack == nullptr) return;
    // A full hold has nobody more to shelter: not even the stand-down moves.
    if (const AbilityAcar* const hold = FindCargoHold(*owner);
        hold != nullptr && hold->Capacity() - hold->usedCapacity == 0)
        return;
    // An attacker out of range leaves the timer as it is, so it does not put off the stand-down.
    if (!owner->position.IsWithinRange(attacker->position, attack->AttackMaxRange(kAnyWeapon))) return;
    // An idle timer counts as 0 left, so a first attack can order at once. An attack 3 seconds
    // after the last finds 7 left and gives no order; one after 6 seconds finds 4 and may.
    const Real left = standDownTimer.IsScheduled() ? standDownTimer.GetRemaining() : kRealZero;
    if (left < kReorderSeconds && CheckOrderWithAbilities(*owner, kOrderId, owner->OwnerPlayerIndex()) == 0)
        QueueOwnerOrder(kOrderId);
    // The restart does not depend on an order having been given: each attack that gets this far
    // sets the full 10 seconds again.
    standDownTimer.Cancel();
    standDownTimer.Start(kStandDownSeconds, kEventStandDown, this, false, false);
}

void AbilityAbtl::DeliverEvent(platform::objects::Event& event) {
    if (event.code == kEventStandDown) {
        QueueOwnerOrder(kStandDownOrderId);
        return;
    }
    AbilityAAsp::DeliverEvent(event);
}

void AbilityAbtl::OnDisabled() {
    // Without this a stand-down order could still be queued after the ability is disabled.
    standDownTimer.Cancel();
    AbilityAAsp::OnDisabled();
}

void AbilityAbtl::OnRemoval() {
    standDownTimer.Cancel();
    AbilityAAsp::OnRemoval();
}

TESSERA_BIND_CLASS(AbilityAbtl, "Abtl")

}  // namespace tessera
