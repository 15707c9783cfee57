/*
 * Fills launch records for missiles from a unit's present place and facing. SpellMissileRecord
 * builds on UnitMissileRecord and adds the model, which SpellMissileModel looks up in the
 * ability's profile.
 */
#include "sim/abilities/classes/debuffs/spell_missile_launch.h"

#include "objectdata/type_ui_records.h"
#include "sim/units/core/unit.h"

namespace tessera {

namespace {

// The ability's missile models in its profile (the list its interface string is read from).
constexpr int kMissileModelList = 4;

}  // namespace

const char* SpellMissileModel(const TypeCode ability) {
    const AbilityUIRecord* const record = GetAbilityUIRecord(ability);
    // The empty list is ruled out first because front() on it would be undefined.
    if (record == nullptr || record->textLists[kMissileModelList].empty()) return nullptr;
    return record->textLists[kMissileModelList].front();
}

// The model is not set here, so a direct caller has to name it.
MissileLaunchRecord UnitMissileRecord(Unit& source, const Real targetX, const Real targetY,
                                      const Real speed) {
    const Vector3 from = source.GetPositionRef()->GetPosition();
    MissileLaunchRecord record;
    record.x = from.x;
    record.y = from.y;
    record.z = from.z;
    record.facing = source.facing;
    record.ownerPlayer = source.OwnerPlayerIndex();
    record.source = &source;
    record.targetX = targetX;
    record.targetY = targetY;
    record.speed = speed;
    return record;
}

MissileLaunchRecord SpellMissileRecord(const TypeCode ability, Unit& caster, const Unit& target,
                                       const Real speed) {
    // The target's place is read once: the record gets a point and not the unit, so later steps of
    // the target do not change it.
    const Vector3 to = target.GetPositionRef()->GetPosition();
    MissileLaunchRecord record = UnitMissileRecord(caster, to.x, to.y, speed);
    record.model = SpellMissileModel(ability);
    return record;
}

}  // namespace tessera
