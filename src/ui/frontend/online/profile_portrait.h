#pragma once
// The profile's portrait: a unit's portrait model picked by the race the user won most with and
// how many games that race won (its wins tier).

#include <cstdint>
#include <string>

#include "base/type_code.h"

namespace tessera {

namespace profile_portrait_names {
// The game constants: the four wins thresholds and the 25 models, five tiers per race column.
inline constexpr const char* kSection = "ProfilePortraits";
inline constexpr const char* kTierKeyPrefix = "WinsTier";
inline constexpr const char* kModelKeyPrefix = "Model";
}  // namespace profile_portrait_names

namespace frontend {
// 1 below the first threshold, ..., 5 from the fourth on.
std::uint32_t GetWinsTier(std::uint32_t wins);
// Race bits to the race records' column: 32 → 0, 2 → 2, 8 → 3, 4 → 4, anything else → 1.
std::uint32_t GetRaceColumn(std::uint32_t raceBits);
// The portrait model of a user of the product; none (empty) for another product or a column
// beyond the table.
std::string GetProfileModel(TypeCode product, std::uint32_t column, std::uint32_t wins);
}  // namespace frontend

}  // namespace tessera
