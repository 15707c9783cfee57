#include "sim/abilities/classes/debuffs/ability_ahtb_stun_bolt.h"

#include "object/classes/class_binding.h"
#include "object/handle_table.h"
#include "object/moving_point_ref.h"
#include "object/object_creation.h"
#include "objectdata/type_ui_records.h"
#include "sim/abilities/base/missile_launch_record.h"
#include "sim/abilities/base/missile_operations.h"
#include "sim/abilities/classes/buffs/buff_bpse_compel_toward_source.h"
#include "sim/units/combat/area_damage.h"
#include "sim/units/core/unit.h"
#include "sim/units/core/unit_queries.h"
#include "sim/units/lifecycle/unit_init_data.h"

namespace tessera {

namespace {

// The level values the bolt reads.
constexpr std::int32_t kDamageValue = 1;
constexpr std::int32_t kHoldValue = 5;
constexpr std::int32_t kHeroHoldValue = 6;
// The ability's missile models in its profile.
constexpr int kMissileModelList = 3;

const char* BoltModel(const TypeCode code) {
    const AbilityUIRecord* const record = GetAbilityUIRecord(code);
    if (record == nullptr || record->textLists[kMissileModelList].empty()) return nullptr;
    return record->textLists[kMissileModelList].front();
}

}  // namespace

void MissileMHtb::MissileArrive() {
    Widget* const aimed = dynamic_cast<Widget*>(MovingPointRef(targetRef.Handle()).GetOwnerAgent());
    const ObjectHandle targetHandle = aimed != nullptr ? aimed->Handle() : ObjectHandle{};
    const Real hold = thirdValue.Value();
    const ObjectHandle sourceHandle = ownerHandle.Handle();
    BasicMissile::MissileArrive();
    // The hit may have ended either unit.
    Unit* const source = AsUnit(ResolveHandle(sourceHandle));
    Unit* const target = AsUnit(ResolveHandle(targetHandle));
    if (source == nullptr || target == nullptr || source->IsDead() || target->IsDead()) return;
    if (IsUnitStructure(*target) || IsUnitImmuneToEffects(*target) || !(hold > kRealZero)) return;
    BuffBPSE::HoldOrRenew(*target, hold, *source);
}

void AbilityAHtb::SpellEffect() {
    if (Unit* const target = AsUnit(CastTarget())) ThrowBolt(*target);
}

void AbilityAHtb::ThrowBolt(Unit& target) {
    Unit* const caster = OwnerUnitOfAbility();
    if (caster == nullptr) return;
    auto* const bolt = dynamic_cast<MissileMHtb*>(CreateAgent(MissileMHtb::kTypeCode));
    if (bolt == nullptr) return;
    const Vector3 from = caster->GetPositionRef()->GetPosition();
    const Vector3 to = target.GetPositionRef()->GetPosition();
    MissileLaunchRecord record;
    record.x = from.x;
    record.y = from.y;
    record.z = from.z;
    record.facing = caster->facing;
    record.ownerPlayer = caster->OwnerPlayerIndex();
    record.model = BoltModel(code);
    record.source = caster;
    record.damageKind = GetDamageKind();
    record.damage = LevelValue(kDamageValue);
    record.firstLaunchValue = IsHeroTypeCode(static_cast<TypeCode>(target.typeRecord))
                                  ? LevelValue(kHeroHoldValue)
                                  : LevelValue(kHoldValue) + durationBonus.Value();
    record.targetX = to.x;
    record.targetY = to.y;
    record.speed = kBoltSpeed;
    MissileHomingInit(*bolt, record, &target);
}

TESSERA_BIND_CLASS(MissileMHtb, "MHtb")
TESSERA_BIND_CLASS(AbilityAHtb, "AHtb")
TESSERA_BIND_CLASS(AbilityANfb, "ANfb")

}  // namespace tessera
