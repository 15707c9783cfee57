#include "ui/game/panels/resource_bar.h"

#include <gtest/gtest.h>

namespace tessera {
namespace {

TEST(UpkeepLevelTest, CountsTheThresholdsBelowTheFoodUsed) {
    struct Case {
        std::int32_t food;
        UpkeepThresholds thresholds;
        int level;
    };
    const Case cases[] = {
        {0, {40, 70, 0}, 1},
        {40, {40, 70, 0}, 1},   // at a threshold: not yet above it
        {41, {40, 70, 0}, 2},
        {71, {40, 70, 0}, 3},
        {500, {40, 70, 90}, 4},  // above every threshold
        {500, {0, 70, 90}, 1},   // a zero entry ends the table
        {500, {0, 0, 0}, 1},
    };
    for (const Case& c : cases) {
        EXPECT_EQ(GetUpkeepLevel(c.food, c.thresholds), c.level) << c.food;
    }
}

}  // namespace
}  // namespace tessera
