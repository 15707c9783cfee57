/*
 * Turns the text in a level's dataA cell into a type code.
 */
#include "sim/abilities/base/level_type_code.h"

#include "objectdata/ability_data_row.h"
#include "sim/abilities/base/ability_data_columns.h"

namespace tessera {

// PickLevelValue counts levels from 1, so index 0 is passed as 1 and reads the first dataA column.
TypeCode LevelDataATypeCode(const AbilityDataRow& row, const std::int32_t level) {
    return CodeFromString(row.GetString(PickLevelValue(
        level + 1, ability_columns::kDataA[0], ability_columns::kDataA[1], ability_columns::kDataA[2])));
}

}  // namespace tessera
