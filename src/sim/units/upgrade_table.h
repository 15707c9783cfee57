#pragma once
// What the unit type cache reads of the upgrade table (the game-side table of the unit type
// data): an upgrade's category bits and class, and the bits of a list of upgrades.

#include <cstdint>

#include "base/type_code.h"

namespace tessera {

// The upgrade's category bits; 0 without a row.
std::uint32_t GetUpgradeBits(TypeCode code);
// The upgrade's class name, or null without a row or a text.
const char* GetUpgradeClassText(TypeCode code);
// The value of a class name (unit_names::kUpgradeClassWords, searched from the last entry); 0 for
// no text or an unknown name.
std::int32_t GetUpgradeClassValue(const char* text);
// The OR of the bits of the upgrades named in a list; codes the table lacks add nothing.
std::uint32_t GetUpgradeBitsFromList(const char* text);

}  // namespace tessera
