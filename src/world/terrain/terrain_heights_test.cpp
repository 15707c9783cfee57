/*
 * Checks the height queries on small grids whose answers can be worked out by hand. Most cases
 * start from a flat terrain, raise a single grid point and compare the live queries, the mesh
 * triangles, the slopes or the precomputed grids with the expected number. The precomputed grids
 * are copies, so a test that edits a point and then reads them has to build them first. Many
 * comparisons are exact, which works because the chosen offsets are simple binary fractions of a
 * cell.
 */
#include <gtest/gtest.h>

#include "world/terrain/terrain.h"
#include "world/terrain/terrain_test_support.h"

namespace tessera {
namespace {

using testing::TerrainTest;
namespace names = world_names;

// The height of a flat grid at the given level. Level 2 comes to 0, which is why the tests on
// level 2 can expect an encoded height such as 100 back unchanged.
constexpr float kLevelHeight(const int level) {
    return static_cast<float>(level) * names::kLayerHeight + names::kLayerBase;
}

TEST(TerrainQuadInterpolation, BlendsTheCornersAndLeavesPointsOutsideAlone) {
    const float corners[4] = {0.0f, 128.0f, 64.0f, 256.0f};
    const struct {
        float x, y, z;
    } cases[] = {{0, 0, 0}, {128, 0, 128}, {0, 128, 64}, {128, 128, 256}, {64, 64, 112}, {32, 0, 32}};
    for (const auto& c : cases) {
        // Starting from 10 instead of 0 shows that the height is added to z. At (64, 64) the four
        // weights are a quarter each: (0 + 128 + 64 + 256) / 4 = 112.
        Vector3 point{c.x, c.y, 10.0f};
        InterpolateQuadHeight(point, corners, false, nullptr, nullptr);
        EXPECT_EQ(point.z, 10.0f + c.z) << c.x << "," << c.y;
    }
    Vector3 outside{129.0f, 0.0f, 10.0f};
    InterpolateQuadHeight(outside, corners, false, nullptr, nullptr);
    EXPECT_EQ(outside.z, 10.0f);

    // In the middle the blend is (0.5, 0.5, 0), with length 0.7071, so the expected values also
    // show that the result is scaled to unit length.
    const Vector3 normals[4] = {{1, 0, 0}, {0, 1, 0}, {1, 0, 0}, {0, 1, 0}};
    Vector3 normal{};
    Vector3 middle{64, 64, 0};
    InterpolateQuadHeight(middle, corners, true, &normal, normals);
    EXPECT_NEAR(normal.x, 0.70710677f, 1e-6f);
    EXPECT_NEAR(normal.y, 0.70710677f, 1e-6f);
}

TEST_F(TerrainTest, TheFarEdgeBelongsToTheLastCellAndBeyondItIsNothing) {
    Terrain terrain;
    SetUpFlat(terrain, 32, 32, 2);
    terrain.Grid().GetCellAt(32, 5)->SetRawHeight(EncodeHeight(100.0f));
    const float maxX = terrain.Grid().Bounds().maxX;
    const float y = terrain.Grid().GetCellAt(0, 5)->WorldY();
    EXPECT_EQ(terrain.GetCellHeight({maxX, y, 0}, kHeightFull), 100.0f);
    // One full cell beyond either edge gives a column outside the grid, 33 here and -1 in the next
    // case; 1.0e30 stands for a coordinate far too large for a column number.
    EXPECT_EQ(terrain.GetCellHeight({maxX + 128.0f, y, 0}, kHeightFull), 0.0f);
    EXPECT_EQ(terrain.GetCellHeight({terrain.Grid().Bounds().minX - 128.0f, y, 0}, kHeightFull), 0.0f);
    EXPECT_EQ(terrain.GetCellHeight({1.0e30f, y, 0}, kHeightFull), 0.0f);
    // Halfway across the last square and exactly on row 5, so the two points of that row count
    // half each: (0 + 100) / 2.
    EXPECT_EQ(terrain.GetCellHeight({maxX - 64.0f, y, 0}, kHeightFull), 50.0f);
}

TEST_F(TerrainTest, EveryQueryOfAFlatGridAddsTheLevelItsPartsAsk) {
    for (const int level : {0, 2, 5}) {
        Terrain terrain;
        SetUpFlat(terrain, 32, 32, static_cast<std::uint8_t>(level));
        const Vector3 point{100.0f, -300.0f, 0.0f};
        // With no part asked for, nothing is added, whatever the level.
        EXPECT_EQ(terrain.GetCellHeight(point, 0), 0.0f) << level;
        EXPECT_EQ(terrain.GetCellHeight(point, kHeightFull), kLevelHeight(level)) << level;
        EXPECT_EQ(terrain.GetCellHeight(point, kHeightNoDeformation), kLevelHeight(level)) << level;
        EXPECT_EQ(terrain.GetCellHeight(point, kHeightFull | kHeightMesh), kLevelHeight(level)) << level;
        for (int layer = 0; layer < 4; ++layer)
            EXPECT_EQ(terrain.HeightGrids().LayerHeight(terrain.Grid().Bounds(), point, layer),
                      kLevelHeight(level));
        EXPECT_EQ(terrain.HeightGrids().SurfaceHeight(terrain.Grid().Bounds(), point), kLevelHeight(level))
            << level;
        // The mode is left as it was set up, and on a flat grid each of these selectors has to
        // give the same height whichever source it reads.
        for (const int selector : {-1, -2, -3}) {
            EXPECT_EQ(terrain.GetSurfaceHeight(point, selector), kLevelHeight(level)) << selector;
        }
        EXPECT_EQ(terrain.GetAverageHeight({-500, -500, 500, 500}), kLevelHeight(level));
    }
}

TEST_F(TerrainTest, TheMeshHeightFollowsTheTwoTrianglesOfTheSquare) {
    Terrain terrain;
    SetUpFlat(terrain, 32, 32, 2);
    // Only the corner (1, 1) of square (0, 0) is raised: the first triangle stays flat.
    terrain.Grid().GetCellAt(1, 1)->SetRawHeight(EncodeHeight(128.0f));
    const float x0 = terrain.Grid().Bounds().minX;
    const float y0 = terrain.Grid().Bounds().minY;
    // At (0.25, 0.25) of the square the raised corner plays no part. At (0.75, 0.75) the second
    // triangle gives 128 - 0.25 * 128 - 0.25 * 128 = 64. The last point is the raised one itself
    // and is read as the low corner of square (1, 1).
    EXPECT_EQ(terrain.GetCellHeight({x0 + 32, y0 + 32, 0}, kHeightFull | kHeightMesh), 0.0f);
    EXPECT_EQ(terrain.GetCellHeight({x0 + 96, y0 + 96, 0}, kHeightFull | kHeightMesh), 64.0f);
    EXPECT_EQ(terrain.GetCellHeight({x0 + 128, y0 + 128, 0}, kHeightFull | kHeightMesh), 128.0f);
    // The corner interpolation blends all four.
    EXPECT_EQ(terrain.GetCellHeight({x0 + 64, y0 + 64, 0}, kHeightFull), 32.0f);
}

TEST_F(TerrainTest, SlopesUseTheDiagonalRunWhenTheExtremesAreOpposite) {
    Terrain terrain;
    SetUpFlat(terrain, 32, 32);
    terrain.Grid().GetCellAt(4, 4)->SetRawHeight(EncodeHeight(128.0f));
    // The raised point is the far corner of square (3, 3), so the run is 128 * sqrt 2, about 181.
    // For square (4, 3) it lies straight above the lowest corner, and the run is 128.
    EXPECT_NEAR(terrain.GetCellSlopeAngle(3, 3), 35.26439f, 1e-3f) << "diagonal: atan(1 / sqrt 2)";
    EXPECT_NEAR(terrain.GetCellSlopeAngle(4, 3), 45.0f, 1e-3f) << "along a side";
    EXPECT_EQ(terrain.GetCellSlopeAngle(10, 10), 0.0f);
}

TEST(TerrainHeightGrids, SamplesBlendInsideAndHoldAtTheEdges) {
    HeightGrid grid;
    grid.columns = 3;
    grid.rows = 1;
    grid.cellSizeX = 128.0f;
    grid.cellSizeY = 128.0f;
    grid.values = {0.0f, 100.0f, 400.0f};
    // The cell centres lie at x = 64, 192 and 320. At 256, halfway between the last two, the blend
    // is (100 + 400) / 2 = 250; before the first centre the first value holds, even at -500,
    // outside the bounds.
    const WorldRect bounds{0, 0, 128, 384};
    const struct {
        float x, value;
    } cases[] = {{64, 0}, {128, 50}, {192, 100}, {256, 250}, {320, 100}, {383, 100}, {0, 0}, {-500, 0}};
    for (const auto& c : cases) {
        EXPECT_EQ(TerrainHeightGrids::Sample(grid, bounds, {c.x, 64, 0}), c.value) << c.x;
    }
}

TEST_F(TerrainTest, ModeZeroAnswersGroundFromTheCellAverages) {
    Terrain terrain;
    SetUpFlat(terrain, 32, 32, 2);
    terrain.Grid().GetCellAt(1, 1)->SetRawHeight(EncodeHeight(400.0f));
    // The layers have to be built after the edit, or they would still hold the flat ground.
    terrain.BuildHeightLayers(true, 0);
    const TerrainCell& point = *terrain.Grid().GetCellAt(1, 1);
    const Vector3 at{point.WorldX(), point.WorldY(), 0};
    EXPECT_EQ(terrain.GetSurfaceHeight(at, -1), 400.0f);
    // Until here the mode was not 0 and the live point answered 400. Each surrounding cell's mean
    // is 400 / 4 = 100, and the point lies midway between the four centres, so blending them gives
    // 100 again.
    terrain.SetMode(0);
    // The four cells around the point each hold a quarter of it.
    EXPECT_EQ(terrain.GetSurfaceHeight(at, -1), 100.0f);
    EXPECT_EQ(terrain.GetSurfaceHeight(at, -2), 100.0f);
    EXPECT_EQ(terrain.GetSurfaceHeight(at, 7), 0.0f) << "no layer 7";
    ASSERT_EQ(terrain.HeightGrids().Layers().size(), 4u);
    // Three halvings take 32 columns to 16, 8 and 4, while the cell size doubles from 128 to 1024.
    EXPECT_EQ(terrain.HeightGrids().Layers()[3].columns, 4);
    EXPECT_EQ(terrain.HeightGrids().Layers()[3].cellSizeX, 1024.0f);
}

TEST_F(TerrainTest, TheSurfaceGridRisesToWaterAndSpreadsItsPeaks) {
    WriteWaterTable("0.078125");  // 10 units
    Terrain terrain;
    SetUpFlat(terrain, 32, 32, 2, 1);
    terrain.HeightGrids().BuildSurface(terrain);
    const float water = kLevelHeight(3) + 10.0f;
    EXPECT_EQ(terrain.HeightGrids().SurfaceHeight(terrain.Grid().Bounds(), {0, 0, 0}), water);
    terrain.HeightGrids().RaiseSurfaceArea(terrain, {0, 0, 40, 40}, 500.0f);
    const float ground = kLevelHeight(2);
    // The surface grid has 128 cells a side, four per terrain cell, and world (0, 0) is the low
    // corner of cell (64, 64). The raised value is the ground plus the offset, not the water plus
    // the offset.
    EXPECT_EQ(terrain.HeightGrids().Surface().values[64 + 64 * 128], ground + 500.0f);
    EXPECT_EQ(terrain.HeightGrids().Surface().values[63 + 64 * 128], water);
    terrain.HeightGrids().SpreadSurface();
    // The peak spread one cell each way and the grid halved once.
    EXPECT_EQ(terrain.HeightGrids().Surface().columns, 64);
    EXPECT_EQ(terrain.HeightGrids().Surface().cellSizeX, 64.0f);
    EXPECT_EQ(terrain.HeightGrids().Surface().values[32 + 32 * 64], ground + 500.0f);
    // Cell (31, 31) joins the old cells 62 and 63 both ways. The spread peak reached (63, 63)
    // alone of those four, hence one peak and three water heights in the mean. Cell (30, 30) joins
    // 60 and 61, which it did not reach.
    EXPECT_EQ(terrain.HeightGrids().Surface().values[31 + 31 * 64], (ground + 500.0f + 3 * water) / 4);
    EXPECT_EQ(terrain.HeightGrids().Surface().values[30 + 30 * 64], water);
}

}  // namespace
}  // namespace tessera
