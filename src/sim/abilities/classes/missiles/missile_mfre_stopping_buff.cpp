/*
 * On arrival it finds the target, lands the attack's hit, then puts the frost stop on a target
 * that is still alive.
 */
#include "sim/abilities/classes/missiles/missile_mfre_stopping_buff.h"

#include "object/classes/class_binding.h"
#include "object/handle_table.h"
#include "object/moving_point_ref.h"
#include "sim/abilities/base/attack_missiles.h"
#include "sim/abilities/classes/debuffs/buff_bfro_bfre_frost.h"
#include "sim/units/core/unit.h"

namespace tessera {

void MissileMfre::MissileArrive() {
    Unit* const target = AsUnit(MovingPointRef(targetRef.Handle()).GetOwnerAgent());
    LandAttackMissile(*this);
    // Life is tested after the landing because the hit itself may kill; a dead target gets no
    // stop.
    if (target != nullptr && !target->IsDead()) MfreHit(*target);
}

void MissileMfre::MfreHit(Unit& target) {
    if (target.RefusesOrders() != 0) return;
    AttachOrRenewFrostStop(target, buffDuration.Value(), AsUnit(ResolveHandle(ownerHandle.Handle())));
}

TESSERA_BIND_CLASS(MissileMfre, "Mfre")

}  // namespace tessera
