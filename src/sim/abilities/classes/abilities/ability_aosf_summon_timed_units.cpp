/*
 * Replaces a caster's earlier timed summons with a new group. The type codes are kept per level
 * when the data row loads. A cast first kills what this same ability summoned before, then makes
 * the level's count of units at the caster and gives each a buff that carries its lifetime and its
 * link to this ability. Through that link the next cast finds them again.
 */
#include "sim/abilities/classes/abilities/ability_aosf_summon_timed_units.h"

#include "object/classes/class_binding.h"
#include "object/handle_table.h"
#include "object/object_creation.h"
#include "object/type_registry.h"
#include "objectdata/ability_data_row.h"
#include "sim/abilities/base/ability_data_columns.h"
#include "sim/abilities/base/ability_services.h"
#include "sim/abilities/classes/buffs/buff_bosf_summon_timed_life.h"
#include "sim/units/core/unit.h"
#include "sim/units/core/unit_services.h"
#include "sim/units/placement/terrain_levels.h"

namespace tessera {
namespace {

// Made as a summon of the caster's player, with the creation argument the summons pass.
constexpr std::uint32_t kSummonCreation = 2;
constexpr std::int32_t kSummonArgument = 1;

}  // namespace

void AbilityAOsf::AbilityLoadData(Unit& unit, const AbilityDataRow& row) {
    AbilityAAsp::AbilityLoadData(unit, row);
    for (std::int32_t n = 0; n < kLevels; ++n) {
        const char* const text = row.GetString(ability_columns::kDataA[static_cast<std::size_t>(n)]);
        // A level without text gets 0, which SpellEffect takes as nothing to summon.
        summonedTypes[n] = text != nullptr ? CodeFromString(text) : 0;
    }
}

TypeCode AbilityAOsf::SummonedType() const {
    // Levels count from 0: with kLevels at 3, levels 0 to 2 have an entry, while -1 or 3 gives 0.
    return level >= 0 && level < kLevels ? summonedTypes[level] : 0;
}

void AbilityAOsf::EndEarlierSummons() {
    for (BuffBOsf* const buff : CollectAgentsOfType<BuffBOsf>(BuffBOsf::kTypeCode, true)) {
        // The collection is not limited to one caster, so buffs whose handle resolves to another
        // ability are passed over.
        if (ResolveHandle(buff->spiritHandle.Handle()) != this) continue;
        if (Unit* const unit = buff->OwnerUnitOfAbility()) unit->SetLife(Real(0));
    }
}

void AbilityAOsf::SpellEffect() {
    Unit* const caster = OwnerUnitOfAbility();
    if (caster == nullptr) return;
    // Must come before the new units exist, or they would die too. It also comes before the type
    // check, so a level without a type still ends the earlier units.
    EndEarlierSummons();
    // The fraction is cut off: 2.9 makes 2 units, and a value below 1 makes none.
    const auto count = static_cast<std::int32_t>(LevelValue(kCountSlot));
    const TypeCode type = SummonedType();
    if (type == 0) return;
    const Real life = LevelValue(kLifeSlot) + durationBonus.Value();
    UnitServices& units = GetUnitServices();
    const Vector3 at = caster->GetPositionRef()->GetPosition();
    const std::int32_t ground = GetTerrainLevelAtPoint(at.x, at.y);
    for (std::int32_t made = 0; made < count; ++made) {
        // Made where the caster stands, the unit steps aside to the nearest free place.
        auto* const unit =
            dynamic_cast<Unit*>(units.CreateUnit(caster->OwnerPlayerIndex(), type, at.x, at.y, caster->facing,
                                                 kSummonCreation, kSummonArgument, ground));
        // One failed creation ends the loop; the units already made stay, with their buffs.
        if (unit == nullptr) return;
        if (auto* const buff = dynamic_cast<BuffBOsf*>(CreateAgent(BuffBOsf::kTypeCode))) {
            buff->SummonApply(*unit, life, this);
            units.AddAbilityAndNotify(*unit, *buff);
        }
        GetAbilityServices().AttachSecondEffectToUnit(*this, *unit);
    }
}

TESSERA_BIND_CLASS(AbilityAOsf, "AOsf")

}  // namespace tessera
