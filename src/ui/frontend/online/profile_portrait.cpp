/*
 * Picks a portrait model path from the game constants by race column and number of wins.
 * GetProfileModel combines the column with the tier from GetWinsTier into one table index.
 */
#include "ui/frontend/online/profile_portrait.h"

#include "base/game_constants.h"
#include "protocol/online_messages.h"
#include "ui/frontend/online/user_menu.h"

namespace tessera {
namespace {

namespace names = profile_portrait_names;

constexpr std::uint32_t kTiers = 5;
constexpr std::uint32_t kColumns = 5;

}  // namespace

namespace frontend {

// Returns the first tier whose threshold exceeds the wins: with 5, 25, 100 and 250, 30 wins give
// tier 3. A threshold that is missing or not positive is passed over, except that no wins still
// give tier 1.
std::uint32_t GetWinsTier(const std::uint32_t wins) {
    for (std::uint32_t tier = 1; tier < kTiers; ++tier) {
        const std::string key = names::kTierKeyPrefix + std::to_string(tier);
        const std::int32_t threshold = GetGameConstInt(names::kSection, key.c_str());
        if (threshold > 0 && wins < static_cast<std::uint32_t>(threshold)) return tier;
        if (threshold <= 0 && wins == 0) return tier;
    }
    return kTiers;
}

std::uint32_t GetRaceColumn(const std::uint32_t raceBits) {
    // The service counts the race records by the same columns.
    return protocol::RaceColumnOfBits(raceBits);
}

std::string GetProfileModel(const TypeCode product, const std::uint32_t column, const std::uint32_t wins) {
    if (product != kOwnProduct || column >= kColumns) return {};
    // Column 3 with 30 wins is 3 * 5 + 3 - 1, so index 17.
    const std::string key = names::kModelKeyPrefix + std::to_string(column * kTiers + GetWinsTier(wins) - 1);
    char path[260] = {};
    if (GetGameConstText(names::kSection, key.c_str(), path, sizeof path) == 0) return {};
    return path;
}

}  // namespace frontend

}  // namespace tessera
