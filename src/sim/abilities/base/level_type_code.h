#pragma once
// Abilities whose level names a type: the level's dataA text, up to its first four characters,
// as a type code.

#include <cstdint>

#include "base/type_code.h"

namespace tessera {

class AbilityDataRow;

// 0 for an empty cell. level is the ability's level index (0 for the first level).
TypeCode LevelDataATypeCode(const AbilityDataRow& row, std::int32_t level);

}  // namespace tessera
