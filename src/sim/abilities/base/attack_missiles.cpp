#include "sim/abilities/base/attack_missiles.h"

#include "object/handle_table.h"
#include "object/moving_point_ref.h"
#include "object/object_creation.h"
#include "object/typed_ref.h"
#include "sim/abilities/base/attack_ability.h"
#include "sim/abilities/base/projectiles.h"
#include "sim/units/damage_info.h"
#include "sim/units/unit.h"
#include "sim/units/unit_services.h"

namespace tessera {

namespace {

void LandHit(Unit& target, DamageInfo info) {
    GetUnitServices().DamageUnit(target, info);
    auto* const source = dynamic_cast<Unit*>(info.source);
    if (source == nullptr || target.IsDead()) return;
    // The unit hit answers its attacker when it is free to.
    if (auto* const theirs = dynamic_cast<AttackAbility*>(UnitAttackAbility(target))) theirs->AttackRespondTo(*source);
}

}  // namespace

bool WeaponLaunchesMissile(const std::int32_t weaponType) {
    switch (weaponType) {
        case 2:
        case 3:
        case 5:
        case 6:
        case 7:
        case 8:
            return true;
        default:
            return false;
    }
}

void LaunchAttackMissile(Unit& source, Unit& target, const DamageInfo& hit, const Real speed) {
    auto* const missile = speed > kRealZero ? dynamic_cast<BasicMissile*>(CreateAgentOfClass(kBasicMissileCode)) : nullptr;
    if (missile == nullptr) {
        LandHit(target, hit);
        return;
    }
    SetToLiveAgent(missile->ownerHandle, &source);
    missile->wordA = hit.kind;
    missile->wordB = hit.extraWord;
    missile->realA.SetValue(hit.amount - hit.extraAmount);
    missile->realB.SetValue(hit.extraAmount);
    missile->wordC = hit.soundWord;
    missile->wordD = static_cast<std::uint32_t>(hit.attackType);
    missile->wordE = hit.flags;
    missile->targetRef.SetHandle(target.GetPositionRef()->Handle());
    missile->timer.Start(DistanceBetweenUnits(source, target) / speed, kMissileArrivalEvent, missile, false, false);
}

DamageInfo MissileHit(const MissileBase& missile) {
    DamageInfo info = InitDamageInfo(missile.realA.Value() + missile.realB.Value(), missile.wordA,
                                     ResolveHandle(missile.ownerHandle.Handle()), missile.wordE, missile.wordC);
    info.extraAmount = missile.realB.Value();
    info.extraWord = missile.wordB;
    info.attackType = static_cast<std::int32_t>(missile.wordD);
    return info;
}

void LandAttackMissile(MissileBase& missile) {
    auto* const homing = dynamic_cast<TargetMissile*>(&missile);
    Unit* const target =
        homing != nullptr ? dynamic_cast<Unit*>(MovingPointRef(homing->targetRef.Handle()).GetOwnerAgent()) : nullptr;
    const DamageInfo info = MissileHit(missile);
    // The missile leaves first, so that a death its hit causes finds it gone.
    RemoveAgent(&missile);
    if (target != nullptr && !target->IsDead()) LandHit(*target, info);
}

}  // namespace tessera
