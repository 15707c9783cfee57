/*
 * Makes a spell use itself on a computer-controlled owner in two steps: activation starts a timer
 * of zero length, and the timer's event creates the cast order and executes it. Control of the
 * owner is checked at both steps.
 */
#include "sim/abilities/classes/tomes/read_at_once.h"

#include "base/real.h"
#include "platform/objects/event_dispatch.h"
#include "sim/abilities/base/ability_base.h"
#include "sim/units/core/unit.h"
#include "sim/units/orders/order_creation.h"
#include "sim/units/orders/order_queue.h"

namespace tessera {

namespace {

// A spell without an owner counts as not computer-controlled, so callers that pass this test may
// use the owner without a null check.
bool OwnerIsComputerControlled(const AbilityAAsm& spell) {
    const Unit* const owner = spell.OwnerUnitOfAbility();
    return owner != nullptr && (owner->unitFlags & Unit::kFlagComputerControlled) != 0;
}

}  // namespace

void ReadAtOnceWhenActive(AbilityAAsm& spell) {
    if (!OwnerIsComputerControlled(spell)) return;
    // A timer still running is cancelled first, so repeated activation leaves one pending use.
    spell.abilityTimer.Cancel();
    spell.abilityTimer.Start(kRealZero, kAbilityTimerEvent, &spell, false, false);
}

bool ReadAtOnceOnEvent(AbilityAAsm& spell, const platform::objects::Event& event) {
    if (event.code != kAbilityTimerEvent) return false;
    // Handed to a player meanwhile, the unit keeps what it carries.
    if (!OwnerIsComputerControlled(spell)) return true;
    Unit* const owner = spell.OwnerUnitOfAbility();
    if (Order* const order = CreateOrder(spell.GetCastOrderId(), owner->OwnerPlayerIndex()))
        ExecuteOrderInstantly(*owner, order);
    // The event counts as taken even when no order could be created.
    return true;
}

}  // namespace tessera
