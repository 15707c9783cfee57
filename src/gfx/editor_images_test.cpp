/*
 * Checks the editor pictures pixel by pixel on sizes small enough to work out by hand. Images are
 * written as TGA files into a temporary directory and loaded by base name, so the loading path is
 * exercised too. FakeTiles stands in for the tile and cliff tables, and each test fills in just
 * the entries it needs. The expected colours follow from border width, the diagonal rule or the
 * blend formula.
 */
#include "gfx/editor_images.h"

#include <gtest/gtest.h>

#include <map>
#include <set>

#include "gfx/textures.h"
#include "gfx/tga_fixture.h"
#include "gfx/widget_images.h"
#include "platform/support/test_temp_dir.h"

namespace tessera {
namespace {

TEST(EditorImages, BordersReplaceOrBlendTheOuterPixels) {
    // A border of 8 on a 16 x 16 icon reaches every pixel: the icon is transparent.
    EXPECT_EQ(MakeColorIcon(0xFF336699u, 8), std::vector<std::uint32_t>(256, 0));
    // With a border of 2 the inside runs from 2 to 13 on both axes, so (2, 2) and (13, 13) keep
    // the colour while row 14 is already border.
    const std::vector<std::uint32_t> icon = MakeColorIcon(0xFF336699u, 2);
    EXPECT_EQ(icon[0], 0u);
    EXPECT_EQ(icon[2 * 16 + 2], 0xFF336699u);
    EXPECT_EQ(icon[13 * 16 + 13], 0xFF336699u);
    EXPECT_EQ(icon[14 * 16 + 13], 0u);

    // In a picture 4 wide and 3 high a border of 1 leaves just pixels 5 and 6 inside, the middle
    // two of row 1.
    std::vector<std::uint32_t> picture(4 * 3, 0x80102030u);
    DrawImageBorder(4, 3, picture.data(), 1, 0x00FFFFFFu, false);
    EXPECT_EQ(picture, std::vector<std::uint32_t>(12, 0x80102030u)) << "a colour of alpha 0 blends to nothing";
    DrawImageBorder(4, 3, picture.data(), 1, 0x00FFFFFFu, true);
    EXPECT_EQ(picture[0], 0x00FFFFFFu) << "replace writes it anyway";
    EXPECT_EQ(picture[5], 0x80102030u) << "the inside stays";
    // A single pixel is all border; white at full alpha replaces the black, and the alpha kept is
    // the pixel's own 0xFF.
    std::vector<std::uint32_t> grey(1, 0xFF000000u);
    DrawImageBorder(1, 1, grey.data(), 1, 0xFFFFFFFFu, false);
    EXPECT_EQ(grey[0], 0xFFFFFFFFu);
}

TEST(EditorImages, LoadedIconsLoseTheirBorder) {
    const platform::support::TestTempDir dir;
    dir.Write("icon.tga", testing::MakeTga(32, 32, std::vector<std::uint32_t>(1024, 0xFF00FF00u)));
    std::vector<std::uint32_t> icon;
    ASSERT_TRUE(LoadIconWithBorder((dir / "icon").c_str(), 8, icon));
    // A border of 8 covers the whole icon, yet the green stays under the cleared alpha.
    EXPECT_EQ(icon, std::vector<std::uint32_t>(256, 0x0000FF00u));
    // The same vector is used again, so this also checks that a load overwrites the earlier icon.
    ASSERT_TRUE(LoadIconWithBorder((dir / "icon").c_str(), 0, icon));
    EXPECT_EQ(icon, std::vector<std::uint32_t>(256, 0xFF00FF00u));
    EXPECT_FALSE(LoadIconWithBorder((dir / "none").c_str(), 0, icon));
}

// Tables kept in maps: a cliff's pair is its ground tile, then its upper tile, and an unknown code
// gives an empty path or 0, as the interface asks.
class FakeTiles : public TilePreviewData {
  public:
    std::string TileTexturePath(const TypeCode tile) const override {
        const auto found = paths.find(tile);
        return found != paths.end() ? found->second : std::string();
    }
    TypeCode CliffTileCode(const TypeCode cliff, const int flag) const override {
        const auto found = cliffs.find(cliff);
        if (found == cliffs.end()) return 0;
        return flag != 0 ? found->second.first : found->second.second;
    }
    // Tiles put in the set report class 0, which earns the blue mark; the others report 1.
    std::int32_t TileClass(const TypeCode tile) const override { return classless.contains(tile) ? 0 : 1; }
    bool HasCliffOnTile(const TypeCode tile) const override {
        for (const auto& [cliff, tiles] : cliffs) {
            // Compares the ground tile only, so a tile used just as an upper tile does not count.
            if (tiles.first == tile) return true;
        }
        return false;
    }
    std::map<TypeCode, std::string> paths;
    std::map<TypeCode, std::pair<TypeCode, TypeCode>> cliffs;
    std::set<TypeCode> classless;
};

TEST(EditorImages, CliffPreviewsSplitAtTheDiagonal) {
    const platform::support::TestTempDir dir;
    // Tile textures of 4 x 4 tiles; the first tile is the top-left quarter.
    std::vector<std::uint32_t> grass(64, 0xFF0000FFu);
    // A quarter of 8 pixels is 2, so the first tile is the 2 x 2 block painted green; blue in a
    // preview would mean that neighbouring tiles were read.
    for (int y = 0; y < 2; ++y) {
        for (int x = 0; x < 2; ++x) grass[static_cast<std::size_t>(y * 8 + x)] = 0xFF00FF00u;
    }
    dir.Write("grass.tga", testing::MakeTga(8, 8, grass));
    dir.Write("rock.tga", testing::MakeTga(8, 8, std::vector<std::uint32_t>(64, 0xFF808080u)));
    FakeTiles tiles;
    tiles.paths[CodeFromString("Agrs")] = dir / "grass";
    tiles.paths[CodeFromString("Arck")] = dir / "rock";
    tiles.cliffs[CodeFromString("CNon")] = {CodeFromString("Agrs"), kNoTileCode};
    tiles.cliffs[CodeFromString("CRck")] = {CodeFromString("Agrs"), CodeFromString("Arck")};
    // Its ground code is not 0 but has no texture path, so the failure comes from building the
    // ground preview.
    tiles.cliffs[CodeFromString("CBad")] = {CodeFromString("Xxxx"), 0};

    std::vector<std::uint32_t> out;
    ASSERT_TRUE(BuildTilePreview(tiles, CodeFromString("Agrs"), 4, 4, out));
    EXPECT_EQ(out, std::vector<std::uint32_t>(16, 0xFF00FF00u)) << "the first tile only";

    ASSERT_TRUE(BuildCliffPreview(tiles, CodeFromString("CNon"), 4, 4, out));
    for (int y = 0; y < 4; ++y) {
        for (int x = 0; x < 4; ++x) {
            // The diagonal is expected black, since it goes with the upper side.
            EXPECT_EQ(out[static_cast<std::size_t>(y * 4 + x)], x < y ? 0xFF00FF00u : 0xFF000000u) << x << "," << y;
        }
    }
    ASSERT_TRUE(BuildCliffPreview(tiles, CodeFromString("CRck"), 4, 4, out));
    // Index 3 is the top right corner, above the diagonal, and index 12 the bottom left, below it.
    EXPECT_EQ(out[3], 0xFF808080u);
    EXPECT_EQ(out[12], 0xFF00FF00u);
    EXPECT_FALSE(BuildCliffPreview(tiles, CodeFromString("CBad"), 4, 4, out));
    // An unknown cliff has ground code 0, which fails before any texture is looked up.
    EXPECT_FALSE(BuildCliffPreview(tiles, CodeFromString("Cnone"), 4, 4, out));
    StopImages();
}

// Tile icons mark their quarters: blue at the upper right for a tile of class 0, red at the upper
// left for one a cliff stands on, the noise pattern at the lower right.
TEST(EditorImages, TileIconsMarkTheirQuarters) {
    const platform::support::TestTempDir dir;
    dir.Write("grass.tga", testing::MakeTga(8, 8, std::vector<std::uint32_t>(64, 0xFF00FF00u)));
    FakeTiles tiles;
    const TypeCode grass = CodeFromString("Agrs");
    tiles.paths[grass] = dir / "grass";
    const std::vector<std::uint32_t> plain(16, 0xFF00FF00u);
    std::vector<std::uint32_t> icon;
    // The cliff mark is asked for, but the table holds no cliffs yet and the tile reports class 1,
    // so neither mark appears.
    ASSERT_TRUE(BuildTileIcon(tiles, grass, 4, 4, icon, true, false));
    EXPECT_EQ(icon, plain) << "a tile of a class that no cliff stands on is unmarked";

    tiles.classless.insert(grass);
    // The upper code of 0 does not matter here, as the mark depends on the ground tile.
    tiles.cliffs[CodeFromString("CGrs")] = {grass, 0};
    ASSERT_TRUE(BuildTileIcon(tiles, grass, 4, 4, icon, true, true));
    const auto at = [&icon](const int x, const int y) { return icon[static_cast<std::size_t>(y * 4 + x)]; };
    // 0x60 of blue over green, and of red over green; the picture's alpha stays.
    EXPECT_EQ(at(3, 0), 0xFF009F60u);
    EXPECT_EQ(at(0, 1), 0xFF609F00u);
    EXPECT_EQ(at(1, 3), 0xFF00FF00u) << "the lower left stays";
    // The texture is square, hence layout 1.
    const std::vector<std::uint32_t>& pattern = GetNoisePattern(1);
    EXPECT_EQ(at(2, 2), pattern[0] | 0xFF000000u) << "an opaque pattern covers its quarter";
    // The lower right quarter starts at (2, 2), so (3, 3) reads pattern position (1, 1), which is
    // entry 16 + 1 = 17.
    EXPECT_EQ(at(3, 3), pattern[17] | 0xFF000000u);

    std::vector<std::uint32_t> cliffless;
    ASSERT_TRUE(BuildTileIcon(tiles, grass, 4, 4, cliffless, false, false));
    // Pixel 0 lies in the upper left quarter; the upper right one would still be blue, as that
    // mark has no switch.
    EXPECT_EQ(cliffless[0], 0xFF00FF00u) << "without markCliffs no red";
    EXPECT_FALSE(BuildTileIcon(tiles, CodeFromString("Xxxx"), 4, 4, icon, true, true));
    ReleaseNoisePatterns();
    StopImages();
}

}  // namespace
}  // namespace tessera
