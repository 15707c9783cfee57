/*
 * Follow-ups for the moment a buff lets go of its owner, each behind a test of who controls or
 * owns the unit, so a call for other units does nothing.
 */
#include "sim/abilities/base/buff_bases_resume.h"

#include "game/player.h"
#include "sim/abilities/base/attack_ability.h"
#include "sim/units/abilities/ability_list.h"
#include "sim/units/core/unit.h"
#include "sim/units/orders/order_creation.h"
#include "sim/units/orders/order_queue.h"

namespace tessera {

namespace {

constexpr OrderId kResumeOrder = 0xD0006;

}  // namespace

void BuffResumeOrder(Unit& owner) {
    if ((owner.unitFlags & Unit::kFlagComputerControlled) == 0) return;
    if (Order* const order = CreateOrder(kResumeOrder, owner.ownerIndex)) IssueUnitOrderNow(owner, order);
}

void BuffCheckHome(Unit& owner) {
    if (owner.ownerIndex != kHostileNeutralPlayer) return;
    // A unit with no attack, or an attack of another class, gives null here and is left alone.
    if (auto* const attack = dynamic_cast<AttackAbility*>(UnitAttackAbility(owner)))
        attack->AttackCheckHome(true);
}

}  // namespace tessera
