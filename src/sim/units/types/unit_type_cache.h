#pragma once
// The unit type cache: every value of a unit type that the simulation reads, in its final form,
// built once per type from the five unit tables of the unit data field index (the loaded map's
// changes first, a custom type reading its base type's rows) and answered from one record per
// code after that. A code that is no unit type (no base row) has no record and every accessor
// answers its fallback; nothing is cached for it, so a later question looks again.
//
// Records never follow a change of the data: ReleaseUnitTypeData (unit_type_services.h) empties
// the cache together with the field index, so the next map starts from its own data.
//
// The fields are listed once below (TESSERA_UNIT_TYPE_FIELDS, TESSERA_UNIT_TYPE_WEAPON_FIELDS);
// each has an accessor GetUnitType<Name> (weapon fields take the weapon index 0 or 1, any other
// index naming weapon 1).

#include <array>
#include <cstdint>
#include <vector>

#include "base/hash_table.h"
#include "base/real.h"
#include "base/type_code.h"

namespace tessera {

// X(Name, member, type, fallback when the code is no unit type).
#define TESSERA_UNIT_TYPE_FIELDS(X)                              \
    X(BuildTime, buildTime, std::int32_t, 0)                     \
    X(GoldCost, goldCost, std::int32_t, 0)                       \
    X(LumberCost, lumberCost, std::int32_t, 0)                   \
    X(SecondaryGoldCost, secondaryGoldCost, std::int32_t, 0)     \
    X(SecondaryLumberCost, secondaryLumberCost, std::int32_t, 0) \
    X(BountyDiceCount, bountyDiceCount, std::int32_t, 0)         \
    X(BountyDiceSides, bountyDiceSides, std::int32_t, 0)         \
    X(BountyBase, bountyBase, std::int32_t, 0)                   \
    X(StockInt, stockInt, std::int32_t, 0)                       \
    X(StockRegen, stockRegen, Real, 0.0f)                        \
    X(StockInitial, stockInitial, Real, 0.0f)                    \
    X(GrantsACspAbility, grantsACspAbility, std::int32_t, 0)     \
    X(Stat5Value, stat5Amount, std::int32_t, 0)                  \
    X(Stat4Value, stat4Amount, std::int32_t, 0)                  \
    X(PresentedCode, presentedCode, TypeCode, 0)                 \
    X(Level, level, std::int32_t, 0)                             \
    X(SpellTimingA, spellTimingA, Real, 0.0f)                    \
    X(SpellTimingB, spellTimingB, Real, 0.0f)                    \
    X(CorpseTime, corpseTime, Real, 0.0f)                        \
    X(LifeRegenKind, lifeRegenKind, std::int32_t, 0)             \
    X(LifeRegen, lifeRegen, Real, 0.0f)                          \
    X(BaseLife, baseLife, Real, 0.0f)                            \
    X(InitialMana, initialMana, Real, 0.0f)                      \
    X(MaxMana, maxMana, Real, 0.0f)                              \
    X(ManaRegen, manaRegen, Real, 0.0f)                          \
    X(Armor, armor, Real, 0.0f)                                  \
    X(ArmorUpgradeBonus, armorUpgradeBonus, Real, 0.0f)          \
    X(ArmorType, armorType, std::int32_t, 0)                     \
    X(HeroBase1, heroBase[0], std::int32_t, 0)                   \
    X(HeroBase2, heroBase[1], std::int32_t, 0)                   \
    X(HeroBase3, heroBase[2], std::int32_t, 0)                   \
    X(PrimaryAttribute, primaryAttribute, std::int32_t, 0)       \
    X(HeroGain1, heroGain[0], Real, 0.0f)                        \
    X(HeroGain2, heroGain[1], Real, 0.0f)                        \
    X(HeroGain3, heroGain[2], Real, 0.0f)                        \
    X(SightRadius, sightRadius, Real, 0.0f)                      \
    X(SightRadiusAlt, sightRadiusAlt, Real, 0.0f)                \
    X(AcquisitionRange, acquisitionRange, Real, 0.0f)            \
    X(WeaponSharedValue, weaponSharedValue, Real, 0.0f)          \
    X(MinimumRange, minimumRange, Real, 0.0f)                    \
    X(CollisionSize, collisionSize, Real, 0.0f)                  \
    X(LightSampleRadius, lightSampleRadius, float, 0.0f)         \
    X(MaxRoll, maxRoll, float, 0.0f)                             \
    X(InterfaceFlag, interfaceFlag, std::int32_t, 0)             \
    X(MoveType, moveType, std::int32_t, 0)                       \
    X(MoveBlockFlags, moveBlockFlags, std::int32_t, 0)           \
    X(MovePlaceFlags, movePlaceFlags, std::int32_t, 0)           \
    X(Flags, typeFlags, std::int32_t, 0)                         \
    X(BaseKind, baseKind, std::int32_t, 0)                       \
    X(CollisionScale, collisionScale, Real, 0.0f)                \
    X(Race, race, std::int32_t, 0)                               \
    X(ScoreValue, scoreValue, Real, 0.0f)                        \
    X(Priority, priority, std::int32_t, 0)                       \
    X(MoveSpeed, moveSpeed, Real, 0.0f)                          \
    X(TurnRate, turnRate, Real, 0.5f)                            \
    X(BaseAngle, baseAngle, Real, 0.5f)                          \
    X(FlyHeight, flyHeight, Real, 0.0f)                          \
    X(MinFlyHeight, minFlyHeight, Real, 0.0f)                    \
    X(UpgradeEffectBits, upgradeEffectBits, std::int32_t, 0)     \
    X(UpgradeOfKind1, upgradeOfKind[0], TypeCode, 0)             \
    X(UpgradeOfKind2, upgradeOfKind[1], TypeCode, 0)             \
    X(UpgradeOfKind3, upgradeOfKind[2], TypeCode, 0)             \
    X(UpgradeOfKind4, upgradeOfKind[3], TypeCode, 0)             \
    X(UpgradeOfKind5, upgradeOfKind[4], TypeCode, 0)             \
    X(HasReturnAbility, hasReturnAbility, std::int32_t, 0)       \
    X(NotNeutralWord, notNeutralWord, std::int32_t, 0)           \
    X(StockMax, stockMax, std::int32_t, 0)                       \
    X(CargoSize, cargoSize, std::int32_t, 0)

#define TESSERA_UNIT_TYPE_WEAPON_FIELDS(X)                     \
    X(DamageUpgradeBonus, damageUpgradeBonus, std::int32_t, 0) \
    X(DamageDice, damageDice, std::int32_t, 0)                 \
    X(DamageSides, damageSides, std::int32_t, 0)               \
    X(DamageBase, damageBase, std::int32_t, 0)                 \
    X(SpillCount, spillCount, std::int32_t, 0)                 \
    X(Cooldown, cooldown, Real, 0.0f)                          \
    X(DamagePoint, damagePoint, Real, 0.0f)                    \
    X(Backswing, backswing, Real, 0.0f)                        \
    X(AttackType, attackType, std::int32_t, 0)                 \
    X(WeaponKindBits, weaponKindBits, std::int32_t, 0)         \
    X(WeaponKind, weaponKind, std::int32_t, 0)                 \
    X(WeaponRange, weaponRange, Real, 0.0f)                    \
    X(MissileSpeed, missileSpeed, Real, 0.0f)                  \
    X(SpillRadius, spillRadius, Real, 0.0f)                    \
    X(WeaponFactor, weaponFactor, Real, 1.0f)                  \
    X(AreaFullRadius, areaFullRadius, Real, 0.0f)              \
    X(AreaMediumRadius, areaMediumRadius, Real, 0.0f)          \
    X(AreaSmallRadius, areaSmallRadius, Real, 0.0f)            \
    X(AreaMediumFactor, areaMediumFactor, Real, 0.0f)          \
    X(AreaSmallFactor, areaSmallFactor, Real, 0.0f)            \
    X(SpillDistance, spillDistance, Real, 0.0f)                \
    X(AreaTargets, areaTargets, std::uint32_t, 0)              \
    X(DamageLoss, damageLoss, Real, 0.0f)

// One weapon of a unit type.
struct UnitTypeWeapon {
#define TESSERA_UNIT_TYPE_MEMBER(Name, member, Type, fallback) Type member = fallback;
    TESSERA_UNIT_TYPE_WEAPON_FIELDS(TESSERA_UNIT_TYPE_MEMBER)
};

struct UnitTypeRecord {
    TypeCode code = 0;
    std::int32_t buildTime = 0;
    std::int32_t goldCost = 0;
    std::int32_t lumberCost = 0;
    std::int32_t secondaryGoldCost = 0;
    std::int32_t secondaryLumberCost = 0;
    std::int32_t bountyDiceCount = 0;
    std::int32_t bountyDiceSides = 0;
    std::int32_t bountyBase = 0;
    std::int32_t stockInt = 0;
    Real stockRegen = 0;
    Real stockInitial = 0;
    std::int32_t grantsACspAbility = 0;
    std::int32_t stat5Amount = 0;
    std::int32_t stat4Amount = 0;
    TypeCode presentedCode = 0;
    std::int32_t level = 0;
    Real spellTimingA = 0;
    Real spellTimingB = 0;
    Real corpseTime = 0;
    std::int32_t lifeRegenKind = 0;
    Real lifeRegen = 0;
    Real baseLife = 0;
    Real initialMana = 0;
    Real maxMana = 0;
    Real manaRegen = 0;
    Real armor = 0;
    Real armorUpgradeBonus = 0;
    std::int32_t armorType = 0;
    std::array<UnitTypeWeapon, 2> weapons{};
    std::array<std::int32_t, 3> heroBase{};
    std::int32_t primaryAttribute = 0;
    std::array<Real, 3> heroGain{};
    Real sightRadius = 0;
    Real sightRadiusAlt = 0;
    Real acquisitionRange = 0;
    Real weaponSharedValue = 0;
    // How near a target may stand to be attacked (the attack's minimum range); 0 for none.
    Real minimumRange = 0;
    Real collisionSize = 0;
    float lightSampleRadius = 0;
    // Degrees.
    float maxRoll = 0;
    std::int32_t interfaceFlag = 0;
    std::int32_t moveType = 0;
    std::int32_t moveBlockFlags = 0;
    std::int32_t movePlaceFlags = 0;
    std::int32_t typeFlags = 0;
    std::int32_t baseKind = 0;
    Real collisionScale = 0;
    std::int32_t race = 0;
    Real scoreValue = 0;
    std::int32_t priority = 0;
    Real moveSpeed = 0;
    Real turnRate = 0;
    Real baseAngle = 0;
    Real flyHeight = 0;
    Real minFlyHeight = 0;
    // The upgrades that affect the type, in list order.
    std::vector<TypeCode> upgradeCodes;
    std::int32_t upgradeEffectBits = 0;
    // The last listed upgrade of class value 1 to 5.
    std::array<TypeCode, 5> upgradeOfKind{};
    std::int32_t hasReturnAbility = 0;
    std::int32_t notNeutralWord = 0;
    std::int32_t stockMax = 0;
    // The room the type takes in a transport's hold; 0: it never boards.
    std::int32_t cargoSize = 0;
};

namespace unit_type_cache_detail {
// The records asked about before, by code: open addressing over codes copied into the entries,
// at most half full, so that a question after the first is answered inline by one multiplication
// and, mostly, one entry. An empty entry has code 0 and no record (code 0 is no unit type). Before
// the cache exists it views a small empty array, so the lookup needs no test for it.
struct RecordIndexEntry {
    TypeCode code;
    const UnitTypeRecord* record;
};
struct RecordIndexView {
    const RecordIndexEntry* entries;
    std::uint32_t mask;
    // 32 minus the bits of the entry count: the home entry is the product's top bits.
    int shift;
};
inline constexpr std::uint32_t kRecordIndexMultiplier = 0x9E3779B1u;
extern RecordIndexView gIndex;
// The first question about a code.
const UnitTypeRecord* FindOrAddRecord(TypeCode code);
}  // namespace unit_type_cache_detail

// The record of the code, built on the first question; null when the code is no unit type.
inline const UnitTypeRecord* FindUnitTypeRecord(const TypeCode code) {
    using namespace unit_type_cache_detail;
    const RecordIndexView index = gIndex;
    for (std::uint32_t i = (code * kRecordIndexMultiplier) >> index.shift;; i = (i + 1) & index.mask) {
        const RecordIndexEntry& entry = index.entries[i];
        if (entry.code == code) [[likely]]
            return entry.record;
        if (entry.record == nullptr) break;
    }
    return FindOrAddRecord(code);
}
// True when the base table has a row for the code (a custom type of the map counts).
bool IsUnitTypeCode(TypeCode code);
// Removes every record; the buckets stay.
void ClearUnitTypeCache();
// The cache's bucket count and records (for its growth and its tests).
std::uint32_t UnitTypeCacheBucketCount();
std::uint32_t UnitTypeCacheRecordCount();

#define TESSERA_UNIT_TYPE_DEFINE(Name, member, Type, fallback)         \
    inline Type GetUnitType##Name(const TypeCode code) {               \
        const UnitTypeRecord* const record = FindUnitTypeRecord(code); \
        return record != nullptr ? record->member : Type{fallback};    \
    }
#define TESSERA_UNIT_TYPE_DEFINE_WEAPON(Name, member, Type, fallback)                            \
    inline Type GetUnitType##Name(const TypeCode code, const int weapon) {                       \
        const UnitTypeRecord* const record = FindUnitTypeRecord(code);                           \
        return record != nullptr ? record->weapons[weapon != 0 ? 1 : 0].member : Type{fallback}; \
    }
TESSERA_UNIT_TYPE_FIELDS(TESSERA_UNIT_TYPE_DEFINE)
TESSERA_UNIT_TYPE_WEAPON_FIELDS(TESSERA_UNIT_TYPE_DEFINE_WEAPON)
#undef TESSERA_UNIT_TYPE_DEFINE
#undef TESSERA_UNIT_TYPE_DEFINE_WEAPON
#undef TESSERA_UNIT_TYPE_MEMBER

// The upgrades that affect the type; a shared empty list for a code that is no unit type.
const std::vector<TypeCode>& GetUnitTypeUpgradeCodes(TypeCode code);

// The race number of a race text of the data (unit_names::kRaceWords; an empty cell or none has
// its own number, an unknown word 0).
std::int32_t LookupRaceWord(const char* text);

}  // namespace tessera
