/*
 * Checks the grid chosen for slot counts from -1 to 9, including counts outside the panel's range.
 */
#include "ui/game/selection/cargo_panel.h"

#include <gtest/gtest.h>

namespace tessera {
namespace {

TEST(CargoLayoutTest, OneRowForFewSlotsAndFiveElseTwoRowsThatKeepAnOddLastSlot) {
    struct Case {
        std::int32_t slots;
        CargoGrid grid;
    };
    const Case cases[] = {
        {-1, {1, 0}}, {0, {1, 0}}, {3, {1, 3}}, {4, {2, 2}}, {5, {1, 5}},
        {6, {2, 3}},  {7, {2, 4}}, {8, {2, 4}}, {9, {2, 4}},
    };
    for (const Case& c : cases) {
        const CargoGrid grid = CargoLayoutOf(c.slots);
        EXPECT_EQ(grid, c.grid) << c.slots << " gave " << grid.rows << " x " << grid.columns;
        // The count is first held to 0 to 8, so 7 passes with 2 x 4 and 9 needs only eight places.
        EXPECT_GE(grid.rows * grid.columns, std::min(std::max(c.slots, 0), 8)) << c.slots << " loses a slot";
    }
}

}  // namespace
}  // namespace tessera
