#include "editor/document/map_minimap.h"

#include <gtest/gtest.h>

#include <cstdint>
#include <string>
#include <vector>

#include "base/debug_flags.h"
#include "editor/document/document_test_fixture.h"
#include "editor/document/editor_workspace.h"
#include "editor/document/map_document.h"
#include "world/placed/unit_layer.h"
#include "world/terrain/terrain.h"
#include "world/terrain/terrain_grid.h"

namespace tessera {
namespace {

constexpr int kSide = MapMinimap::kSide;
constexpr std::uint32_t kPlayableOnly = 0x80;
constexpr std::uint32_t kMarkers = 0x40;

bool Painted(const std::vector<std::uint32_t>& pixels, const int x, const int y) {
    return (pixels[static_cast<std::size_t>(y * kSide + x)] >> 24) != 0;
}

class MapMinimapTest : public testing_support::DemoDocumentTest {
  protected:
    void TearDown() override {
        ResetDebugFlags();
        DemoDocumentTest::TearDown();
    }
    static std::string Demo() { return testing_support::SourcePath("data/maps/demo.tmap"); }
};

// A map keeps its proportions in the square: a wide one fills the middle rows and every column, a
// tall one the middle columns and every row.
TEST_F(MapMinimapTest, AWideMapFillsTheMiddleRowsAndATallOneTheMiddleColumns) {
    struct Case {
        std::int32_t width;
        std::int32_t height;
    };
    for (const Case& c : {Case{128, 64}, Case{64, 128}}) {
        SCOPED_TRACE(std::to_string(c.width) + " x " + std::to_string(c.height));
        MapCreationRecord record;
        record.width = c.width;
        record.height = c.height;
        record.tileset = CodeFromString("Ashe");
        MapDocument document(record);
        const std::vector<std::uint32_t>& pixels = document.Minimap().Render();
        ASSERT_EQ(pixels.size(), static_cast<std::size_t>(kSide * kSide));
        const bool wide = c.width > c.height;
        // (along, across): along the long side every pixel, across it 64..191 only.
        const auto at = [&](const int along, const int across) {
            return wide ? Painted(pixels, along, across) : Painted(pixels, across, along);
        };
        for (const int along : {0, 128, 255}) {
            EXPECT_FALSE(at(along, 63)) << along;
            EXPECT_TRUE(at(along, 64)) << along;
            EXPECT_TRUE(at(along, 191)) << along;
            EXPECT_FALSE(at(along, 192)) << along;
        }
    }
}

TEST_F(MapMinimapTest, ThePlayableAreaFlagRebuildsOnlyWhenItChanges) {
    MapDocument document;
    ASSERT_TRUE(document.Load(Demo().c_str()));
    MapMinimap& minimap = document.Minimap();
    EXPECT_EQ(minimap.Flags(), MapMinimap::kInitialFlags);
    minimap.Build();
    const std::int32_t width = document.GetTerrain().Grid().Width();
    const std::int32_t height = document.GetTerrain().Grid().Height();
    EXPECT_EQ(minimap.LayerPixelCount(), static_cast<std::size_t>(width * height));

    minimap.SetFlag(kPlayableOnly, true);
    EXPECT_EQ(minimap.BuildCount(), 2);
    minimap.SetFlag(kPlayableOnly, true);
    EXPECT_EQ(minimap.BuildCount(), 2);
    // The playable area only: the demo map's 58 x 58 of its 64 x 64 cells.
    const TerrainCellRect inset = document.GetTerrain().CameraBounds().GetInsetBounds();
    EXPECT_EQ(inset.maxCol - inset.minCol, 58);
    EXPECT_EQ(minimap.LayerPixelCount(),
              static_cast<std::size_t>((inset.maxCol - inset.minCol) * (inset.maxRow - inset.minRow)));
    minimap.SetFlag(kPlayableOnly, false);
    EXPECT_EQ(minimap.BuildCount(), 3);
    EXPECT_EQ(minimap.LayerPixelCount(), static_cast<std::size_t>(width * height));
    // Other bits only change what is painted.
    minimap.SetFlag(kMarkers, true);
    EXPECT_EQ(minimap.BuildCount(), 3);
}

// The view asks every frame: the minimap is built the first time and again only when debug flag 1
// (four pixels per cell side) changed since. Without a device there is no texture to draw.
TEST_F(MapMinimapTest, TheViewsAskBuildsOnceAndAgainWhenThePixelsPerCellChange) {
    EditorWorkspace workspace;
    EXPECT_EQ(workspace.GetMinimapTexture(), nullptr);
    ASSERT_TRUE(workspace.LoadMap(Demo().c_str()));
    MapMinimap& minimap = workspace.GetDocument()->Minimap();
    EXPECT_EQ(workspace.GetMinimapTexture(), nullptr);
    EXPECT_EQ(workspace.GetMinimapTexture(), nullptr);
    EXPECT_EQ(minimap.BuildCount(), 1);
    EXPECT_FALSE(minimap.ScaleFlag());
    const std::size_t cells = minimap.LayerPixelCount();

    ToggleDebugFlag(1);
    workspace.GetMinimapTexture();
    EXPECT_EQ(minimap.BuildCount(), 2);
    EXPECT_TRUE(minimap.ScaleFlag());
    EXPECT_EQ(minimap.LayerPixelCount(), cells * 16);
    workspace.GetMinimapTexture();
    EXPECT_EQ(minimap.BuildCount(), 2);
}

// With flag 0x40 the preview markers lie over the minimap while the unit layer is shown.
TEST_F(MapMinimapTest, TheMarkersShowOnlyWithTheirFlagAndTheUnitLayerShown) {
    MapDocument document;
    ASSERT_TRUE(document.Load(Demo().c_str()));
    MapMinimap& minimap = document.Minimap();
    const std::vector<std::uint32_t> plain = minimap.Render();
    minimap.SetFlag(kMarkers, true);
    EXPECT_NE(minimap.Render(), plain);
    document.Units().SetShown(false);
    EXPECT_EQ(minimap.Render(), plain);
}

}  // namespace
}  // namespace tessera
