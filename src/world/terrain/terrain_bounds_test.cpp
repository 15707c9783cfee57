/*
 * Checks the camera bounds and the grid resize on flat terrains whose numbers can be worked out by
 * hand. Every test starts from the same constants, builds its own Terrain, lays it flat at a given
 * size and then acts through CameraBounds() or Resize(). Results are read back from the places
 * that must follow a change: the corners and their box, the cell marks, the pathing grid, the
 * outline, the weather grid and the shading maps. Tests that need the outline or the editor's
 * pathing turn the editor mode on before they build the terrain.
 */
#include <gtest/gtest.h>

#include "base/editor_mode.h"
#include "world/view/camera_bounds_display.h"
#include "world/terrain/terrain.h"
#include "world/terrain/terrain_weather.h"
#include "world/terrain/terrain_test_support.h"

namespace tessera {
namespace {

using testing::TerrainTest;

class BoundsTest : public TerrainTest {
  protected:
    // The side limits of 32 and 128 are what the resize cases run into. Margins are read as whole
    // cells, so one margin cell comes to 128 world units; changing either setting moves the
    // numbers expected below.
    void SetUp() override {
        TerrainTest::SetUp();
        AddText("[MapDefaults]\nMIN_MAP_SIDE=32\nMAX_MAP_SIDE=128\n");
        WriteConstants(std::string(kTerrainConstants) +
                       "[TerrainCameraMargins]\nBottom=1\nLeft=1\nTop=1\nRight=1\n");
    }
};

TEST_F(BoundsTest, ALargeMapIsCentredAndItsCameraBoundsSitInsideTheMargins) {
    Terrain terrain;
    // 128 cells of 128 units make 16384 units, so a centred grid runs from -8192 to 8192.
    SetUpFlat(terrain, 128, 128);
    Real bounds[4];
    terrain.Grid().GetBoundsReal(bounds);
    EXPECT_EQ(bounds[0], -8192.0f);
    EXPECT_EQ(bounds[1], -8192.0f);
    EXPECT_EQ(bounds[2], 8192.0f);
    EXPECT_EQ(bounds[3], 8192.0f);
    const Vector3 centre = terrain.Grid().GetCentre();
    EXPECT_EQ(centre.x, 0.0f);
    EXPECT_EQ(centre.y, 0.0f);
    const WorldRect box = terrain.CameraBounds().GetCameraBoundsBox();
    EXPECT_EQ(box.minX, -8192.0f + 128.0f);
    EXPECT_EQ(box.maxY, 8192.0f - 128.0f);
    // Inside the box widened by the margins, but not inside the camera bounds themselves.
    const Vector3 edge{-8192.0f + 64.0f, 0.0f, 0.0f};
    // The point's x is -8128: left of the camera edge at -8064, but right of -8192, where the
    // margin puts the widened edge.
    EXPECT_FALSE(terrain.CameraBounds().IsInCameraBounds(edge));
    EXPECT_TRUE(terrain.CameraBounds().IsInMarginBounds(edge));
    const Vector3 clamped = terrain.CameraBounds().ClampToCameraBounds({-9000.0f, 9000.0f, 5.0f});
    EXPECT_EQ(clamped.x, box.minX);
    EXPECT_EQ(clamped.y, box.maxY);
    EXPECT_EQ(clamped.z, 5.0f);
}

TEST_F(BoundsTest, UnchangedCornersChangeNothingAndNewOnesReachThePathing) {
    // Set before the terrain is built, because the outline is made only by an update that runs
    // while the flag is nonzero.
    SetEditorModeFlag(1);
    Terrain terrain;
    SetUpFlat(terrain, 32, 32);
    ASSERT_NE(terrain.CameraBounds().BoundsDisplay(), nullptr);
    EXPECT_EQ(terrain.CameraBounds().BoundsDisplay()->LineKind(), world_names::kBoundsDisplayLineKind);
    const CameraCorners before = terrain.CameraBounds().CameraBounds();
    // No corner moves as far as the epsilon, so the call returns before it reaches the modified
    // flag, although marking was asked for.
    EXPECT_FALSE(terrain.CameraBounds().SetCameraBounds(before, true));
    EXPECT_FALSE(terrain.IsModified());

    // Four cells in from the bounds on every side, then the one-cell margins.
    EXPECT_TRUE(terrain.CameraBounds().SetCameraBoundsInset({4, 4, 4, 4}, true));
    EXPECT_TRUE(terrain.IsModified());
    const WorldRect box = terrain.CameraBounds().GetCameraBoundsBox();
    // Four inset cells and one margin cell: 5 * 128 = 640 units from the left edge.
    EXPECT_EQ(box.minX, terrain.Grid().Bounds().minX + 5 * 128.0f);
    EXPECT_EQ(terrain.CameraBounds().BoundsDisplay()->Box().minX, box.minX);
    // Cells between the inset bounds and the map edge are marked, and refuse every pathing kind.
    EXPECT_TRUE(terrain.Grid().GetCellAt(3, 10)->Has(kCellOutsideInset));
    EXPECT_FALSE(terrain.Grid().GetCellAt(4, 10)->Has(kCellOutsideInset));
    // A terrain cell is four pathing cells wide, so pathing column 17 lies in terrain column 4:
    // unmarked, but still left of the camera bounds at column 5. Pathing column 40 is terrain
    // column 10, inside them.
    EXPECT_EQ(terrain.Pathing().GetPathingFlags(4 * 4 + 1, 40, 1), 0x3F & ~0x08);
    EXPECT_EQ(terrain.Pathing().GetPathingFlags(4 * 10, 40, 1) & 0x07, 0);
}

TEST_F(BoundsTest, ACellCountsAsInsideByItsCorners) {
    Terrain terrain;
    SetUpFlat(terrain, 32, 32);
    // The camera bounds start at grid column and row 5 (edges count as inside).
    ASSERT_TRUE(terrain.CameraBounds().SetCameraBoundsInset({4, 4, 4, 4}, false));
    // Cell (4, 4) has one corner inside, the point (5, 5); cell (4, 10) has two, (5, 10) and (5,
    // 11). Cell (5, 10) has all four, the left ones exactly on the edge, and cell (2, 2) reaches
    // no further than point 3.
    const struct {
        std::int32_t col, row;
        bool any, all;
    } cases[] = {{4, 4, true, false}, {4, 10, true, false}, {5, 10, true, true}, {2, 2, false, false}};
    for (const auto& c : cases) {
        EXPECT_EQ(terrain.CameraBounds().IsCellInCameraBounds(c.col, c.row, false), c.any)
            << c.col << "," << c.row;
        EXPECT_EQ(terrain.CameraBounds().IsCellInCameraBounds(c.col, c.row, true), c.all)
            << c.col << "," << c.row;
    }
}

TEST_F(BoundsTest, TheEditorDragsOnlyACornerThatStandsAlone) {
    Terrain terrain;
    SetUpFlat(terrain, 32, 32);
    // This is a copy. A reference would follow the drag, and the checks below would compare the
    // corner with its own moved position.
    const auto corner = terrain.CameraBounds().GetCameraBoundsCorner(3);
    // The point is sqrt(10000 + 400), about 102 units, from the corner, which is within reach.
    terrain.CameraBounds().MoveCameraBoundsCorner({corner[0] - 100.0f, corner[1] - 20.0f, 0.0f});
    EXPECT_EQ(terrain.CameraBounds().GetCameraBoundsCorner(3)[0], corner[0] - 100.0f);
    // A drag does not go through SetCameraBounds, where the modified flag is set.
    EXPECT_FALSE(terrain.IsModified());
    // Too far from every corner: nothing.
    terrain.CameraBounds().MoveCameraBoundsCorner({0.0f, 0.0f, 0.0f});
    EXPECT_EQ(terrain.CameraBounds().GetCameraBoundsCorner(3)[0], corner[0] - 100.0f);

    // A camera area a cell and a half wide: near one corner is near another too.
    const float x = terrain.Grid().Bounds().minX + 1000.0f;
    const float y = terrain.Grid().Bounds().minY + 1000.0f;
    // WorldRect lists y before x: {minY, minX, maxY, maxX}.
    ASSERT_TRUE(terrain.CameraBounds().SetCameraBoundsRect({y, x, y + 192.0f, x + 192.0f}, false));
    // Corner 0 is about 14 units away and corner 1 about 182, near enough to block the drag, so
    // corner 0 stays put.
    terrain.CameraBounds().MoveCameraBoundsCorner({x + 10.0f, y + 10.0f, 0.0f});
    EXPECT_EQ(terrain.CameraBounds().GetCameraBoundsCorner(0)[0], x);
    EXPECT_EQ(terrain.CameraBounds().GetCameraBoundsCorner(0)[1], y);
}

TEST_F(BoundsTest, GrowingOnTheLeftCopiesTheEdgeColumn) {
    Terrain terrain;
    SetUpFlat(terrain, 32, 32);
    // The height differs from row to row, so a point copied from the wrong row would show; row 5
    // gets 50.
    for (std::int32_t row = 0; row <= 32; ++row) {
        EditPoint(terrain, 0, row, [row](TerrainCell& c) {
            c.SetRawHeight(EncodeHeight(static_cast<float>(10 * row)));
            c.SetTileIndex(2);
            c.SetLevel(3);
        });
    }
    const std::uint32_t firstX = terrain.Grid().GetCellAt(0, 0)->XIndex();
    // Kept by value, since the resize replaces the grid's points.
    const TerrainCell oldSecond = *terrain.Grid().GetCellAt(1, 5);
    // Cleared so that the check after the resize depends on the resize alone.
    terrain.SetModified(false);

    const TerrainCell oldLast = *terrain.Grid().GetCellAt(32, 5);
    const std::int32_t weatherColumns = terrain.GetWeatherGrid().Columns();

    // Two columns more: the side grows to whole chunk rows of 32, and no old column is lost.
    ASSERT_EQ(terrain.Resize({0, 2, 0, 0}), 1);
    EXPECT_EQ(terrain.Grid().Width(), 64);
    EXPECT_EQ(terrain.Grid().Height(), 32);
    EXPECT_EQ(terrain.Grid().GetCellAt(34, 5)->XIndex(), oldLast.XIndex()) << "the old last column moved two";
    EXPECT_EQ(terrain.Grid().GetCellAt(34, 5)->RawHeight(), oldLast.RawHeight());
    EXPECT_EQ(terrain.Grid().GetCellAt(64, 5)->XIndex(), oldLast.XIndex() + 30)
        << "the extra cells come on the right";
    EXPECT_TRUE(terrain.IsModified());
    // Columns 0 and 1 are new copies of the old column 0, which itself now stands at column 2.
    // Their variation is not compared, because new points draw their own.
    for (const std::int32_t col : {0, 1, 2}) {
        const TerrainCell& cell = *terrain.Grid().GetCellAt(col, 5);
        EXPECT_EQ(cell.Height(), 50.0f) << col;
        EXPECT_EQ(cell.TileIndex(), 2) << col;
        EXPECT_EQ(cell.Level(), 3) << col;
        EXPECT_EQ(cell.XIndex(), firstX - 2 + static_cast<std::uint32_t>(col)) << col;
        // 64 cells need 65 points in a row, so the numbers step by 65 from one row to the next.
        EXPECT_EQ(cell.Number(), static_cast<std::uint32_t>(col + 5 * 65)) << col;
    }
    // The old second column, moved two to the right, is the same point.
    const TerrainCell& moved = *terrain.Grid().GetCellAt(3, 5);
    EXPECT_EQ(moved.RawHeight(), oldSecond.RawHeight());
    EXPECT_EQ(moved.variation, oldSecond.variation);
    EXPECT_EQ(moved.layer, oldSecond.layer);
    EXPECT_EQ(moved.XIndex(), oldSecond.XIndex());
    EXPECT_EQ(terrain.Grid().Bounds().minX, IndexToWorld(firstX - 2));
    // A chunk is four cells on a side: 64 / 4 across and 32 / 4 up.
    EXPECT_EQ(terrain.Grid().Chunks().size(), 16u * 8u);
    EXPECT_EQ(terrain.GetWeatherGrid().Columns(), weatherColumns + 32 * 128 / 512)
        << "the weather grid covers the new width";
}

TEST_F(BoundsTest, ResizeKeepsTheMapSizeLimitsAndTheIndexRange) {
    const struct {
        // Cells to add as {bottom, left, top, right}; a negative count takes cells away.
        std::array<std::int32_t, 4> cells;
        int result;
        std::int32_t width;
        std::int32_t height;
    } cases[] = {
        {{0, 0, 0, -40}, 1, 32, 64},   // below the smallest side: the smallest
        {{0, 0, 300, 0}, 1, 64, 128},  // above the largest: the largest
        {{0, 0, 10, 20}, 1, 96, 96},   // 84 and 74 grow to 96
        {{0, 0, 0, -2}, 1, 64, 64},    // 62 grows back to 64: the far side gives the cells back
        {{0, 300, 0, 0}, 0, 64, 64},   // the grid would reach below index 0
    };
    for (const auto& c : cases) {
        // A new terrain for each case, since a resize would otherwise start from the size the last
        // one left.
        Terrain terrain;
        SetUpFlat(terrain, 64, 64);
        EXPECT_EQ(terrain.Resize(c.cells), c.result) << c.cells[1] << " " << c.cells[2] << " " << c.cells[3];
        EXPECT_EQ(terrain.Grid().Width(), c.width);
        EXPECT_EQ(terrain.Grid().Height(), c.height);
        // There is one more point than cells along each side, while the shading map has one entry
        // per cell: for 96 by 96 that is 9409 points and 9216 entries.
        EXPECT_EQ(terrain.Grid().CellCount(), static_cast<std::size_t>((c.width + 1) * (c.height + 1)));
        EXPECT_EQ(terrain.Shading().Current().size(), static_cast<std::size_t>(c.width * c.height));
    }
}

TEST_F(BoundsTest, TheEditorsPathingGridKeepsItsCellsThroughAResize) {
    SetEditorModeFlag(1);
    Terrain terrain;
    SetUpFlat(terrain, 32, 32);
    terrain.Pathing().SetPathingLayerByte(40, 50, 8, 0x5A);
    terrain.Pathing().ChangeBlockerCount(40, 50, 2, 0x02, true);
    // 32 terrain cells added at the left and bottom shift the old contents by 32 * 4 = 128 pathing
    // cells both ways.
    ASSERT_EQ(terrain.Resize({32, 32, 0, 0}), 1);
    EXPECT_EQ(terrain.Pathing().PathingWidth(), 64 * 4);
    EXPECT_EQ(terrain.Pathing().GetPathingFlags(40 + 128, 50 + 128, 8), 0x5A);
    EXPECT_TRUE(terrain.Pathing().TestPathingFlags(40 + 128, 50 + 128, 2, 0x02));
    // The old place now lies in the added area, so the byte must have moved and not been
    // duplicated.
    EXPECT_EQ(terrain.Pathing().GetPathingFlags(40, 50, 8), 0);
}

}  // namespace
}  // namespace tessera
