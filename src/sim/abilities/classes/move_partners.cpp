// The defaults of the move ability's partners, until the attack, cargo, waygate and target
// abilities install their own: no attack ability, no ready waygate, no transport takes anyone.

#include "sim/abilities/classes/move_partners.h"

namespace tessera {

void MovePartners::AcquireTargets(Unit& /*unit*/) {}

Agent* MovePartners::AttackTarget(Unit& /*unit*/, bool /*second*/) {
    return nullptr;
}

Real MovePartners::AttackRangeOfTarget(Unit& /*attacker*/, Unit& /*target*/) {
    return 0;
}

void MovePartners::NoteWalkFailed(Unit& /*unit*/) {}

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
