/*
 * Checks the sizing, cell snapping and painting of the ground grid on its in-memory texels and
 * texture coordinates, with nothing drawn.
 */
#include "ui/game/placement/ground_cell_grid.h"

#include <gtest/gtest.h>

namespace tessera {
namespace {

TEST(GroundCellGridTest, TexturesArePowersOfTwoOfAtLeastEight) {
    // 8 and 9 straddle the first step up from the minimum, and -3 and 0 show that an empty size
    // still gets 8.
    const std::pair<std::int32_t, std::int32_t> cases[] = {{-3, 8}, {0, 8},  {1, 8},
                                                           {8, 8},  {9, 16}, {33, 64}};
    for (const auto& [n, expected] : cases) EXPECT_EQ(GroundCellGrid::CeilPowerOfTwo(n), expected) << n;
}

TEST(GroundCellGridTest, TheOriginIsCutToItsCellAndTheUsedPartOfTheTextureIsMapped) {
    // 100.5 / 32 is 3.14, so the origin drops to column 3 at 96; 70 / 32 is 2.19, which gives row
    // 2 at 64.
    GroundCellGrid grid({100.5f, 70.0f, 4.0f}, 3, 5);
    EXPECT_FLOAT_EQ(grid.origin().x, 96.0f);
    EXPECT_FLOAT_EQ(grid.origin().y, 64.0f);
    EXPECT_EQ(grid.originColumn(), 3);
    EXPECT_EQ(grid.originRow(), 2);
    EXPECT_EQ(grid.textureWidth(), 8);
    EXPECT_EQ(grid.textureHeight(), 8);
    ASSERT_EQ(grid.pixels().size(), 64u);
    for (const std::uint32_t pixel : grid.pixels()) EXPECT_EQ(pixel, GroundCellGrid::kClearPixel);
    EXPECT_FLOAT_EQ(grid.texCoords()[3][0], 3.0f / 8.0f);
    EXPECT_FLOAT_EQ(grid.texCoords()[3][1], 5.0f / 8.0f);
    EXPECT_FLOAT_EQ(grid.texCoords()[1][1], 0.0f);

    // Each cell is painted, the rest of the texture stays clear.
    grid.UpdateGeometry();
    EXPECT_EQ(grid.PixelAt(2, 4), 0xFFFFFFFFu);
    EXPECT_EQ(grid.PixelAt(3, 0), GroundCellGrid::kClearPixel);
    EXPECT_EQ(grid.PixelAt(0, 5), GroundCellGrid::kClearPixel);
    EXPECT_FLOAT_EQ(grid.positions()[3].x, 96.0f + 3 * 32.0f);
    EXPECT_FLOAT_EQ(grid.positions()[3].y, 64.0f + 5 * 32.0f);

    // A new size starts clear again and is uploaded anew.
    const std::uint32_t before = grid.invalidations();
    // Nine columns no longer fit in 8 texels, so the width doubles to 16. Cell (2, 4) was white
    // before this, so finding it clear proves the old colours were dropped.
    grid.SetWidth(9);
    EXPECT_EQ(grid.textureWidth(), 16);
    EXPECT_EQ(grid.PixelAt(2, 4), GroundCellGrid::kClearPixel);
    EXPECT_GT(grid.invalidations(), before);
}

}  // namespace
}  // namespace tessera
