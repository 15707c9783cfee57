/*
 * Moves a poison's four numbers through a missile's flight. The launch function stores them on the
 * new missile, and the arrival reads them back, lands the hit and then hands them to PoisonUnit.
 * Duration and damage per second sit in inherited members, the two slows in the missile's own
 * fields.
 */
#include "sim/abilities/classes/poison/missile_mpoi_poison_missile.h"

#include "object/classes/class_binding.h"
#include "object/handle_table.h"
#include "object/moving_point_ref.h"
#include "object/typed_ref.h"
#include "sim/abilities/base/attack_missiles.h"
#include "sim/units/core/unit.h"

namespace tessera {

PoisonValues MissileMpoi::Carried() const {
    PoisonValues values;
    values.duration = buffDuration.Value();
    values.damagePerSecond = thirdValue.Value();
    values.moveSlow = moveSlow.Value();
    values.attackSlow = attackSlow.Value();
    return values;
}

void MissileMpoi::MissileArrive() {
    Unit* const target = AsUnit(MovingPointRef(targetRef.Handle()).GetOwnerAgent());
    // Read before the landing: the missile leaves the world with it.
    const PoisonValues values = Carried();
    const TypeCode buff = PoisonBuffCode();
    // This may be null when the attacker is gone; PoisonUnit is called all the same.
    Unit* const source = AsUnit(ResolveHandle(ownerHandle.Handle()));
    LandAttackMissile(*this);
    // Asked after the landing, so the answer takes in what the hit itself did to the target.
    if (target != nullptr && target->AcceptsOrders() != 0) PoisonUnit(*target, source, buff, values);
}

bool LaunchPoisonMissile(const TypeCode code, Unit& source, const AttackShot& shot, const DamageInfo& hit,
                         const PoisonValues& poison, const char* const art) {
    auto* const missile = dynamic_cast<MissileMpoi*>(CreateAgentOfClass(code));
    // Nothing has been launched or dealt at this point.
    if (missile == nullptr) return false;
    // Set before the flight: a flight that cannot be timed lands at once.
    missile->buffDuration.SetValue(poison.duration);
    missile->moveSlow.SetValue(poison.moveSlow);
    missile->attackSlow.SetValue(poison.attackSlow);
    const Real perSecond = poison.damagePerSecond;
    LaunchAttackMissileAs(*missile, source, shot, hit, [perSecond, art](MissileLaunchRecord& record) {
        // The damage per second goes in by the launch record, not by SetValue as the other three
        // do; Carried takes it from thirdValue.
        record.firstLaunchValue = perSecond;
        if (art != nullptr && art[0] != '\0') record.model = art;
    });
    return true;
}

TESSERA_BIND_CLASS(MissileMpoi, "Mpoi")
TESSERA_BIND_CLASS(MissileMspo, "Mspo")

}  // namespace tessera
