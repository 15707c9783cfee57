#pragma once
// The fixed names the combat rules read from the game constants: the armor factor and the cells
// of the attack-type by armor-type table that the data gives. data/README.md lists the same
// names for the authors of the data files; the two must change together.

namespace tessera::combat_names {

inline constexpr const char* kCombatSection = "Combat";
// Positive armor a takes the share a * factor / (1 + a * factor) off an armored hit.
inline constexpr const char* kArmorDamageFactorKey = "ArmorDamageFactor";

// A cell of the damage type table (attack type row, armor type column) read from a constant.
struct DamageFactorCell {
    const char* key;
    int row;
    int column;
};
inline constexpr DamageFactorCell kDamageFactorCells[18] = {
    {"DamageFactor1x6", 1, 6},     {"DamageFactor2x1", 2, 1},     {"DamageFactor2x4", 2, 4},
    {"DamageFactor2x4", 5, 4},     {"DamageFactor3x1", 3, 1},     {"DamageFactor3x3", 3, 3},
    {"DamageFactor3x4", 3, 4},     {"DamageFactor3x6", 3, 6},     {"DamageFactor4x1", 4, 1},
    {"DamageFactor4x4", 4, 4},     {"DamageFactor4x6", 4, 6},     {"DamageFactor5x1", 5, 1},
    {"DamageFactor5x6", 5, 6},     {"DamageFactorColumn7", 1, 7}, {"DamageFactorColumn7", 2, 7},
    {"DamageFactorColumn7", 3, 7}, {"DamageFactorColumn7", 4, 7}, {"DamageFactorColumn7", 5, 7},
};

// Seconds a corpse waits in decay stage 1, and in stage 2 as a structure or as another unit.
inline constexpr const char* kDecayTime1Key = "DecayTime1";
inline constexpr const char* kDecayTime2StructureKey = "DecayTime2Structure";
inline constexpr const char* kDecayTime2Key = "DecayTime2";
// The radius around a dead unit within which the killer's heroes share the kill's experience.
inline constexpr const char* kHeroExperienceRangeKey = "HeroExperienceRange";
// Seconds a dissolving unit takes to vanish.
inline constexpr const char* kDissolveTimeKey = "DissolveTime";
// How a kill's bounty text is shown: two sizes, a drift vector, a lifetime, a colour (four
// integers) and a fade time.
inline constexpr const char* kBountyTextParamAKey = "BountyTextSize";
inline constexpr const char* kBountyTextVectorKey = "BountyTextVelocity";
inline constexpr const char* kBountyTextParamCKey = "BountyTextLifetime";
inline constexpr const char* kBountyTextColorKey = "BountyTextColor";
inline constexpr const char* kBountyTextParamEKey = "BountyTextFadeStart";
// The INI registry's key whose value names the model of a kill's bounty effect.
inline constexpr const char* kBountyEffectModelKey = "BountyEffectModel";

}  // namespace tessera::combat_names
