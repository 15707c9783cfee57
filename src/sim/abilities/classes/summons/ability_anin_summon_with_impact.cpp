/*
 * Creates a unit at a point from a level's summon record and attaches the buff that later delivers
 * its impact. ANinSummon does the work and accepts a missing caster, while SpellEffect requires
 * one and only supplies its player, the target point and the record.
 */
#include "sim/abilities/classes/summons/ability_anin_summon_with_impact.h"

#include "object/classes/class_binding.h"
#include "object/object_creation.h"
#include "objectdata/ability_data_row.h"
#include "sim/abilities/classes/summons/buff_bnin_summon_impact.h"
#include "sim/abilities/classes/summons/summon_point_check.h"
#include "sim/abilities/classes/summons/summon_record.h"
#include "sim/units/core/unit.h"
#include "sim/units/core/unit_services.h"

namespace tessera {

Unit* ANinSummon(Unit* const caster, const std::int32_t player, const Real x, const Real y,
                 const SummonRecord& record) {
    // Without a caster the unit faces angle zero and is not announced below; its player is passed
    // separately, so it still has an owner.
    const Real facing = caster != nullptr ? caster->facing : kRealZero;
    UnitServices& units = GetUnitServices();
    auto* const unit = dynamic_cast<Unit*>(units.CreateUnit(player, record.unitType, x, y, facing, 0, 1, -1));
    if (unit == nullptr) return nullptr;
    // Kept while its buff is made: a failed attach must not leave a half-made summon behind.
    const platform::objects::RefPtr<Agent> held(unit);
    // The buff takes its values from the record before it joins the unit's abilities. If it cannot
    // be created, the unit is still returned, with neither impact nor limited life.
    if (auto* const buff = dynamic_cast<BuffBNin*>(CreateAgent(BuffBNin::kTypeCode))) {
        buff->BNinAttach(*unit, record, caster);
        units.AddAbilityAndNotify(*unit, *buff);
    }
    if (caster != nullptr) units.PostUsudEvent(*caster, *unit);
    return unit;
}

std::int32_t AbilityANin::CheckPointOrderForm(const std::uint32_t orderId, const Real x, const Real y) {
    return CheckSummonPoint(*this, orderId, x, y, kStatusUnpathable);
}

void AbilityANin::SpellEffect() {
    Unit* const caster = OwnerUnitOfAbility();
    if (caster == nullptr) return;
    const AbilityDataRow row(code);
    ANinSummon(caster, caster->OwnerPlayerIndex(), targetX.Value(), targetY.Value(),
               ReadSummonRecord(row, level));
}

void AbilityANin::OnDisabled() {
    AbilityAAsm::OnDisabled();
    heldRef = nullptr;
}

TESSERA_BIND_CLASS(AbilityANin, "ANin")
TESSERA_BIND_CLASS(AbilityAUin, "AUin")

}  // namespace tessera
