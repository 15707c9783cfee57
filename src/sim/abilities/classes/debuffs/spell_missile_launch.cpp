#include "sim/abilities/classes/debuffs/spell_missile_launch.h"

#include "objectdata/type_ui_records.h"
#include "sim/units/core/unit.h"

namespace tessera {

namespace {

// The ability's missile models in its profile.
constexpr int kMissileModelList = 3;

}  // namespace

const char* SpellMissileModel(const TypeCode ability) {
    const AbilityUIRecord* const record = GetAbilityUIRecord(ability);
    if (record == nullptr || record->textLists[kMissileModelList].empty()) return nullptr;
    return record->textLists[kMissileModelList].front();
}

MissileLaunchRecord SpellMissileRecord(const TypeCode ability, Unit& caster, const Unit& target,
                                       const Real speed) {
    const Vector3 from = caster.GetPositionRef()->GetPosition();
    const Vector3 to = target.GetPositionRef()->GetPosition();
    MissileLaunchRecord record;
    record.x = from.x;
    record.y = from.y;
    record.z = from.z;
    record.facing = caster.facing;
    record.ownerPlayer = caster.OwnerPlayerIndex();
    record.model = SpellMissileModel(ability);
    record.source = &caster;
    record.targetX = to.x;
    record.targetY = to.y;
    record.speed = speed;
    return record;
}

}  // namespace tessera
