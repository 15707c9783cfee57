#pragma once
// The creation record of a unit: everything a new unit (or a unit changing type) takes from its
// type, gathered in one place from the unit type cache, the type's interface record and the few
// cells of the unit tables the cache does not keep. A record lives for one creation or change.

#include <array>
#include <cstdint>
#include <string>

#include "base/real.h"
#include "base/type_code.h"

namespace tessera {

// The start value of the record's Real and integer fields that nothing filled.
inline constexpr Real kUnsetReal = -99999.0f;
inline constexpr std::int32_t kUnsetInt = -99999;

// One weapon's values in the record.
struct UnitInitWeapon {
    std::uint32_t targetFlagsA = 0;  // the allowed-target mask
    Real weaponRange = 0;
    Real missileSpeed = 0;
    std::uint32_t targetFlagsB = 0;  // nonzero: the weapon damages an area of these targets
    Real areaMediumRadius = 0;
    Real areaSmallRadius = 0;
    Real areaMediumFactor = 0;
    Real areaSmallFactor = 0;
    Real spillDistance = 0;
    std::int32_t spillCount = 0;
    Real cooldown = 0;
    Real damagePoint = 0;
    Real backswing = 0;
    Real spillRadius = 0;
    Real weaponFactor = 1.0f;
    Real areaFullRadius = 0;
    std::int32_t damageDice = 0;
    std::int32_t damageSides = 0;
    std::int32_t damageBase = 0;
    std::int32_t weaponKind = 0;
    std::int32_t weaponKindBits = 0;
    std::int32_t attackType = 0;
    Real damageLoss = 0;
};

struct UnitInitData {
    Real x = 0;
    Real y = 0;
    Real z = 0;
    Real facing = 0;
    float modelFloat = 0;
    std::int32_t modelVariation = 0;
    std::int32_t modelOptionFlag = 0;
    float optionalModelValue = -99999.0f;
    std::int32_t modelInstanceKind = 1;
    std::int32_t agentFlags = 6;
    std::int32_t playerIndex = 0;
    std::string modelPath;
    Real life = kUnsetReal;
    Real maxLife = kUnsetReal;
    Real widgetTurnRate = kUnsetReal;
    Real widgetAngle = kUnsetReal;  // radians
    std::int32_t widgetByte = kUnsetInt;
    std::int32_t widgetInt = kUnsetInt;
    Real platformHeight = kUnsetReal;
    std::int32_t widgetFlag = kUnsetInt;
    std::int32_t ownerIndex = 0;
    std::uint32_t classificationBits = 0;
    Real maxMana = 0;
    Real initialMana = 0;
    Real moveSpeed = 0;
    const char* moveTypeText = nullptr;
    Real flyHeight = 0;
    Real minFlyHeight = 0;
    std::int32_t typeFlags = 0;
    std::array<Real, 3> baseVector{};
    Real baseValue = 0;
    Real acquisitionRange = 0;
    Real weaponSharedValue = 0;
    Real minimumRange = 0;
    std::uint32_t weaponEnabledBits = 0;
    std::array<UnitInitWeapon, 2> weapons{};
    Real armor = 0;
    std::int32_t armorType = 0;
    std::array<std::int32_t, 3> heroBase{};  // attributes 1, 2, 3
    std::int32_t primaryAttribute = 0;
    std::array<Real, 3> heroGain{};
    TypeCode autoAbilityCode = 0;
    const char* abilityListText = nullptr;
    const char* heroAbilityListText = nullptr;
    Real sightRadius = 0;
    std::int32_t sightBlocked = 0;
    float animSpeedA = 0;
    float animSpeedB = 0;
    std::int32_t baseFlags = 0;
};

// Resets the record to its start values.
void InitUnitInitData(UnitInitData& record);
// Fills the record from the type's data for the player: true, or false (the record untouched)
// when the code is no unit type. The texts point into the loaded tables.
bool FillUnitInitData(TypeCode typeCode, std::int32_t playerIndex, UnitInitData& record);

// The interface bits of a classification cell: every word adds the bits of every matching entry.
// A null cell or one beginning with an empty mark gives 0 quietly; words that give no bit log a
// warning.
std::uint32_t ParseClassificationWords(const char* text);

// The quarter (0 to 3) that buildings face: the building facing constant's whole degrees turned
// to the quarter facing below them.
std::int32_t BuildingFacingQuarter();
std::int32_t QuarterOfDegrees(Real degrees);

// A hero type: the first character of its code is an upper-case letter.
constexpr bool IsHeroTypeCode(const TypeCode code) {
    const std::uint32_t first = code >> 24;
    return first >= 'A' && first <= 'Z';
}

}  // namespace tessera
