// The editor's terrain tools over the bundled demo map: its minimap picture written as a TGA file
// and read back, a start location for each of its players in a unit layer over its terrain, and
// the start locations that its units part holds.

#include <gtest/gtest.h>

#include "demo_map_fixture.h"

#include <fstream>
#include <iterator>
#include <set>
#include <string>
#include <vector>

#include "base/editor_mode.h"
#include "base/standard_colors.h"
#include "base/tga_reader.h"
#include "base/tga_writer.h"
#include "platform/support/files.h"
#include "platform/support/test_temp_dir.h"
#include "world/map/map_info.h"
#include "world/terrain/terrain.h"
#include "world/terrain/terrain_minimap.h"
#include "world/placed/unit_layer.h"
#include "world/world_facade.h"
#include "world/map/world_map_load.h"
#include "world/world_names.h"

namespace tessera {
namespace {

namespace support = platform::support;

class DemoMapEditorTest : public testing::DemoMapTest {
  protected:
    void SetUp() override {
        DemoMapTest::SetUp();
        // The editor's terrain: tiles carry their average colours.
        SetEditorModeFlag(1);
        ASSERT_EQ(WorldLoadMap(map_.c_str(), 1, 1, 0), 1);
        // The world's doodad layer brings the placed objects' view of the ground.
        ASSERT_NE(GetWorldDoodadLayer(), nullptr);
        ground_ = GetWorldRecord().placedTerrain.get();
        ASSERT_NE(ground_, nullptr);
    }
    void TearDown() override {
        DemoMapTest::TearDown();
        SetEditorModeFlag(0);
    }

    PlacedObjectTerrain* ground_ = nullptr;
};

TEST_F(DemoMapEditorTest, TheMinimapIsWrittenAsATgaAndReadsBack) {
    Terrain* const world = FindWorld();
    ASSERT_NE(world, nullptr);
    const std::int32_t w = world->Grid().Width() + 1;
    const std::int32_t h = world->Grid().Height() + 1;
    std::vector<std::uint32_t> pixels(static_cast<std::size_t>(w * h), 0);
    world->RenderMinimapImage({0, 0, h, w}, pixels.data(), kMinimapTiles | kMinimapWater);

    // North up: the picture's top row is the grid's last.
    std::vector<std::uint8_t> bytes;
    for (std::int32_t row = h - 1; row >= 0; --row) {
        for (std::int32_t col = 0; col < w; ++col) {
            const std::uint32_t c = pixels[static_cast<std::size_t>(col + row * w)];
            for (int b = 0; b < 4; ++b) bytes.push_back(static_cast<std::uint8_t>(c >> (8 * b)));
        }
    }
    const std::vector<std::uint8_t> file = EncodeTga32(w, h, bytes.data());
    support::TestTempDir folder;
    const std::string path = folder / "demo_minimap.tga";
    ASSERT_TRUE(support::WriteFileWhole(path.c_str(), file.data(), file.size()));

    std::ifstream in(path, std::ios::binary);
    const std::vector<std::uint8_t> read((std::istreambuf_iterator<char>(in)),
                                         std::istreambuf_iterator<char>());
    TgaImage tga;
    ASSERT_TRUE(TgaReadHeader(tga, read.data(), read.size()));
    EXPECT_EQ(tga.Width(), static_cast<std::uint32_t>(w));
    EXPECT_EQ(tga.Height(), static_cast<std::uint32_t>(h));
    ASSERT_TRUE(TgaReadPixels(tga, kTgaAddOpaqueAlpha));
    EXPECT_EQ(tga.pixels, bytes);

    // Three ground tiles, the cliff beside the plateau and the tinted pond give several colours;
    // every water point is bluer than the dry ground under it would be.
    std::set<std::uint32_t> colours(pixels.begin(), pixels.end());
    EXPECT_GE(colours.size(), 4u);
    std::vector<std::uint32_t> dry(pixels.size(), 0);
    world->RenderMinimapImage({0, 0, h, w}, dry.data(), kMinimapTiles);
    int water = 0;
    for (std::int32_t row = 0; row < h; ++row) {
        for (std::int32_t col = 0; col < w; ++col) {
            if (world->Water().GetWaterDepthLevels(col, row) == 0) continue;
            ++water;
            const std::size_t i = static_cast<std::size_t>(col + row * w);
            EXPECT_NE(pixels[i], dry[i]) << col << "," << row;
        }
    }
    EXPECT_GT(water, 0);
}

TEST_F(DemoMapEditorTest, EachPlayerGetsOneStartLocationOnTheMap) {
    MapInfo info;
    ASSERT_EQ(GetCachedMapInfo(map_.c_str(), &info, nullptr, nullptr, nullptr), 1);
    ASSERT_EQ(info.players.size(), 3u);
    UnitLayer layer(FindWorld(), ground_);
    for (std::size_t p = 0; p < info.players.size(); ++p) {
        const MapPlayer& player = info.players[p];
        ASSERT_NE(layer.AddStartLocation(static_cast<int>(p), {player.startX, player.startY, 0.0f}, nullptr),
                  nullptr);
    }
    // Moving the first player's start location replaces it.
    ASSERT_NE(layer.AddStartLocation(0, {0.0f, 0.0f, 0.0f}, nullptr), nullptr);
    EXPECT_EQ(layer.Count(), 3);
    float x = 0.0f;
    float y = 0.0f;
    ASSERT_TRUE(layer.GetStartLocationPosition(0, x, y));
    EXPECT_FLOAT_EQ(x, 0.0f);
    ASSERT_TRUE(layer.GetStartLocationPosition(1, x, y));
    EXPECT_FLOAT_EQ(x, info.players[1].startX);
    EXPECT_FLOAT_EQ(y, info.players[1].startY);
    // Start locations stand on the ground of the map.
    const PlacedObject& start = layer.At(layer.FindStartLocation(1));
    EXPECT_FLOAT_EQ(start.key.z, FindWorld()->GetCellHeight({x, y, 0.0f}, kHeightFull));
}

TEST_F(DemoMapEditorTest, TheUnitsPartHoldsEachPlayersStartLocation) {
    MapInfo info;
    ASSERT_EQ(GetCachedMapInfo(map_.c_str(), &info, nullptr, nullptr, nullptr), 1);
    ASSERT_EQ(info.players.size(), 3u);
    UnitLayer layer(FindWorld(), ground_);
    ASSERT_EQ(layer.Load(world_names::kMapPartBaseName), 1);
    // The three start locations and the 21 preplaced units, buildings and items (a gold mine by
    // each hall, the den's guard, a random group's element, and the lost patrol among them).
    EXPECT_EQ(layer.Count(), 24);
    for (int p = 0; p < 3; ++p) {
        float x = 0.0f;
        float y = 0.0f;
        ASSERT_TRUE(layer.GetStartLocationPosition(p, x, y)) << p;
        EXPECT_FLOAT_EQ(x, info.players[static_cast<std::size_t>(p)].startX);
        EXPECT_FLOAT_EQ(y, info.players[static_cast<std::size_t>(p)].startY);
        const PlacedObject& start = layer.At(layer.FindStartLocation(p));
        EXPECT_EQ(start.key.code, kStartLocationCode);
        EXPECT_EQ(start.tint, UnitLayer::Tint(start));
        EXPECT_EQ(start.tint, GetPlayerColor(p, kOpaqueAlphaLevel));
        EXPECT_FLOAT_EQ(start.key.z, FindWorld()->GetCellHeight({x, y, 0.0f}, kHeightFull));
    }
    // The first player starts on the plateau, the second below it.
    EXPECT_GT(layer.At(layer.FindStartLocation(0)).key.z, layer.At(layer.FindStartLocation(1)).key.z);
    EXPECT_FALSE(layer.IsModified());
}

}  // namespace
}  // namespace tessera
