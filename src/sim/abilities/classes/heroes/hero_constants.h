#pragma once
// Where the hero ability reads its numbers: the game constants of what each attribute point is
// worth, the highest hero level, and the two columns of a skill's data row.

#include <cstdint>

#include "base/game_constants.h"
#include "base/real.h"
#include "sim/units/types/unit_names.h"

namespace tessera::hero_constants {

inline constexpr const char* kSection = unit_names::kHeroSection;
inline constexpr const char* kDamagePerPrimaryKey = "DamagePerPrimary";
inline constexpr const char* kLifePerPointKey = "LifePerPoint";
inline constexpr const char* kLifeRegenPerPointKey = "LifeRegenPerPoint";
inline constexpr const char* kArmorBaseKey = "ArmorBase";
inline constexpr const char* kArmorPerPointKey = "ArmorPerPoint";
inline constexpr const char* kMoveSpeedPerPointKey = "MoveSpeedPerPoint";
inline constexpr const char* kManaPerPointKey = "ManaPerPoint";
inline constexpr const char* kManaRegenPerPointKey = "ManaRegenPerPoint";

// A skill's highest level and the hero level its first level needs.
inline constexpr const char* kSkillMaxLevelColumn = "levels";
inline constexpr const char* kSkillRequiredLevelColumn = "requiredLevel";

inline Real Get(const char* key) {
    return GetGameConstReal(kSection, key);
}

inline std::int32_t MaxLevel() {
    return GetGameConstInt(unit_names::kHeroLimitsSection, unit_names::kHeroMaxLevelKey);
}

}  // namespace tessera::hero_constants
