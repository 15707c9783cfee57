#pragma once
// The columns of the ability data table that an ability's data load reads: three per per-level
// member (levels 1, 2 and 3), the target words, the requirement switch and the row's own code.
// A column the table lacks reads 0 (or no text), so a row may leave out what its ability does
// not use.

#include "objectdata/object_data_names.h"

namespace tessera::ability_columns {

using LevelColumns = const char* const[3];

inline constexpr LevelColumns kCastTime = {"castTime1", "castTime2", "castTime3"};
inline constexpr LevelColumns kDataA = {"dataA1", "dataA2", "dataA3"};
inline constexpr LevelColumns kDataB = {"dataB1", "dataB2", "dataB3"};
inline constexpr LevelColumns kDataC = {"dataC1", "dataC2", "dataC3"};
inline constexpr LevelColumns kDataD = {"dataD1", "dataD2", "dataD3"};
inline constexpr LevelColumns kDuration = {"duration1", "duration2", "duration3"};
inline constexpr LevelColumns kHeroDuration = {"heroDuration1", "heroDuration2", "heroDuration3"};
inline constexpr LevelColumns kCooldown = {"cooldown1", "cooldown2", "cooldown3"};
// Level 1 shares the columns that the ability table's own readers know.
inline constexpr LevelColumns kCost = {object_data_names::kAbilityColumns[8], "manaCost2", "manaCost3"};
inline constexpr LevelColumns kArea = {object_data_names::kAbilityColumns[9], "effectArea2", "effectArea3"};
inline constexpr LevelColumns kCastRange = {"castRange1", "castRange2", "castRange3"};

// The target classes, as the words ParseFlagWords reads.
inline constexpr const char* kTargets = "targets";
// 0: the player's requirements do not apply to the ability.
inline constexpr const char* kRequirementSwitch = object_data_names::kAbilityColumns[5];
// The row's own code, and the class that carries it out.
inline constexpr const char* kCode = object_data_names::kAbilityKeyColumn;
inline constexpr const char* kImplementation = object_data_names::kAbilityColumns[0];

}  // namespace tessera::ability_columns
