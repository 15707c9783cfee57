/*
 * Fills a plain record from one level of an ability's data row, choosing each column name by level
 * and reading the cell under it.
 */
#include "sim/abilities/classes/summons/summon_record.h"

#include "objectdata/ability_data_row.h"
#include "sim/abilities/base/ability_data_columns.h"
#include "sim/units/types/flag_words.h"

namespace tessera {

namespace {

// The level goes in counted from 1: index 0 is asked for as 1, index 2 as 3.
const char* LevelColumn(const ability_columns::LevelColumns& columns, const std::int32_t level) {
    return PickLevelValue(level + 1, columns[0], columns[1], columns[2]);
}

}  // namespace

SummonRecord ReadSummonRecord(const AbilityDataRow& row, const std::int32_t level) {
    namespace columns = ability_columns;
    SummonRecord record;
    // The target words come from one column whatever the level; the cells read below depend on it.
    record.targetFlags = ParseFlagWords(row.GetString(columns::kTargets));
    record.impactRadius = row.GetReal(LevelColumn(columns::kArea, level));
    record.impactDamage = row.GetReal(LevelColumn(columns::kDataA, level));
    record.lifeTime = row.GetReal(LevelColumn(columns::kDataB, level));
    record.impactDelay = row.GetReal(LevelColumn(columns::kDataC, level));
    record.unitType = CodeFromString(row.GetString(LevelColumn(columns::kDataD, level)));
    record.stunTime = row.GetReal(LevelColumn(columns::kDuration, level));
    record.heroStunTime = row.GetReal(LevelColumn(columns::kHeroDuration, level));
    return record;
}

}  // namespace tessera
