/*
 * Checks the level at both ends of its range and at the step between 9 and 10 points, then one
 * whole text.
 */
#include "user_status_text.h"

#include <gtest/gtest.h>

namespace tessera::online {
namespace {

TEST(UserStatusText, TheLevelFollowsThePointsFromOneToNineHundredNinetyNine) {
    struct Case {
        std::int32_t points;
        std::uint32_t level;
    };
    const Case cases[] = {{0, 1}, {-30, 1}, {9, 1}, {10, 2}, {25, 3}, {100000, 999}};
    for (const Case& c : cases) {
        Standing standing;
        standing.points = c.points;
        EXPECT_EQ(LevelOfStanding(standing), c.level) << c.points;
    }
}

TEST(UserStatusText, NamesTheProductLowByteFirstThenLevelRaceAndWins) {
    Standing standing;
    standing.wins = 7;
    standing.losses = 2;
    standing.points = 50;
    // 50 points give 1 + 50 / 10 = 6; the losses do not appear.
    EXPECT_EQ(UserStatusText(standing), "XLRQ 6 0 7");
}

}  // namespace
}  // namespace tessera::online
