#include "editor/app/views/editor_minimap.h"

#include <gtest/gtest.h>

#include "base/standard_colors.h"
#include "editor/app/input_dispatcher.h"
#include "editor/app/views/editor_world_view.h"
#include "editor/document/document_test_fixture.h"
#include "editor/document/editor_workspace.h"
#include "editor/document/map_document.h"
#include "editor/document/map_minimap.h"
#include "platform/toolkit/control.h"
#include "world/terrain/terrain.h"
#include "world/terrain/terrain_camera_bounds.h"
#include "world/terrain/terrain_grid.h"
#include "world/view/view_camera.h"
#include "world/world_names.h"

namespace tessera {
namespace {

// A 256 x 128 map in a 200 x 200 picture whose top-left corner is at (10, 50) in the window: the
// map fills the width and the middle half of the height (window rows 100..200).
class EditorMinimapTest : public testing_support::DemoDocumentTest {
  protected:
    void SetUp() override {
        DemoDocumentTest::SetUp();
        MapCreationRecord record;
        record.width = 256;
        record.height = 128;
        workspace_.NewMap(record);
        minimap_.SetBounds({10, 50, 200, 200});
        minimap_.SetWorkspace(&workspace_, 5000);
        bounds_ = workspace_.GetDocument()->GetTerrain().Grid().Bounds();
    }
    ViewCamera& Camera() { return *workspace_.GetViewCamera(); }

    EditorWorkspace workspace_;
    EditorMinimap minimap_;
    WorldRect bounds_;
};

TEST_F(EditorMinimapTest, AWideMapFillsTheWidthAndTheMiddleOfTheHeight) {
    const MinimapMatrix& matrix = minimap_.Matrix();
    EXPECT_FLOAT_EQ(matrix.scaleX, 1.0f);
    EXPECT_FLOAT_EQ(matrix.scaleY, 0.5f);
    EXPECT_FLOAT_EQ(matrix.shiftX, 0.0f);
    EXPECT_FLOAT_EQ(matrix.shiftY, 0.25f);
    // The map's corners and back.
    float u = 0.0f;
    float v = 0.0f;
    EXPECT_TRUE(minimap_.WorldToMinimap({bounds_.maxX, bounds_.maxY, 0.0f}, u, v, false));
    EXPECT_FLOAT_EQ(u, 1.0f);
    EXPECT_FLOAT_EQ(v, 0.75f);
    Vector3 world;
    ASSERT_TRUE(minimap_.MinimapToWorld(0.0f, 0.25f, world, false));
    EXPECT_FLOAT_EQ(world.x, bounds_.minX);
    EXPECT_FLOAT_EQ(world.y, bounds_.minY);
    // A point off the map: refused without clamping, at the edge with it.
    EXPECT_FALSE(minimap_.WorldToMinimap({bounds_.maxX + 500.0f, 0.0f, 0.0f}, u, v, false));
    EXPECT_FALSE(minimap_.WorldToMinimap({bounds_.maxX + 500.0f, 0.0f, 0.0f}, u, v, true));
    EXPECT_FLOAT_EQ(u, 1.0f);
}

TEST_F(EditorMinimapTest, APressOutsideTheImageIsIgnoredAndADragFollowsTheMapsEdge) {
    const Vector3 before = Camera().Target();
    struct Case {
        const char* name;
        float x;
        float y;
    };
    // Above and below the map, and beside the picture altogether.
    for (const Case& c :
         {Case{"above", 110.0f, 60.0f}, Case{"below", 110.0f, 240.0f}, Case{"beside", 230.0f, 150.0f}}) {
        SCOPED_TRACE(c.name);
        EXPECT_FALSE(minimap_.OnMouseDown(kMouseLeft, c.x, c.y));
        minimap_.OnMouseUp(kMouseLeft);
        EXPECT_EQ(Camera().Target().x, before.x);
        EXPECT_EQ(Camera().Target().y, before.y);
    }
    // The right button is not the minimap's.
    EXPECT_FALSE(minimap_.OnMouseDown(kMouseRight, 110.0f, 150.0f));
    EXPECT_FALSE(minimap_.IsDragging());

    // The picture's centre is the map's centre.
    ASSERT_TRUE(minimap_.OnMouseDown(kMouseLeft, 110.0f, 150.0f));
    EXPECT_NEAR(Camera().Target().x, (bounds_.minX + bounds_.maxX) / 2.0f, 1.0f);
    EXPECT_NEAR(Camera().Target().y, (bounds_.minY + bounds_.maxY) / 2.0f, 1.0f);
    // Dragged up out of the map and to its left quarter: along the top edge.
    ASSERT_TRUE(minimap_.OnMouseMove(60.0f, 55.0f));
    EXPECT_FLOAT_EQ(Camera().Target().y, bounds_.maxY);
    EXPECT_NEAR(Camera().Target().x, bounds_.minX + (bounds_.maxX - bounds_.minX) * 0.25f, 1.0f);
    EXPECT_TRUE(minimap_.OnMouseUp(kMouseLeft));
    // Released, a move no longer drags.
    const Vector3 released = Camera().Target();
    EXPECT_FALSE(minimap_.OnMouseMove(110.0f, 150.0f));
    EXPECT_EQ(Camera().Target().x, released.x);
}

TEST_F(EditorMinimapTest, AnUnforcedRefreshWithinASecondWaitsForTheNextUpdateAfterIt) {
    const int start = minimap_.RefreshCount();
    minimap_.Refresh(true, 5100);
    minimap_.Refresh(true, 5200);
    EXPECT_EQ(minimap_.RefreshCount(), start + 2);
    minimap_.Refresh(false, 5300);
    EXPECT_EQ(minimap_.RefreshCount(), start + 2);
    EXPECT_TRUE(minimap_.RefreshPending());
    minimap_.Update(5900);
    EXPECT_EQ(minimap_.RefreshCount(), start + 2);
    minimap_.Update(6200);
    EXPECT_EQ(minimap_.RefreshCount(), start + 3);
    EXPECT_FALSE(minimap_.RefreshPending());
}

TEST_F(EditorMinimapTest, ThePictureShowsTheMapInTheMiddleRowsWithTheTargetsCross) {
    minimap_.SetOutlineMode(EditorMinimap::kOutlineTarget);
    Camera().SetTarget({(bounds_.minX + bounds_.maxX) / 2.0f, (bounds_.minY + bounds_.maxY) / 2.0f, 0.0f});
    minimap_.Update(5000);
    const platform::toolkit::ToolkitImage& image = *minimap_.Image();
    ASSERT_EQ(image.width, 256);
    ASSERT_EQ(image.height, 256);
    const auto alpha = [&](const int x, const int y) {
        return image.pixels[static_cast<std::size_t>(y * 256 + x)] >> 24;
    };
    EXPECT_EQ(alpha(10, 10), 0u);
    EXPECT_NE(alpha(10, 100), 0u);
    EXPECT_EQ(alpha(10, 250), 0u);
    EXPECT_EQ(minimap_.OutlineVertexCount(), 4);
    EXPECT_EQ(minimap_.OutlineColour(), GetStandardColor(8, 3));
    // A target off the map is marked at its edge in the other colour.
    Camera().SetTarget({bounds_.maxX + 1000.0f, 0.0f, 0.0f});
    minimap_.Update(5000);
    EXPECT_EQ(minimap_.OutlineColour(), GetStandardColor(2, 3));
    EXPECT_FLOAT_EQ(minimap_.OutlineVertices()[2].x, 1.0f);
}

// With the playable area alone, the matrices and the world rectangle cover only the playable cells;
// the option goes to the document's minimap.
TEST_F(EditorMinimapTest, ThePlayableAreaOptionLimitsTheMatricesAndTheWorldToThePlayableCells) {
    // The demo map leaves a margin around its playable area.
    ASSERT_TRUE(workspace_.LoadMap(testing_support::SourcePath("data/maps/demo.tmap").c_str()));
    minimap_.SetWorkspace(&workspace_, 5000);
    bounds_ = workspace_.GetDocument()->GetTerrain().Grid().Bounds();
    MapDocument& document = *workspace_.GetDocument();
    const TerrainCellRect inset = document.GetTerrain().CameraBounds().GetInsetBounds();
    ASSERT_GT(inset.minCol, 0);
    minimap_.ApplyOptions(true, true, 5000);
    EXPECT_EQ(document.Minimap().Flags() & 0xC0u, 0xC0u);
    const float w = static_cast<float>(inset.maxCol - inset.minCol);
    const float h = static_cast<float>(inset.maxRow - inset.minRow);
    EXPECT_FLOAT_EQ(minimap_.Matrix().scaleY, h / w);
    Vector3 world;
    ASSERT_TRUE(minimap_.MinimapToWorld(0.0f, minimap_.Matrix().shiftY, world, false));
    EXPECT_FLOAT_EQ(world.x, bounds_.minX + static_cast<float>(inset.minCol) * world_names::kTerrainCellSize);
    EXPECT_FLOAT_EQ(world.y, bounds_.minY + static_cast<float>(inset.minRow) * world_names::kTerrainCellSize);
    minimap_.ApplyOptions(false, false, 5000);
    EXPECT_EQ(document.Minimap().Flags() & 0xC0u, 0u);
    ASSERT_TRUE(minimap_.MinimapToWorld(0.0f, minimap_.Matrix().shiftY, world, false));
    EXPECT_FLOAT_EQ(world.x, bounds_.minX);
}

// The seen ground is outlined: four segments, corner to corner, inside the map's part of the
// picture.
TEST_F(EditorMinimapTest, TheWorldViewsGroundIsOutlinedCornerToCorner) {
    InputDispatcher dispatcher;
    EditorWorldView view(dispatcher);
    view.SetWorkspace(&workspace_);
    view.SetBounds({200, 40, 800, 600}, 1000, 800);
    minimap_.SetWorldView(&view);
    Camera().SetTarget({(bounds_.minX + bounds_.maxX) / 2.0f, (bounds_.minY + bounds_.maxY) / 2.0f, 0.0f});
    minimap_.Update(5000);
    ASSERT_EQ(minimap_.OutlineVertexCount(), 8);
    const auto& vertices = minimap_.OutlineVertices();
    for (int i = 0; i < 4; ++i) {
        EXPECT_EQ(vertices[static_cast<std::size_t>(2 * i + 1)].x,
                  vertices[static_cast<std::size_t>((2 * i + 2) % 8)].x);
        EXPECT_GE(vertices[static_cast<std::size_t>(2 * i)].y, 0.25f);
        EXPECT_LE(vertices[static_cast<std::size_t>(2 * i)].y, 0.75f);
    }
    // The far edge (the view's top) is wider than the near one on a tilted view.
    const float nearWidth = vertices[6].x - vertices[0].x;
    const float farWidth = vertices[4].x - vertices[2].x;
    EXPECT_GT(farWidth, 0.0f);
    EXPECT_GE(farWidth, nearWidth);
    view.SetWorkspace(nullptr);
}

}  // namespace
}  // namespace tessera
