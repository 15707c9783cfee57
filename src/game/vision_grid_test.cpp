#include "game/vision_grid.h"

#include <gtest/gtest.h>

#include <cstdint>
#include <limits>

namespace tessera {
namespace {

TEST(VisionGrid, FogStateFollowsTheTableOfTheSwitches) {
    // Masks for player 0 (bit 1): seen; explored but not seen; neither.
    struct Masks {
        std::uint16_t a;
        std::uint16_t b;
    };
    const Masks seen{0x1, 0x1};
    const Masks explored{0x0, 0x1};
    const Masks unknown{0x0, 0x0};
    struct Case {
        bool switchA;
        bool switchB;
        int seen;
        int unknown;
        int explored;
    };
    const Case cases[] = {
        {false, false, 4, 4, 4},
        {true, false, 4, 4, 1},
        {false, true, 4, 2, 2},
        {true, true, 4, 2, 1},
    };
    VisionGrid grid;
    for (const Case& c : cases) {
        grid.SetFogSwitches(c.switchA, c.switchB);
        EXPECT_EQ(grid.FogState(seen.a, seen.b, 1), c.seen);
        EXPECT_EQ(grid.FogState(unknown.a, unknown.b, 1), c.unknown);
        EXPECT_EQ(grid.FogState(explored.a, explored.b, 1), c.explored);
    }
}

TEST(VisionGrid, TheFirstFormShowsEveryPointToEveryone) {
    VisionGrid grid;
    grid.SetFogSwitches(true, true);
    const Real far = 1e30f;
    const Real points[][2] = {{0, 0}, {-far, far}, {std::numeric_limits<Real>::quiet_NaN(), 3}};
    for (const auto& p : points) {
        std::uint32_t column = 9;
        std::uint32_t row = 9;
        grid.CellOfPoint(p[0], p[1], column, row);
        EXPECT_EQ(column, 0u);
        EXPECT_EQ(row, 0u);
        for (int player = 0; player < 16; ++player) {
            EXPECT_EQ(grid.FogStateAtPoint(p[0], p[1], static_cast<std::uint16_t>(1u << player)),
                      kFogVisible);
        }
        EXPECT_EQ(grid.PlayersSeeingPoint(p[0], p[1]), 0xFFFF);
    }
    EXPECT_EQ(grid.Word(VisionLayer::kC, 1, 0), 0) << "outside the grid";
}

}  // namespace
}  // namespace tessera
