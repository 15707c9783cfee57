/*
 * Checks the terrain outline on a flat 32 by 32 terrain: how a rectangle is ordered and cut, how
 * its points follow a height edit, which segments are drawn, and when a terrain makes an outline
 * of its own. Several tests rely on the order of the segments: the low Y side first, then the high
 * Y side, then the low and high X sides.
 */
#include "world/editing/terrain_outline.h"

#include <gtest/gtest.h>

#include <memory>

#include "world/editor_tool_names.h"
#include "world/editor_tools_test_support.h"
#include "world/terrain/terrain.h"

namespace tessera {
namespace {

class TerrainOutlineTest : public testing::TerrainTest {
  protected:
    void SetUp() override {
        TerrainTest::SetUp();
        owned = std::make_unique<Terrain>();
        SetUpFlat(terrain(), 32, 32);
    }
    void TearDown() override {
        owned.reset();
        TerrainTest::TearDown();
    }
    Terrain& terrain() { return *owned; }
    std::unique_ptr<Terrain> owned;
};

TEST_F(TerrainOutlineTest, SwappedRectangleIsStoredOrderedAndCutIntoSegments) {
    TerrainOutline outline(terrain());
    EXPECT_EQ(outline.Colour(), 3);
    EXPECT_FALSE(outline.IsVisible());
    // Given as minY, minX, maxY, maxX, so both pairs are the wrong way round here.
    outline.SetRect({600.0f, 1100.0f, -400.0f, 0.0f});
    EXPECT_EQ(outline.Rect().minY, -400.0f);
    EXPECT_EQ(outline.Rect().minX, 0.0f);
    EXPECT_EQ(outline.Rect().maxY, 600.0f);
    EXPECT_EQ(outline.Rect().maxX, 1100.0f);
    // 1100 along X: segments at 0, 512, 1024 on both sides; 1000 along Y: at -400, 112.
    ASSERT_EQ(outline.Segments().size(), 2u * 3u + 2u * 2u);
    // Index 2 is the third piece of the low Y side, the one cut short by the corner at 1100.
    const TerrainOutline::Segment& last = outline.Segments()[2];
    EXPECT_FLOAT_EQ(last.points.front().x, 1024.0f);
    EXPECT_FLOAT_EQ(last.points.back().x, 1100.0f);
    for (const TerrainOutline::Segment& segment : outline.Segments()) {
        EXPECT_GE(segment.points.size(), 2u);
        EXPECT_EQ(segment.indices.size(), segment.points.size());
    }
}

TEST_F(TerrainOutlineTest, ShortSideStillGetsOneSegmentOfTwoPoints) {
    TerrainOutline outline(terrain());
    outline.SetRect({0.0f, 0.0f, 10.0f, 10.0f});
    // A side of 10 is far below the spacing, so each of the four sides is one piece, held to the
    // minimum of two points.
    ASSERT_EQ(outline.Segments().size(), 4u);
    for (const TerrainOutline::Segment& segment : outline.Segments()) EXPECT_EQ(segment.points.size(), 2u);
}

TEST_F(TerrainOutlineTest, HeightsFollowAnEditUnderTheOutline) {
    TerrainOutline outline(terrain());
    // Four cells of 128 from the grid's low corner: the outline starts exactly on point (4, 4),
    // the one edited below, so its first sample takes the whole change.
    const float x = terrain().Grid().Bounds().minX + 128.0f * 4;
    const float y = terrain().Grid().Bounds().minY + 128.0f * 4;
    outline.SetRect({y, x, y + 256.0f, x + 256.0f});
    const float flat = outline.Segments()[0].points[0].z;
    EXPECT_FLOAT_EQ(flat, terrain().GetCellHeight({x, y, 0.0f}, kHeightFull) + world_names::kOutlineLift);
    EditPoint(terrain(), 4, 4, [](TerrainCell& cell) { cell.SetRawHeight(cell.RawHeight() + 400); });
    outline.UpdateHeights();
    const TerrainOutline::Segment& segment = outline.Segments()[0];
    // A raw height step of 400 is 100 in world units. The segment is two cells long and its far
    // end lies beyond the slope of the raised point, so the bottom of the box stays at the flat
    // height while the top rises.
    EXPECT_FLOAT_EQ(segment.points[0].z, flat + 100.0f);
    EXPECT_FLOAT_EQ(segment.boxMax.z, flat + 100.0f);
    EXPECT_FLOAT_EQ(segment.boxMin.z, flat);
}

TEST_F(TerrainOutlineTest, DrawsEachVisibleSegmentAsAStripInItsColour) {
    testing::InstallRecordingDevice();
    TerrainOutline outline(terrain());
    outline.SetColour(world_names::kPlayableOutlineColour);
    outline.SetRect({0.0f, 0.0f, 100.0f, 100.0f});
    // A new outline is hidden, so this draw must record nothing.
    outline.Draw();
    EXPECT_TRUE(testing::Recorder().draws.empty());
    outline.SetVisible(true);
    // Only the segments in the view: a box around the bottom side meets it and both upright sides.
    outline.UpdateVisibility(testing::BoxView({-50.0f, -20.0f, -1000.0f}, {150.0f, 20.0f, 1000.0f}));
    outline.Draw();
    ASSERT_EQ(testing::Recorder().draws.size(), 3u);
    // Segment 1 is the side at Y = 100, outside the view box that ends at Y = 20. The two upright
    // sides start at Y = 0 and so reach into it.
    EXPECT_FALSE(outline.Segments()[1].visible);
    EXPECT_EQ(testing::Recorder().draws[0].type, kPrimitiveLineStrip);
    EXPECT_EQ(testing::Recorder().draws[0].colour, GetStandardColor(12, kOpaqueAlphaLevel));
    testing::RemoveRecordingDevice();
}

TEST_F(TerrainOutlineTest, TheEditorsTerrainOutlinesItsPlayableArea) {
    EXPECT_EQ(terrain().PlayableOutline(), nullptr);
    // The flag has to be set before the second terrain is set up, since the outline is made only
    // in editor mode; the fixture's terrain was set up without it and has none.
    SetEditorModeFlag(1);
    Terrain editor;
    SetUpFlat(editor, 32, 32);
    const TerrainOutline* const outline = editor.PlayableOutline();
    ASSERT_NE(outline, nullptr);
    EXPECT_EQ(outline->Colour(), world_names::kPlayableOutlineColour);
    EXPECT_TRUE(outline->IsVisible());
    // The test constants give no outer margins: the playable area is the whole grid.
    EXPECT_FLOAT_EQ(outline->Rect().minX, editor.Grid().Bounds().minX);
    EXPECT_FLOAT_EQ(outline->Rect().maxY, editor.Grid().Bounds().maxY);
    // The first point of the first segment is the low corner of the grid, which is point (0, 0),
    // raised next.
    const float flat = outline->Segments()[0].points[0].z;
    EditPoint(editor, 0, 0, [](TerrainCell& cell) { cell.SetRawHeight(cell.RawHeight() + 400); });
    editor.RefreshOutlineHeights();
    EXPECT_FLOAT_EQ(outline->Segments()[0].points[0].z, flat + 100.0f);
    // The flag is global and would otherwise carry over into later tests.
    SetEditorModeFlag(0);
}

}  // namespace
}  // namespace tessera
