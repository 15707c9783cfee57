// The defaults of the move ability's partners: the unit's attack ability answers for itself;
// until the cargo, waygate and target abilities install their own, no ready waygate and no
// transport takes anyone.

#include "object/handle_table.h"
#include "sim/abilities/base/attack_ability.h"
#include "sim/abilities/classes/abilities/move_partners.h"
#include "sim/units/core/unit.h"

namespace tessera {

namespace {

AttackAbility* AttackOf(const Unit& unit) {
    return dynamic_cast<AttackAbility*>(UnitAttackAbility(unit));
}

}  // namespace

void MovePartners::AcquireTargets(Unit& unit) {
    AttackAbility* const attack = AttackOf(unit);
    if (attack == nullptr || !attack->AttackIsUsable()) return;
    if (Unit* const target = attack->AttackFindTarget(false)) attack->AttackEngage(*target);
}

Agent* MovePartners::AttackTarget(Unit& unit, const bool second) {
    const AttackAbility* const attack = AttackOf(unit);
    if (attack == nullptr) return nullptr;
    return ResolveHandle(second ? attack->pendingTarget.Handle() : attack->attackTarget.Handle());
}

Real MovePartners::AttackRangeOfTarget(Unit& attacker, Unit& target) {
    const AttackAbility* const attack = AttackOf(attacker);
    return attack != nullptr ? attack->AttackRangeOfTarget(target) : kRealZero;
}

void MovePartners::NoteWalkFailed(Unit& unit) {
    if (AttackAbility* const attack = AttackOf(unit)) attack->AttackIgnoreTarget();
}

OrderCheckStatus MovePartners::CargoEntryTest(Agent& /*cargo*/, Unit& /*passenger*/) {
    return order_status::kNobody;
}

bool MovePartners::CargoHasRoom(Agent& /*cargo*/, Unit& /*passenger*/) {
    return false;
}

bool MovePartners::ReserveCargoPlace(Agent& /*cargo*/, Unit& /*passenger*/) {
    return false;
}

void MovePartners::DropCargoReservation(Agent& /*cargo*/, Unit& /*passenger*/) {}

void MovePartners::TakeIntoCargo(Agent& /*cargo*/, Unit& /*passenger*/) {}

bool MovePartners::WaygateDestination(Agent& /*waygate*/, Vector2& /*destination*/) {
    return false;
}

void MovePartners::UseTargetAbility(Agent& /*ability*/, Unit& /*user*/) {}

bool MovePartners::DropPoint(Agent& /*ability*/, Vector2& /*point*/) {
    return false;
}

}  // namespace tessera
