/*
 * Replaces the owner's attack missile with an "Mspa" that damages its target and marks it with
 * "Bspa" for a time. When the mark is removed, or when the missile cannot place one,
 * SendSpawnSuccessor launches another "Mspa" back to the source. The stored duration tells the two
 * flights apart: the outgoing missile carries the level's duration, the returning one zero. A
 * missile without a duration neither strikes nor sends a successor, which ends the chain.
 */
#include "sim/abilities/classes/attack_modifiers/ability_aspa_spawning_missile.h"

#include <array>
#include <string>

#include "base/real_math.h"
#include "object/classes/class_binding.h"
#include "object/handle_table.h"
#include "object/object_creation.h"
#include "platform/objects/ref_object.h"
#include "sim/abilities/base/attack_ability.h"
#include "sim/abilities/base/attack_missiles.h"
#include "sim/abilities/base/missile_operations.h"
#include "sim/abilities/base/missile_services.h"
#include "sim/abilities/base/path_missiles.h"
#include "sim/units/abilities/ability_list.h"
#include "sim/units/combat/damage_info.h"
#include "sim/units/combat/damage_rules.h"
#include "sim/units/core/unit.h"
#include "sim/units/core/unit_services.h"

namespace tessera {
namespace {

// The ground under a missile's start, as the travelling spells ask for it.
constexpr std::int32_t kGroundSelector = -2;
constexpr Real kDurationTolerance = 0.001f;

MissileMspa* NewSpawnMissile() {
    return dynamic_cast<MissileMspa*>(CreateAgent(MissileMspa::kTypeCode));
}

AttackAbility* AttackOf(Unit& unit) {
    return dynamic_cast<AttackAbility*>(UnitAttackAbility(unit));
}

// Any value other than 1 counts as weapon 0, so the index is always one of the two.
std::int32_t CurrentWeapon(const AttackAbility& attack) {
    return attack.currentWeapon == 1 ? 1 : 0;
}

}  // namespace

bool AbilityAspa::TakeOverLaunch(const std::int32_t /*launch*/, Agent* target, void* data) {
    auto* const widget = dynamic_cast<Widget*>(target);
    Unit* const owner = OwnerUnitOfAbility();
    AttackAbility* const attack = owner != nullptr ? AttackOf(*owner) : nullptr;
    // A launch without a widget as target is declined here, before data is read as the DamageInfo
    // that comes with a launch at a target.
    if (widget == nullptr || data == nullptr || attack == nullptr) return false;
    MissileMspa* const missile = NewSpawnMissile();
    if (missile == nullptr) return false;
    const AttackShot shot = attack->ShotOf(*owner, CurrentWeapon(*attack));
    const std::string art = WeaponMissileArt(*owner, shot.weapon);
    MissileLaunchRecord record =
        AttackLaunchRecord(*owner, widget, *static_cast<const DamageInfo*>(data), shot.speed);
    // The record only points at the characters of art, so the string must live until MspaLaunch
    // returns.
    record.model = art.c_str();
    missile->MspaLaunch(record, LevelValue(kDurationSlot));
    return true;
}

void MissileMspa::MspaLaunch(const MissileLaunchRecord& record, const Real duration) {
    buffDuration.SetValue(duration);
    SetToLiveAgent(keptUnit, record.target);
    aimX.SetValue(record.targetX);
    aimY.SetValue(record.targetY);
    // The path has a single point, the target's place as the record gives it.
    const std::array<Vector3, 1> path = {Vector3{record.targetX, record.targetY, record.targetZ}};
    PathMissileInit(*this, record, path);
    lifeTimer.Start(kLifeTime, kLifeOverEvent, this, false, false);
}

bool MissileMspa::CarriesDuration() const {
    const Real duration = buffDuration.Value();
    // A duration under the tolerance counts as none: 0.0005 makes a missile that does nothing on
    // arrival, 0.5 one that strikes.
    return duration > kRealZero && !(duration < kDurationTolerance);
}

Vector3 MissileMspa::CurrentPoint() const {
    return PathMissilePoint(*this);
}

void MissileMspa::DeliverEvent(platform::objects::Event& event) {
    switch (event.code) {
        case kLifeOverEvent: {
            // Held while it sends its successor and leaves.
            const platform::objects::RefPtr<Agent> held(this);
            // A missile whose time runs out in flight skips its impact but still sends the return
            // flight. A returning missile carries no duration and just leaves.
            if (CarriesDuration())
                SendSpawnSuccessor(AsUnit(ResolveHandle(ownerHandle.Handle())), CurrentPoint());
            PathMissileOnEvent(*this, kMissileRemoveNowEvent);
            return;
        }
        case kMissileRemoveNowEvent:
        case kMissileRemovalEvent:
            // A missile that is being removed must not have its timer fire later and send a
            // successor; the base class then handles the event as usual.
            lifeTimer.Cancel();
            break;
        default:
            break;
    }
    BasicPointMissile::DeliverEvent(event);
}

void MissileMspa::MissileArrive() {
    // Stopped first, so that the timer cannot send a second successor while the missile waits for
    // its removal.
    lifeTimer.Cancel();
    if (CarriesDuration()) Impact(damage.Value() + bonusDamage.Value());
    MissileScheduleRemoval(*this);
}

void MissileMspa::Impact(const Real amount) {
    // Source and target are looked up by handle at impact, since either may have gone during the
    // flight; both can be null from here on.
    Unit* const source = AsUnit(ResolveHandle(ownerHandle.Handle()));
    Unit* const target = AsUnit(ResolveHandle(keptUnit.Handle()));
    if (target != nullptr && !target->IsDead()) {
        // A source gone or locked still touches the unit, for nothing.
        const bool empty = source == nullptr || (source->unitFlags & kOwnerFlagLocked) != 0;
        DamageInfo hit = empty ? InitDamageInfo(kRealZero, 0, source, kEmptyImpactFlags, 0)
                               : InitDamageInfo(amount, kImpactKind, source, kImpactFlags, 0);
        if (!empty) hit.attackType = kImpactAttackType;
        ApplyDamageToUnit(*target, hit);
        // A unit carries one mark at a time. If it already has one it still takes the damage, and
        // the successor leaves at once from the code below.
        if (FindAbility(*target, BuffBspa::kTypeCode) == nullptr) {
            if (auto* const mark = dynamic_cast<BuffBspa*>(CreateAgent(BuffBspa::kTypeCode))) {
                mark->SpawnApply(*target, buffDuration.Value(), source);
                GetUnitServices().AddAbilityAndNotify(*target, *mark);
                // The mark now owes the return flight and sends it from OnBuffRemove; going on
                // would send two.
                return;
            }
        }
    }
    // Reached when the target is gone or dead, already carries the mark, or no mark could be
    // created.
    SendSpawnSuccessor(source, CurrentPoint());
}

void BuffBspa::SpawnApply(Unit& unit, const Real duration, Unit* const sourceUnit) {
    BuffAttach(unit, duration, true);
    SetToLiveAgent(source, sourceUnit);
}

void BuffBspa::OnBuffRemove() {
    Unit* const unit = OwnerUnitOfAbility();
    if (unit == nullptr) return;
    // The return starts where the unit stands at the removal, not where it was hit. A source that
    // has gone resolves to null, and no missile is sent.
    SendSpawnSuccessor(AsUnit(ResolveHandle(source.Handle())), unit->GetPositionRef()->GetPosition());
}

MissileMspa* SendSpawnSuccessor(Unit* const source, const Vector3 from) {
    if (source == nullptr || source->RefusesOrders() != 0) return nullptr;
    AttackAbility* const attack = AttackOf(*source);
    if (attack == nullptr) return nullptr;
    const Vector3 at = source->GetPositionRef()->GetPosition();
    const Real dx = from.x - at.x;
    const Real dy = from.y - at.y;
    // The return may start at up to twice the attack's range from the source. Squares are
    // compared: with a range of 600 the limit is 1440000, so an offset of 900 and 800, which gives
    // 1450000, is refused.
    const Real reach = 2 * attack->AttackMaxRange(-1);
    if (dx * dx + dy * dy > reach * reach) return nullptr;
    MissileMspa* const missile = NewSpawnMissile();
    if (missile == nullptr) return nullptr;
    const AttackShot shot = attack->ShotOf(*source, CurrentWeapon(*attack));
    const std::string art = WeaponMissileArt(*source, shot.weapon);
    DamageInfo nothing;
    nothing.source = source;
    // The source is both launcher and target here, and the hit is an empty one that only names it.
    MissileLaunchRecord record = AttackLaunchRecord(*source, source, nothing, shot.speed);
    record.model = art.c_str();
    record.roll = 0;
    // The launch record is built for the source, so its start is moved to the given point, with
    // the height taken from the ground there.
    record.x = from.x;
    record.y = from.y;
    record.z = GetMissileServices().MissileGroundHeight(kGroundSelector, from.x, from.y);
    // The zero duration keeps the returning missile from striking its own source and from sending
    // yet another one.
    missile->MspaLaunch(record, kRealZero);
    return missile;
}

TESSERA_BIND_CLASS(AbilityAspa, "Aspa")
TESSERA_BIND_CLASS(MissileMspa, "Mspa")
TESSERA_BIND_CLASS(BuffBspa, "Bspa")

}  // namespace tessera
