/*
 * Holds a unit of one type out of play by giving it a timed "BNsl". The accepted type is kept in
 * targetTypeCode, filled when the data loads and again on each level-up. CheckUnitTarget compares
 * the target with it, and SpellEffect then creates the buff or renews the one already there.
 */
#include "sim/abilities/classes/owner/ability_ansl_capture_spell.h"

#include "object/classes/class_binding.h"
#include "object/object_creation.h"
#include "objectdata/ability_data_row.h"
#include "sim/abilities/base/level_type_code.h"
#include "sim/abilities/classes/owner/buff_bnsl_capture_hold.h"
#include "sim/units/abilities/ability_list.h"
#include "sim/units/core/unit.h"

namespace tessera {

void AbilityANsl::AbilityLoadData(Unit& unit, const AbilityDataRow& row) {
    AbilityAAsm::AbilityLoadData(unit, row);
    ReadTargetType(row);
}

void AbilityANsl::AbilityLevelUp() {
    AbilityAAsm::AbilityLevelUp();
    const AbilityDataRow row(code);
    ReadTargetType(row);
}

void AbilityANsl::ReadTargetType(const AbilityDataRow& row) {
    targetTypeCode = LevelDataATypeCode(row, level);
}

std::int32_t AbilityANsl::CheckUnitTarget(Agent& target) {
    const Unit* const unit = AsUnit(&target);
    // A level that names no type leaves the code 0, and the spell then refuses every target.
    if (unit == nullptr || targetTypeCode == 0 || unit->typeRecord != targetTypeCode) return kStatusWrongType;
    return 0;
}

void AbilityANsl::SpellEffect() {
    Unit* const caster = OwnerUnitOfAbility();
    Unit* const target = AsUnit(CastTarget());
    if (target == nullptr) return;
    const Real time = LevelValue(5) + durationBonus.Value();
    // A renewal moves only the expiry. The capturer stays the caster who attached the hold, and
    // the hide counter is not raised a second time.
    if (auto* const held =
            dynamic_cast<BuffBNsl*>(FindAbility(*target, BuffBNsl::kTypeCode, false, false, true, true))) {
        held->BuffSetExpiry(time, false);
        return;
    }
    auto* const buff = dynamic_cast<BuffBNsl*>(CreateAgent(BuffBNsl::kTypeCode));
    if (buff == nullptr) return;
    buff->BNslAttach(*target, time, caster);
    AddAbilityAndNotify(*target, *buff);
}

TESSERA_BIND_CLASS(AbilityANsl, "ANsl")

}  // namespace tessera
