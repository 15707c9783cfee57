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

// Without definition strings loaded the labels are empty, so the titles hold the values alone.
TEST(ResourceTooltipTest, EachKindShowsItsValue) {
    struct Case {
        ResourceKind kind;
        ResourceAmounts amounts;
        const char* title;
        const char* detail;
    };
    ResourceAmounts plenty;
    plenty.gold = 500;
    plenty.lumber = 123;
    plenty.foodUsed = 12;
    plenty.foodLimit = 20;
    ResourceAmounts overFed = plenty;
    overFed.foodUsed = 30;
    ResourceAmounts taxed = plenty;
    taxed.upkeepLevel = 2;
    taxed.upkeepRate = 30;
    const Case cases[] = {
        {ResourceKind::kGold, plenty, "500", ""},
        {ResourceKind::kLumber, plenty, "123", ""},
        {ResourceKind::kFood, plenty, "12/20", ""},
        // Colour markers only while more food is used than provided.
        {ResourceKind::kFood, overFed, "|cFFFF000030/20|r", ""},
        {ResourceKind::kUpkeep, plenty, "UpkeepNone", "100%"},
        {ResourceKind::kUpkeep, taxed, "UpkeepLow", "70%"},
    };
    for (const Case& c : cases) {
        const ResourceTooltipTexts texts = BuildResourceTooltip(c.kind, c.amounts);
        EXPECT_EQ(texts.title, c.title) << static_cast<int>(c.kind);
        EXPECT_EQ(texts.detail, c.detail) << static_cast<int>(c.kind);
    }
}

}  // namespace
}  // namespace tessera
