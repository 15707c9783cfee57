/*
 * Derives a level from a standing's ladder points and writes it with the wins into the status
 * text.
 */
#include "user_status_text.h"

#include <algorithm>

namespace tessera::online {

std::uint32_t LevelOfStanding(const Standing& standing) {
    constexpr std::int32_t kMaxLevel = 999;
    // Negative points count as 0, so -30 gives level 1.
    const std::int32_t earned = std::max(standing.points, 0) / kLadderPointsPerGame;
    return static_cast<std::uint32_t>(std::min(1 + earned, kMaxLevel));
}

std::string UserStatusText(const Standing& standing) {
    return "XLRQ " + std::to_string(LevelOfStanding(standing)) + " 0 " + std::to_string(standing.wins);
}

}  // namespace tessera::online
