#include "world/terrain/terrain_minimap.h"

#include <gtest/gtest.h>

#include <memory>
#include <vector>

#include "base/editor_mode.h"
#include "gfx/tga_fixture.h"
#include "objectdata/object_data_names.h"
#include "world/editing/terrain_selection.h"
#include "world/editor_tools_test_support.h"
#include "world/terrain/terrain.h"

namespace tessera {
namespace {

constexpr std::uint32_t kDirt = 0xFF806040u;
constexpr std::uint32_t kRock = 0xFF204080u;
constexpr std::uint32_t kBlight = 0xFF10E010u;
constexpr std::uint32_t kSentinel = 0x12345678u;

class TerrainMinimapTest : public testing::EditorTerrainTest {
  protected:
    void SetUp() override {
        EditorTerrainTest::SetUp();
        const auto solid = [](const std::uint32_t colour) {
            return testing::MakeTga(4, 4, std::vector<std::uint32_t>(16, colour));
        };
        WriteFile("tiles\\dirt.tga", solid(kDirt));
        WriteFile("tiles\\rock.tga", solid(kRock));
        WriteFile("tiles\\blight.tga", solid(kBlight));
        // Shallow water is blue, half covering.
        WriteTable(object_data_names::kWaterFile,
                   {{"waterId", "heightOffset", "alpha1", "red1", "green1", "blue1"},
                    {"Awtr", "0", "128", "0", "0", "240"}});
        AddText("[TerrainMinimap]\nEDGE_COLOR=64,255,0,0\n");
        terrain = std::make_unique<Terrain>();
        SetUpFlat(*terrain, 32, 32);
        ASSERT_EQ(terrain->TileList().FindTile(testing::kRock, true), 1);
        terrain->Blight().LoadBlightTextureByName("tiles\\blight");
        // The hand-made 4 x 4 picture:
        //   row 0: dirt  dirt    rock rock
        //   row 1: dirt  blight  rock rock
        //   row 2: water water2  dirt dirt     (one and two levels deep)
        //   row 3: dirt  dirt    dirt edge
        for (const auto& [col, row] : {std::pair{2, 0}, {3, 0}, {2, 1}, {3, 1}})
            EditPoint(*terrain, col, row, [](TerrainCell& cell) { cell.SetTileIndex(1); });
        EditPoint(*terrain, 1, 1, [](TerrainCell& cell) { cell.flags |= kCellBlight; });
        Flood(0, 2, 100.0f);
        Flood(1, 2, 200.0f);
        EditPoint(*terrain, 3, 3, [](TerrainCell& cell) { cell.flags |= kCellBoundary; });
        ASSERT_EQ(terrain->Water().SetUpWater(true), 1);
    }
    void TearDown() override {
        terrain.reset();
        EditorTerrainTest::TearDown();
    }
    void Flood(const std::int32_t col, const std::int32_t row, const float depth) {
        const float ground = terrain->GetCellHeightParts(*terrain->Grid().GetCellAt(col, row), kHeightFull);
        EditPoint(*terrain, col, row, [&](TerrainCell& cell) {
            cell.flags |= kCellWater;
            cell.SetRawWater(EncodeHeight(ground + depth));
        });
    }
    std::vector<std::uint32_t> Render(const TexelRect& rect, const std::uint32_t flags) {
        std::vector<std::uint32_t> pixels(static_cast<std::size_t>(rect.Width() * rect.Height()), kSentinel);
        terrain->RenderMinimapImage(rect, pixels.data(), flags);
        return pixels;
    }

    std::unique_ptr<Terrain> terrain;
};

TEST_F(TerrainMinimapTest, FourByFourMatchesTheHandMadeImage) {
    EXPECT_EQ(terrain->Water().GetWaterDepthLevels(0, 2), 1);
    EXPECT_EQ(terrain->Water().GetWaterDepthLevels(1, 2), 2);
    // Water once: each channel 128/255 of the water's and the rest of the ground's, truncated;
    // twice: the same again over that; the edge: 64/255 of red over dirt.
    const std::uint32_t waterOnce = 0xFF3F2F98u;
    const std::uint32_t waterTwice = 0xFF1F17C4u;
    const std::uint32_t edge = 0xFF9F472Fu;
    const std::vector<std::uint32_t> golden = {
        kDirt,     kDirt,      kRock, kRock,  //
        kDirt,     kBlight,    kRock, kRock,  //
        waterOnce, waterTwice, kDirt, kDirt,  //
        kDirt,     kDirt,      kDirt, edge,
    };
    EXPECT_EQ(Render({0, 0, 4, 4}, kMinimapTiles | kMinimapWater | kMinimapBlight), golden);

    // Without tiles every point takes the default colour; without water or blight those stay plain.
    const std::vector<std::uint32_t> plain = Render({0, 0, 4, 4}, kMinimapWater);
    EXPECT_EQ(plain[0], 0xFF000000u);
    EXPECT_EQ(Render({0, 0, 4, 4}, kMinimapTiles)[5], kDirt);
    EXPECT_EQ(Render({0, 0, 4, 4}, kMinimapTiles)[9], kDirt);
    EXPECT_EQ(Render({0, 0, 4, 4}, kMinimapAlternative)[0], 0xFF404040u);
}

TEST_F(TerrainMinimapTest, TerrainOptionsDecideOverTheGivenBits) {
    terrain->BuildChunks();
    terrain->SetOption(kOptionWaterShown, false);
    terrain->SetOption(kOptionBlightOverlay, true);
    const std::vector<std::uint32_t> pixels = Render({0, 0, 4, 4}, kMinimapTerrainOptions | kMinimapWater);
    EXPECT_EQ(pixels[8], kDirt);
    EXPECT_EQ(pixels[5], kBlight);
    EXPECT_EQ(pixels[2], kRock);

    // The selection is highlighted: half of each channel plus 128.
    TerrainSelection& selection = *terrain->Selection();
    selection.SelectAll();
    EXPECT_EQ(Render({0, 0, 4, 4}, kMinimapTerrainOptions)[0], 0xFFC0B0A0u);
}

TEST_F(TerrainMinimapTest, RectanglePartlyOutsideTheGridWritesOnlyInside) {
    // Columns 31 to 34 and rows -2 to 1: only points 31 and 32 of rows 0 and 1 exist.
    const std::vector<std::uint32_t> pixels = Render({-2, 31, 2, 35}, kMinimapTiles);
    for (int row = 0; row < 4; ++row) {
        for (int col = 0; col < 4; ++col) {
            const bool inside = row >= 2 && col < 2;
            EXPECT_EQ(pixels[static_cast<std::size_t>(row * 4 + col)] == kSentinel, !inside)
                << row << "," << col;
        }
    }
}

TEST_F(TerrainMinimapTest, CornersBesideACliffTakeTheCliffTypesColour) {
    constexpr std::uint32_t kCliff = 0xFF907050u;
    WriteFile("cliffs\\ash.tga", testing::MakeTga(4, 4, std::vector<std::uint32_t>(16, kCliff)));
    ASSERT_EQ(terrain->Cliffs().FindOrAdd(testing::kAshCliff, true), 0);
    // Point (10, 10) one level up with cliff type 0: the four squares around it are cliffs.
    EditPoint(*terrain, 10, 10, [](TerrainCell& cell) { cell.layer = 0x01; });
    const std::vector<std::uint32_t> pixels = Render({9, 9, 12, 13}, kMinimapTiles);
    EXPECT_EQ(pixels[0], kCliff);      // (9, 9)
    EXPECT_EQ(pixels[4 + 1], kCliff);  // (10, 10)
    EXPECT_EQ(pixels[4 + 3], kDirt);   // (12, 10) touches no cliff square
    EXPECT_EQ(terrain->Cliffs().Colour(0), kCliff);
    // Without tiles shown the cliff shows no colour either.
    EXPECT_EQ(Render({9, 9, 12, 13}, kMinimapWater)[5], 0xFF000000u);
}

// The colour is the first tile image's alone, whether the ground's drawing loaded the cliff texture
// before the minimap asked for the colour or not, in the editor and in the game.
TEST_F(TerrainMinimapTest, ACliffsColourIsItsFirstTileImagesWhicheverAsksFirst) {
    constexpr std::uint32_t kCliff = 0xFF907050u;
    constexpr std::uint32_t kRest = 0xFF102030u;
    // The first quarter of the columns holds the first tile image in every row.
    std::vector<std::uint32_t> texels(64, kRest);
    for (int y = 0; y < 8; ++y)
        for (int x = 0; x < 2; ++x) texels[static_cast<std::size_t>(y * 8 + x)] = kCliff;
    WriteFile("cliffs\\ash.tga", testing::MakeTga(8, 8, texels));
    for (const int step : {0, 1, 2, 3}) {
        const bool drawnFirst = (step & 1) != 0;
        const bool inTheGame = (step & 2) != 0;
        SCOPED_TRACE(drawnFirst ? "the texture was loaded first" : "the colour was asked first");
        SCOPED_TRACE(inTheGame ? "in the game" : "in the editor");
        SetEditorModeFlag(inTheGame ? 0 : 1);
        Terrain fresh;
        SetUpFlat(fresh, 32, 32);
        ASSERT_EQ(fresh.Cliffs().FindOrAdd(testing::kAshCliff, true), 0);
        if (drawnFirst) {
            ASSERT_NE(fresh.Cliffs().Texture(0), nullptr);
        }
        EXPECT_EQ(fresh.Cliffs().Colour(0), kCliff);
    }
    SetEditorModeFlag(1);
}

}  // namespace
}  // namespace tessera
