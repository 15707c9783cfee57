#pragma once
// The upgrade data table (the game-side table of the unit type data, GetUpgradeDataTable): one
// row per upgrade code with its class, category bits, race, highest level, three level-scaled
// integers and up to four effects. Every query answers 0 (null for texts) for a code without a
// row, except the highest level.

#include <cstdint>

#include "base/real.h"
#include "base/type_code.h"

namespace tessera {

// The highest level of a code without a row.
inline constexpr std::int32_t kUpgradeMaxLevelWithoutRow = 2147483647;
inline constexpr std::int32_t kUpgradeEffectSlotCount = 4;

bool HasUpgradeRow(TypeCode code);
// The upgrade's category bits; 0 without a row.
std::uint32_t GetUpgradeBits(TypeCode code);
// The upgrade's class name, or null without a row or a text.
const char* GetUpgradeClassText(TypeCode code);
// The value of a class name (unit_names::kUpgradeClassWords, searched from the last entry); 0 for
// no text or an unknown name.
std::int32_t GetUpgradeClassValue(const char* text);
// The OR of the bits of the upgrades named in a list; codes the table lacks add nothing.
std::uint32_t GetUpgradeBitsFromList(const char* text);

std::int32_t GetUpgradeMaxLevel(TypeCode code);
std::int32_t GetUpgradeEnabled(TypeCode code);
std::int32_t GetUpgradeExtra(TypeCode code);
// The race number of the row's race text (LookupRaceWord); 0 without a row.
std::int32_t GetUpgradeRace(TypeCode code);

// The level-scaled gold cost, lumber cost and research time: base + step x (level - 1), wrapping
// as 32-bit integers.
std::int32_t GetUpgradeGoldBase(TypeCode code);
std::int32_t GetUpgradeGoldStep(TypeCode code);
std::int32_t GetUpgradeLumberBase(TypeCode code);
std::int32_t GetUpgradeLumberStep(TypeCode code);
std::int32_t GetUpgradeTimeBase(TypeCode code);
std::int32_t GetUpgradeTimeStep(TypeCode code);
std::int32_t GetUpgradeGoldCost(TypeCode code, std::int32_t level);
std::int32_t GetUpgradeLumberCost(TypeCode code, std::int32_t level);
std::int32_t GetUpgradeResearchTime(TypeCode code, std::int32_t level);

// 1 when the code has a row that counts (enabled) and whose race is the race.
std::int32_t IsUpgradeOfRace(TypeCode code, std::int32_t race);
// The sum of the highest levels of the rows that count and whose race is the race.
std::int32_t SumUpgradeMaxLevels(std::int32_t race);

// One effect slot of a row: its effect text (null when the slot has no effect: no row, no text or
// the empty-slot text) and its two values.
struct UpgradeEffectSlot {
    const char* effect = nullptr;
    Real base = 0;
    Real step = 0;
};
// Slot 0 to 3.
UpgradeEffectSlot GetUpgradeEffectSlot(TypeCode code, std::int32_t slot);

// The data rows in table order: n from 0 to the count - 1. A row's code comes from its key
// cell; its first effect text is the cell as it stands (null when empty).
struct UpgradeRow {
    TypeCode code = 0;
    const char* firstEffect = nullptr;
};
std::int32_t GetUpgradeRowCount();
UpgradeRow GetUpgradeRow(std::int32_t n);

}  // namespace tessera
