/*
 * On arrival it lands the attack's hit, then slows a target that survived it.
 */
#include "sim/abilities/classes/missiles/missile_mfro_frost_slow.h"

#include "object/classes/class_binding.h"
#include "object/moving_point_ref.h"
#include "sim/abilities/base/attack_missiles.h"
#include "sim/abilities/classes/debuffs/frost_slow.h"
#include "sim/units/core/unit.h"

namespace tessera {

void MissileMfro::MissileArrive() {
    Unit* const target = AsUnit(MovingPointRef(targetRef.Handle()).GetOwnerAgent());
    LandAttackMissile(*this);
    if (target != nullptr && !target->IsDead()) MfroHit(*target);
}

void MissileMfro::MfroHit(Unit& target) {
    if (target.RefusesOrders() != 0) return;
    // The mask tests one bit: buffFlags 0x5 gives true and 0x1 gives false. The slow is requested
    // either way, only with a different last argument.
    AttachOrRenewFrostSlow(target, buffDuration.Value(), (buffFlags & kFlagLockedSource) != 0);
}

TESSERA_BIND_CLASS(MissileMfro, "Mfro")

}  // namespace tessera
