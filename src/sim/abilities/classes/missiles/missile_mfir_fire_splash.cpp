/*
 * Both arrivals copy what they need out of the missile, land the attack's hit, then apply an extra
 * effect from those copies alone. One damages an area around the landing point; the other strips
 * buffs from the unit hit and restarts a hold on it.
 */
#include "sim/abilities/classes/missiles/missile_mfir_fire_splash.h"

#include "object/classes/class_binding.h"
#include "object/handle_table.h"
#include "object/moving_point_ref.h"
#include "sim/abilities/base/attack_missiles.h"
#include "sim/abilities/base/missile_operations.h"
#include "sim/abilities/base/unit_ability_walks.h"
#include "sim/abilities/classes/cleansing/ability_aprg_purge.h"
#include "sim/units/combat/area_damage.h"
#include "sim/units/core/unit.h"

namespace tessera {

void MissileMfir::MissileArrive() {
    const Vector3 at = MissileGroundPoint(*this);
    // Read before the landing: the missile leaves the world with it.
    Unit* const source = AsUnit(ResolveHandle(ownerHandle.Handle()));
    const DamageBand band{splashRadius.Value(), splashAmount.Value()};
    const std::uint32_t targets = targetFlags;
    const std::int32_t player = playerIndex;
    LandAttackMissile(*this);
    DamageArea(at.x, at.y, &band, 1, kSplashKind, 0, kSplashAttackType, targets, source, player);
}

void MissileMIlp::MissileArrive() {
    Unit* const target = AsUnit(MovingPointRef(targetRef.Handle()).GetOwnerAgent());
    Unit* const source = AsUnit(ResolveHandle(ownerHandle.Handle()));
    const Real time = buffDuration.Value();
    const Real moves = moveSteps.Value();
    const Real attacks = attackSteps.Value();
    LandAttackMissile(*this);
    // Only the purge needs a target; the landing has already run when there is none.
    if (target == nullptr) return;
    RemoveBuffsMatching(*target, AbilityAprg::kRemovedBuffs);
    // Tested after the buffs are removed, so a unit that refuses orders still loses them but gets
    // no hold.
    if (target->RefusesOrders() != 0) return;
    RestartPurgeHold(*target, time, source, moves, attacks);
}

TESSERA_BIND_CLASS(MissileMfir, "Mfir")
TESSERA_BIND_CLASS(MissileMIlp, "MIlp")

}  // namespace tessera
