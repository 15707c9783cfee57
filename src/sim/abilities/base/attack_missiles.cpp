#include "sim/abilities/base/attack_missiles.h"

#include <cmath>

#include "object/handle_table.h"
#include "object/moving_point_ref.h"
#include "object/object_creation.h"
#include "object/typed_ref.h"
#include "objectdata/type_ui_records.h"
#include "sim/abilities/base/attack_ability.h"
#include "sim/abilities/base/damage_info_helpers.h"
#include "sim/abilities/base/missile_flight.h"
#include "sim/abilities/base/projectiles.h"
#include "sim/units/combat/damage_info.h"
#include "sim/units/core/unit.h"
#include "sim/units/core/unit_ground_placement.h"
#include "sim/units/core/unit_services.h"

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

MissileLaunchRecord AttackLaunchRecord(Unit& source, Unit& target, const DamageInfo& hit, const Real speed) {
    MissileLaunchRecord record;
    const Vector3 from = source.GetPositionRef()->GetPosition();
    const Vector3 to = target.GetPositionRef()->GetPosition();
    record.x = from.x;
    record.y = from.y;
    record.z = from.z;
    record.launchHeight = kMissileLaunchHeight;
    record.ownerPlayer = source.OwnerPlayerIndex();
    record.source = &source;
    record.damageKind = hit.kind;
    record.bonusKind = hit.extraWord;
    record.damage = hit.amount - hit.extraAmount;
    record.bonusDamage = hit.extraAmount;
    record.thirdLaunchValue = hit.soundWord;
    record.attackType = hit.attackType;
    record.hitEffect = 1;
    record.damageFlags = hit.flags;
    record.target = &target;
    record.targetX = to.x;
    record.targetY = to.y;
    record.targetZ = to.z;
    record.roll = 1;
    record.speed = speed;
    return record;
}

void MissileInit(MissileBase& missile, const MissileLaunchRecord& record) {
    SetToLiveAgent(missile.ownerHandle, record.source);
    missile.wordA = record.damageKind;
    missile.wordB = record.bonusKind;
    missile.realA.SetValue(record.damage);
    missile.realB.SetValue(record.bonusDamage);
    missile.realC.SetValue(record.firstLaunchValue);
    missile.wordC = record.thirdLaunchValue;
    missile.wordD = static_cast<std::uint32_t>(record.attackType);
    missile.wordE = record.damageFlags;
    missile.SetModelByPath(record.model, record.ownerPlayer);
}

void MissileLaunch(TargetMissile& missile, const MissileLaunchRecord& record) {
    auto* const target = dynamic_cast<Unit*>(record.target);
    // A shot from lower ground may miss: the missile still flies to where the target stood, but
    // without it, and hits nothing.
    const bool missed = target != nullptr && record.roll != 0 && record.source != nullptr &&
                        IsHighGroundMiss(*record.source, *target, true);
    if (target != nullptr && !missed) missile.targetRef.SetHandle(target->GetPositionRef()->Handle());
    // What the model's flight is drawn from: the source's view point at the launch height, and the
    // target's impact point for a missile that lost its target.
    const auto* const source = dynamic_cast<const Unit*>(record.source);
    const Real ground = source != nullptr ? GetUnitViewPosition(*source).point.z : record.z;
    missile.launchPoint = Vector3{record.x, record.y, ground + record.launchHeight};
    missile.aimPoint = Vector3{record.targetX, record.targetY, record.targetZ + kMissileImpactHeight};
    if (target != nullptr) missile.aimPoint.z = GetUnitViewPosition(*target).point.z + kMissileImpactHeight;
    const Real dx = record.targetX - record.x;
    const Real dy = record.targetY - record.y;
    missile.timer.Start(std::sqrt(dx * dx + dy * dy) / record.speed, kMissileArrivalEvent, &missile, false, false);
    if (ModelInstance* const model = missile.GetModel()) model->SetPosition(missile.launchPoint);
    MissileModelViewPort::Get().ShowFlight(missile);
}

std::string WeaponMissileArt(const Unit& source, const std::int32_t weapon) {
    const TypeUIRecord* const ui = GetTypeUIRecord(static_cast<TypeCode>(source.typeRecord));
    if (ui == nullptr || ui->text4.empty()) return {};
    const std::string& art = ui->text4;
    const std::size_t comma = art.find(',');
    if (comma == std::string::npos) return art;
    if (weapon != 1) return art.substr(0, comma);
    const std::size_t end = art.find(',', comma + 1);
    return art.substr(comma + 1, end == std::string::npos ? std::string::npos : end - comma - 1);
}

void LaunchAttackMissile(Unit& source, Unit& target, const DamageInfo& hit, const Real speed,
                         const std::int32_t weapon) {
    auto* const missile = speed > kRealZero ? dynamic_cast<BasicMissile*>(CreateAgentOfClass(kBasicMissileCode)) : nullptr;
    if (missile == nullptr) {
        LandHit(target, hit);
        return;
    }
    const std::string art = WeaponMissileArt(source, weapon);
    MissileLaunchRecord record = AttackLaunchRecord(source, target, hit, speed);
    record.model = art.c_str();
    MissileInit(*missile, record);
    MissileLaunch(*missile, record);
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
