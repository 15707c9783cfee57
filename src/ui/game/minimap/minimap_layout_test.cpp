/*
 * Checks the layout's arithmetic and the image operations that depend on it, using maps small and
 * round enough to work out by hand. Layout builds the map for the tests from a width, a height and
 * a cell range, in a frame of 0.2 by 0.2. With the default 64 cells on a square map a cell is 4
 * pixels wide, which the fog and tint tests use to pick their pixels. A new image is opaque black,
 * so 0xFF000000 stands for an untouched pixel.
 */
#include "ui/game/minimap/minimap_layout.h"
#include "ui/game/minimap/minimap_image.h"

#include <gtest/gtest.h>

namespace tessera {
namespace {

// bounds: minimum y, minimum x, maximum y, maximum x.
MinimapLayout Layout(const float width, const float height, const MinimapCellBounds cells = {0, 0, 64, 64}) {
    // The bounds put y before x, so the height goes in ahead of the width.
    return MinimapLayout({0.0f, 0.0f, height, width}, cells, 0.2f, 0.2f);
}

TEST(MinimapLayout, TheShorterSideGetsTheMargins) {
    struct Case {
        float width, height;
        int marginX, marginY;
    };
    // A map half as high as wide leaves 256 * 0.5 = 128 rows free, 64 above and 64 below. At 1.0e6
    // by 1 the free 255.99 is cut to 255, and half of that is 127.
    const Case cases[] = {
        {4096, 4096, 0, 0},  {8192, 4096, 0, 64},
        {4096, 8192, 64, 0}, {1.0e6f, 1.0f, 0, 127},  // the margin never passes half the image
        {0, 0, 0, 0},                                 // an empty map counts as square
    };
    for (const Case& c : cases) {
        const MinimapLayout layout = Layout(c.width, c.height);
        EXPECT_EQ(layout.marginX(), c.marginX) << c.width << " x " << c.height;
        EXPECT_EQ(layout.marginY(), c.marginY) << c.width << " x " << c.height;
    }
}

TEST(MinimapLayout, WorldPointsMapIntoTheCentredAreaAndBack) {
    const MinimapLayout layout = Layout(8192, 4096);
    float fx = 0.0f;
    float fy = 0.0f;
    layout.WorldToFrame(0.0f, 0.0f, fx, fy);
    EXPECT_FLOAT_EQ(fx, 0.0f);
    EXPECT_FLOAT_EQ(fy, 0.05f) << "a quarter of the frame's height below the map area";
    // The map area is half the frame high, 0.1, and starts at 0.05, so its upper edge lies at
    // 0.15.
    layout.WorldToFrame(8192.0f, 4096.0f, fx, fy);
    EXPECT_FLOAT_EQ(fx, 0.2f);
    EXPECT_FLOAT_EQ(fy, 0.15f);
    float x = 0.0f;
    float y = 0.0f;
    // The frame's centre goes back to the map's centre: (0.1 - 0.05) / 0.1 = 0.5 of 4096 is 2048.
    // The check has a tolerance because a tiny rounding error in the frame is multiplied by
    // thousands of world units.
    layout.FrameToWorld(0.1f, 0.1f, x, y);
    EXPECT_NEAR(x, 4096.0f, 0.01f);
    EXPECT_NEAR(y, 2048.0f, 0.01f);
}

TEST(MinimapLayout, OnlyCellsStrictlyInsideTheBoundsAreDrawn) {
    // 32 cells share 256 pixels, 8 each. Cell 18 lies 16 cells in, so its offset is 128 both
    // across and up.
    const MinimapLayout layout = Layout(4096, 4096, {2, 2, 34, 34});
    EXPECT_FALSE(layout.InsideCells(2, 10));
    EXPECT_FALSE(layout.InsideCells(10, 34));
    EXPECT_TRUE(layout.InsideCells(3, 33));
    int column = 0;
    int row = 0;
    layout.PixelOfCell(18, 18, column, row);
    EXPECT_EQ(column, 128);
    EXPECT_EQ(row, 128);
    // A degenerate cell range spreads over one cell and divides by nothing.
    const MinimapLayout flat = Layout(4096, 4096, {5, 5, 5, 5});
    // The range of 0 cells counts as 1, and the cell at the minimum has offset 0.
    flat.PixelOfCell(5, 5, column, row);
    EXPECT_EQ(column, 0);
}

TEST(MinimapImage, AWideMapHasBorderLinesAboveAndBelowAndASquareOneNone) {
    MinimapImage image;
    const MinimapLayout wide = Layout(8192, 4096);
    image.DrawBorders(wide, 0xFFFFFFFFu);
    // A margin of 64 puts the map area on rows 64 to 191. Each line covers the last margin row and
    // the first area row next to it, and row 65 is already clear.
    for (const int row : {63, 64, 191, 192}) EXPECT_EQ(image.At(10, row), 0xFFFFFFFFu) << row;
    EXPECT_EQ(image.At(10, 65), 0xFF000000u);
    EXPECT_EQ(image.At(10, 128), 0xFF000000u);

    MinimapImage square;
    square.DrawBorders(Layout(4096, 4096), 0xFFFFFFFFu);
    // ASSERT stops at the first wrong pixel instead of reporting thousands of them.
    for (const std::uint32_t pixel : square.pixels()) ASSERT_EQ(pixel, 0xFF000000u);
}

TEST(MinimapImage, SquaresStayInsideTheImageAndTheTerrainMustBeFullSize) {
    MinimapImage image;
    // At the image's corner the square still measures 8 pixels each way, columns 0 to 7 and rows
    // 248 to 255, and is not cut off.
    image.FillSquare(0, 255, 8, 0xFF00FF00u);
    EXPECT_EQ(image.At(0, 255), 0xFF00FF00u);
    EXPECT_EQ(image.At(7, 248), 0xFF00FF00u);
    EXPECT_EQ(image.At(8, 248), 0xFF000000u);
    EXPECT_FALSE(image.SetTerrain(std::vector<std::uint32_t>(16 * 16, 0xFF123456u)));
    EXPECT_EQ(image.At(100, 100), 0xFF000000u);
}

TEST(MinimapImage, AnIconIsMaskedInByItsAlphaAndKeepsTheFogsAlpha) {
    MinimapImage image;
    // Half transparent ground under the icon, so that the icon's alpha and the image's can be told
    // apart.
    image.FillSquare(128, 128, 64, 0x80112233u);
    // Opaque blue on its left half, transparent on its right half.
    std::vector<std::uint32_t> icon(kMinimapIconSize * kMinimapIconSize);
    for (int y = 0; y < kMinimapIconSize; ++y) {
        for (int x = 0; x < kMinimapIconSize; ++x)
            icon[y * kMinimapIconSize + x] = x < 8 ? 0xFF0000FFu : 0x00FFFFFFu;
    }
    image.StampIcon(120, 120, icon, 239);
    EXPECT_EQ(image.At(120, 120), 0x800000FFu) << "the colour from the icon, the alpha from the image";
    EXPECT_EQ(image.At(135, 135), 0x80112233u) << "the image where the icon is transparent";

    // The corner is clamped so the icon stays whole inside the image.
    image.StampIcon(-5, 300, icon, 239);
    // -5 is raised to column 0 and 300 lowered to row 239, the limit passed in. The icon's first
    // row therefore lies on 239, and row 238 stays black.
    EXPECT_EQ(image.At(0, 239) & 0xFFFFFFu, 0x0000FFu);
    EXPECT_EQ(image.At(0, 238) & 0xFFFFFFu, 0u);

    // A picture of another size is not stamped.
    const std::vector<std::uint32_t> before = image.pixels();
    image.StampIcon(10, 10, std::vector<std::uint32_t>(8 * 8, 0xFFFFFFFFu), 239);
    EXPECT_EQ(image.pixels(), before);
}

TEST(MinimapImage, TheFogWritesTheAlphaOfTheCellsLevel) {
    MinimapImage image;
    ASSERT_TRUE(image.SetTerrain(std::vector<std::uint32_t>(kMinimapSize * kMinimapSize, 0xFF336699u)));
    const MinimapLayout layout = Layout(4096, 4096, {0, 0, 64, 64});
    // Indexed by the level the callback returns: 0 gives 40 and 2 gives 255.
    const std::uint8_t alphas[3] = {40, 120, 255};
    // The left half of the map is in view, the right half never seen.
    image.ApplyFog(
        layout, [](std::int32_t cx, std::int32_t) { return cx < 32 ? 2 : 0; }, alphas);
    // Column 60 is cell 15, in view; column 200 is cell 50, never seen.
    EXPECT_EQ(image.At(60, 100) >> 24, 255u);
    EXPECT_EQ(image.At(200, 100) >> 24, 40u);
    EXPECT_EQ(image.At(200, 100) & 0xFFFFFFu, 0x336699u) << "the colour stays";
    // 127 is 255 halved and cut down; a mean with the 40 of alphas[0] would give 147.
    EXPECT_EQ(image.At(0, 100) >> 24, 127u) << "the first cell of a row meets level 0";
}

TEST(MinimapImage, TheTintTakesPixelsWhoseCellAndThreeNeighboursAreTinted) {
    MinimapImage image;
    ASSERT_TRUE(image.SetTerrain(std::vector<std::uint32_t>(kMinimapSize * kMinimapSize, 0x80F0F010u)));
    const MinimapLayout layout = Layout(4096, 4096, {0, 0, 64, 64});
    // Cells 10..19 across and every row are tinted: cell 10 lacks its left neighbour.
    image.ApplyCellTint(
        layout, [](std::int32_t cx, std::int32_t) { return cx >= 10 && cx < 20; }, 0xFFFF4020u);
    const auto columnOfCell = [](const int cell) { return cell * 4 + 1; };  // 4 pixels a cell
    // Channel by channel with the tint FF4020: red F0 & FF = F0, green F0 & 40 = 40, blue 10 + 20
    // = 30.
    EXPECT_EQ(image.At(columnOfCell(15), 100), 0x80F04030u)
        << "red kept, green masked, blue added, alpha kept";
    EXPECT_EQ(image.At(columnOfCell(10), 100), 0x80F0F010u) << "the left neighbour is not tinted";
    EXPECT_EQ(image.At(columnOfCell(25), 100), 0x80F0F010u);
    EXPECT_EQ(image.At(columnOfCell(15), 0), 0x80F0F010u) << "the lowest cell row has no row below it";
}

}  // namespace
}  // namespace tessera
