/*
 * Checks the quarter choice and side swap of TurnFootprint, then feeds its result to
 * TurnedFootprintPixel to see that the turned cells cover the whole picture.
 */
#include "editor/document/footprint_turn.h"

#include <gtest/gtest.h>

#include <set>

namespace tessera {
namespace {

// Facings near the borders matter most: 44 / 90 + 0.5 is 0.99 and truncates to quarter 0, 135
// gives exactly 2, and 316 gives 4.01, which wraps from 4 to 0.
TEST(FootprintTurnTest, TheNearestQuarterTurnDecidesWhetherTheSidesSwap) {
    struct Case {
        float facing;
        std::int32_t quarter;
        std::int32_t width;
        std::int32_t height;
    };
    // A picture 4 wide and 2 high.
    for (const Case& c :
         {Case{89.0f, 1, 4, 2}, Case{91.0f, 1, 4, 2}, Case{44.0f, 0, 2, 4}, Case{-10.0f, 0, 2, 4},
          Case{135.0f, 2, 2, 4}, Case{270.0f, 3, 4, 2}, Case{316.0f, 0, 2, 4}, Case{720.0f, 0, 2, 4}}) {
        const TurnedFootprint turned = TurnFootprint(4, 2, c.facing);
        EXPECT_EQ(turned.quarter, c.quarter) << c.facing;
        EXPECT_EQ(turned.width, c.width) << c.facing;
        EXPECT_EQ(turned.height, c.height) << c.facing;
    }
}

TEST(FootprintTurnTest, EveryQuarterShowsEachPixelOfThePictureOnce) {
    for (const float facing : {0.0f, 90.0f, 180.0f, 270.0f}) {
        const TurnedFootprint turned = TurnFootprint(3, 2, facing);
        std::set<std::int32_t> seen;
        for (std::int32_t j = 0; j < turned.height; ++j) {
            for (std::int32_t i = 0; i < turned.width; ++i) {
                const std::int32_t pixel = TurnedFootprintPixel(turned, i, j);
                EXPECT_GE(pixel, 0);
                EXPECT_LT(pixel, 6);
                seen.insert(pixel);
            }
        }
        // Six cells with six different indices, each from 0 to 5, leave no pixel out and none
        // repeated.
        EXPECT_EQ(seen.size(), 6u) << facing;
    }
    // Quarter 1 shows the picture as drawn, mirrored along its rows.
    EXPECT_EQ(TurnedFootprintPixel(TurnFootprint(3, 2, 90.0f), 0, 0), 2);
}

}  // namespace
}  // namespace tessera
