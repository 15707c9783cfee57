/*
 * Checks the terrain's grid from the bottom up: the height and index codes, grid set-up, lookups,
 * undo, change marks, normals, the memory report, and the colour ramp and quad helpers. Tests that
 * need tile tables use the TerrainTest fixture, which writes them before the test body makes its
 * Terrain; the others call free functions without a fixture. Most expected numbers follow from a
 * few sizes: a cell is 128 world units wide, a chunk is 4 by 4 cells, and a grid of n cells has n
 * + 1 points along that side.
 */
#include "world/terrain/terrain.h"

#include <gtest/gtest.h>

#include <fstream>
#include <iterator>
#include <string>
#include <vector>

#include "base/desktop_files.h"

#include "world/terrain/terrain_test_support.h"

namespace tessera {
namespace {

using testing::TerrainTest;

// A raw step is a quarter of a world unit and 0x2000 stands for height 0, so 0x3FFF steps span
// 16383 / 4 = 4095.75. The loop tries each raw value, since one that came back changed would shift
// the ground on every decode and encode.
TEST(TerrainHeightCode, RawValuesSpanTheRangeAndSurviveARoundTrip) {
    EXPECT_EQ(DecodeHeight(0x2000), 0.0f);
    EXPECT_EQ(DecodeHeight(0x3FFF) - DecodeHeight(0), 4095.75f);
    for (std::uint32_t raw = 0; raw <= kRawHeightMask; ++raw) {
        ASSERT_EQ(EncodeHeight(DecodeHeight(raw)), raw) << raw;
    }
    // Heights beyond the code keep the nearest end instead of wrapping into the other one.
    EXPECT_EQ(EncodeHeight(-5000.0f), 0u);
    EXPECT_EQ(EncodeHeight(5000.0f), kRawHeightMask);
}

// Index 256 is the world's origin and each index is 128 units: 192 gives (192 - 256) * 128 =
// -8192.
TEST(TerrainHeightCode, GridIndicesDecodeToWorldPositions) {
    const struct {
        std::uint32_t index;
        float world;
    } cases[] = {{256, 0.0f}, {0, -32768.0f}, {511, 32640.0f}, {192, -8192.0f}, {320, 8192.0f}};
    for (const auto& c : cases) {
        EXPECT_EQ(IndexToWorld(c.index), c.world) << c.index;
        EXPECT_EQ(WorldToIndex(c.world), c.index) << c.index;
    }
}

// Sides go up to the next multiple of 32 cells, 100 to 128 and 65 to 96, which makes 32 by 24
// chunks. Half of 128 cells lies on each side of the origin: 64 * 128 = 8192.
TEST_F(TerrainTest, ARequestIsRoundedToWholeChunksAndCentredOnTheOrigin) {
    Terrain terrain;
    SetUpFlat(terrain, 100, 65);
    EXPECT_EQ(terrain.Grid().Width(), 128);
    EXPECT_EQ(terrain.Grid().Height(), 96);
    EXPECT_EQ(terrain.Grid().CellCount(), 129u * 97u);
    EXPECT_EQ(terrain.Grid().Chunks().size(), 32u * 24u);
    EXPECT_EQ(terrain.Grid().Bounds().minX, -8192.0f);
    EXPECT_EQ(terrain.Grid().Bounds().maxX, 8192.0f);
    EXPECT_EQ(terrain.Grid().Bounds().minY, -6144.0f);
    EXPECT_EQ(terrain.Grid().Bounds().maxY, 6144.0f);
    Real bounds[4];
    terrain.Grid().GetBoundsReal(bounds);
    // This form of the bounds puts Y before X: minimum Y, minimum X, maximum Y, maximum X.
    EXPECT_EQ(bounds[0], -6144.0f);
    EXPECT_EQ(bounds[1], -8192.0f);
    EXPECT_EQ(bounds[2], 6144.0f);
    EXPECT_EQ(bounds[3], 8192.0f);

    const TerrainCell& point = *terrain.Grid().GetCellAt(3, 2);
    EXPECT_EQ(point.Height(), 0.0f);
    EXPECT_EQ(point.WaterLevel(), 0.0f);
    EXPECT_EQ(point.Level(), 0);
    EXPECT_EQ(point.WorldX(), -8192.0f + 3 * 128.0f);
    EXPECT_EQ(point.WorldY(), -6144.0f + 2 * 128.0f);
    // Points are numbered row by row, with 129 to a row here, not 128.
    EXPECT_EQ(point.Number(), 3u + 2u * 129u);
    // Setting up a grid doesn't count as an edit.
    EXPECT_FALSE(terrain.IsModified());
    // Sides beyond what the 9-bit indices hold are cut down.
    SetUpFlat(terrain, 2000, 0);
    EXPECT_EQ(terrain.Grid().Width(), world_names::kMaxGridSide);
    EXPECT_EQ(terrain.Grid().Height(), world_names::kMapSizeMultiple);
}

// A record no grid has placed yet reads as raw height 0x2000, which is height 0, with a normal
// pointing straight up and no tile.
TEST_F(TerrainTest, ANewPointHasTheResetRecord) {
    const TerrainCell cell;
    EXPECT_EQ(cell.heightWord, 0x80402000u);
    EXPECT_EQ(cell.waterWord, 0x80000000u);
    EXPECT_EQ(cell.TileIndex(), kNoTile);
    EXPECT_EQ(cell.layer, 0xF0);
    EXPECT_EQ(cell.flags, 0);
    EXPECT_EQ(cell.normal, (Vector3{0, 0, 1}));
    EXPECT_EQ(cell.WorldX(), 0.0f);
}

// Ground 14 with water 3 above it would need level 17, over the highest level of 15. The ground
// gives way and the water keeps its distance: ground 11, water 14. An offset of 0 makes no water
// at all and leaves the level as asked.
TEST_F(TerrainTest, WaterAboveTheHighestLevelLowersTheBase) {
    Terrain terrain;
    ASSERT_EQ(terrain.MaxLayer(), 15);
    SetUpFlat(terrain, 32, 32, 14, 3);
    const TerrainCell& point = *terrain.Grid().GetCellAt(0, 0);
    EXPECT_EQ(point.Level(), 11);
    EXPECT_TRUE(point.Has(kCellWater));
    EXPECT_EQ(point.WaterLevel(), 14 * world_names::kLayerHeight + world_names::kLayerBase);
    SetUpFlat(terrain, 32, 32, 3, 0);
    EXPECT_FALSE(terrain.Grid().GetCellAt(0, 0)->Has(kCellWater));
    EXPECT_EQ(terrain.Grid().GetCellAt(0, 0)->Level(), 3);
}

TEST_F(TerrainTest, PointAndChunkLookupsAtAndBeyondTheEdges) {
    Terrain terrain;
    SetUpFlat(terrain, 32, 32);
    // Rounded to the nearest point; beyond the last column there is none.
    EXPECT_EQ(terrain.Grid().GetNearestCellIndex({-2048 + 190, -2048 + 60, 0}), 1);
    EXPECT_EQ(terrain.Grid().GetCellIndexAt({-2048 + 190, -2048 + 60, 0}), 1);
    // 100 units past the last column is 0.78 of a cell, which rounds to column 33, and the grid
    // ends at 32.
    EXPECT_EQ(terrain.Grid().GetNearestCellIndex({2048 + 100, 0, 0}), -1);
    EXPECT_EQ(terrain.Grid().GetNearestCellIndex({0, -2048 - 200, 0}), -1);
    // A point beyond the grid belongs to the last chunk of its row.
    EXPECT_EQ(terrain.Grid().GetChunkIndexAt({2048 + 5000, -2048, 0}), 7);
    // The grid has 8 chunks a row, so column 0 of row 7 is 56. Coordinates this large don't fit an
    // integer, so they have to be limited before they are converted.
    EXPECT_EQ(terrain.Grid().GetChunkIndexAt({-1.0e20f, 1.0e20f, 0}), 7 * 8);
    EXPECT_EQ(terrain.Grid().GetCellAt(33, 0), nullptr);
    EXPECT_EQ(terrain.Grid().GetCellAt(-1, 0), nullptr);
    EXPECT_NE(terrain.Grid().GetCellAt(32, 32), nullptr);
    // The left and right edges lie 0.55 and 1.95 cells in and give columns 1 and 2; the lower and
    // upper edges lie outside the grid and are cut to rows 0 and 32.
    const TerrainCellRect rect =
        terrain.Grid().GetCellRectOfArea({-2048 + 70, -2048 - 500, -2048 + 250, 9000});
    EXPECT_EQ(rect, (TerrainCellRect{1, 0, 2, 32}));
}

// Two edits of one point share a single undo entry, which keeps the state before the first and
// after the second. Undo therefore goes from 0x2200 straight to 0x2000, without stopping at
// 0x2100. Writing back an equal record returns 0, records nothing and leaves the terrain
// unmodified.
TEST_F(TerrainTest, UndoKeepsEachPointsFirstStateAndLastState) {
    Terrain terrain;
    SetUpFlat(terrain, 32, 32);
    const std::int32_t point = static_cast<std::int32_t>(terrain.Grid().GetCellAt(5, 5)->Number());
    const TerrainCell original = *terrain.Grid().CellAt(point);
    TerrainUndoAction action;
    EXPECT_EQ(terrain.SetCellWithUndo(point, original, &action, kChangeHeights), 0) << "no change";
    EXPECT_FALSE(terrain.IsModified());
    EXPECT_EQ(action.Count(), 0u);

    TerrainCell raised = original;
    raised.SetRawHeight(0x2100);
    EXPECT_EQ(terrain.SetCellWithUndo(point, raised, &action, kChangeHeights), 1);
    raised.SetRawHeight(0x2200);
    EXPECT_EQ(terrain.SetCellWithUndo(point, raised, &action, kChangeHeights), 1);
    ASSERT_EQ(action.Count(), 1u);
    EXPECT_EQ(action.At(0).Before().RawHeight(), 0x2000u);
    EXPECT_EQ(action.At(0).After().RawHeight(), 0x2200u);
    EXPECT_TRUE(terrain.IsModified());

    terrain.Grid().CellAt(point)->depth = 7;  // scratch marks survive a replacement
    action.Undo();
    EXPECT_EQ(terrain.Grid().CellAt(point)->RawHeight(), 0x2000u);
    EXPECT_EQ(terrain.Grid().CellAt(point)->depth, 7);
    action.Redo();
    EXPECT_EQ(terrain.Grid().CellAt(point)->RawHeight(), 0x2200u);
}

// Stands in for the placed objects and keeps the calls it gets in order, so a test can tell which
// changes reach them.
class RecordingDependent : public TerrainDependent {
  public:
    void RefreshObjectsAtPoint(const std::int32_t point) override { points.push_back(point); }
    void PathingChanged(const WorldRect& area) override { areas.push_back(area); }
    std::vector<std::int32_t> points;
    std::vector<WorldRect> areas;
};

TEST_F(TerrainTest, AChangeMarksTheChunksAroundThePoint) {
    Terrain terrain;
    SetUpFlat(terrain, 32, 32);
    RecordingDependent objects;
    terrain.SetPlacedObjectManager(&objects);
    // Marks are added to the mask and not replaced, so it has to start from zero for the exact
    // values below to hold.
    for (TerrainChunk& chunk : terrain.Grid().Chunks()) chunk.changeMask = 0;
    // Point (4, 4) is the corner of chunks (0, 0), (1, 0), (0, 1) and (1, 1).
    const std::int32_t point = static_cast<std::int32_t>(terrain.Grid().GetCellAt(4, 4)->Number());
    terrain.MarkCellChanged(point, kChangeHeights);
    // Chunks are numbered 8 to a row, so the four that meet at the point are 0, 1, 8 and 9; 2 and
    // 16 are the next ones out and must stay clear.
    for (const auto& [index, expected] : std::vector<std::pair<int, std::uint16_t>>{
             {0, 0x101}, {1, 0x101}, {8, 0x101}, {9, 0x101}, {2, 0}, {16, 0}}) {
        EXPECT_EQ(terrain.Grid().Chunks()[static_cast<std::size_t>(index)].changeMask, expected) << index;
    }
    EXPECT_TRUE(objects.points.empty()) << "a height change alone leaves placed objects";
    terrain.MarkCellChanged(point, kChangeArt);
    // The art change adds 0x40 to the 0x101 already there.
    EXPECT_EQ(terrain.Grid().Chunks()[0].changeMask, 0x141) << "art changes leave pathing alone";
    terrain.MarkCellChanged(point, kChangeEverything);
    // A single entry after three changes shows that neither the height change nor the art change
    // asked for a refresh.
    EXPECT_EQ(objects.points, std::vector<std::int32_t>{point});
}

TEST_F(TerrainTest, NormalsFollowTheSlope) {
    Terrain terrain;
    SetUpFlat(terrain, 32, 32);
    EXPECT_EQ(terrain.Grid().GetCellAt(10, 10)->normal, (Vector3{0, 0, 1}));
    // A ramp rising 256 over the two cells around point (10, 10) along X: 45 degrees.
    terrain.Grid().GetCellAt(9, 10)->SetRawHeight(EncodeHeight(-128.0f));
    terrain.Grid().GetCellAt(11, 10)->SetRawHeight(EncodeHeight(128.0f));
    // The neighbours differ by 256 over 256 units, a slope of 1, so the normal is (-1, 0, 1)
    // divided by the square root of 2. Y is exactly 0 because the neighbours above and below are
    // level.
    terrain.ComputeCellNormal(10, 10);
    const Vector3 n = terrain.Grid().GetCellAt(10, 10)->normal;
    EXPECT_NEAR(n.x, -0.70710677f, 1e-6f);
    EXPECT_EQ(n.y, 0.0f);
    EXPECT_NEAR(n.z, 0.70710677f, 1e-6f);
    // The edge has no left neighbour: flat along X.
    terrain.Grid().GetCellAt(1, 0)->SetRawHeight(EncodeHeight(500.0f));
    terrain.ComputeCellNormal(0, 0);
    EXPECT_EQ(terrain.Grid().GetCellAt(0, 0)->normal.x, 0.0f);
}

TEST_F(TerrainTest, TheTilesetGivesTheTileListAndAnEmptyTerrainReportsNoGrid) {
    const std::string report = dir_.path() + "/memory.txt";
    Terrain terrain;
    const std::uint64_t empty = terrain.ReportMemoryUsage(kReportToFile, report.c_str());
    const std::string lines = testing_support::ReadText(report);
    // The bytes on the line of a category.
    const auto bytesOf = [&lines](const std::string& label) {
        // The leading newline and trailing space make the label match a whole word at the start of
        // a line. A missing line gives -1, so it can't pass for a category of 0 bytes.
        const std::size_t at = lines.find("\n" + label + " ");
        return at == std::string::npos ? -1L : std::stol(lines.substr(at + 1 + label.size()));
    };
    EXPECT_EQ(bytesOf("cells"), 0) << lines;
    EXPECT_EQ(bytesOf("chunks"), 0) << lines;

    SetUpFlat(terrain, 32, 32);
    ASSERT_EQ(terrain.TileList().Tiles().size(), 4u);
    EXPECT_EQ(terrain.TileList().Tiles()[0].code, testing::kDirt);
    EXPECT_EQ(terrain.TileList().TilesetLetter(), 'A');
    // A lower bound, as other categories may grow with the grid too; 32 cells a side need 33
    // points.
    EXPECT_GE(terrain.ReportMemoryUsage(-1), empty + 33u * 33u * sizeof(TerrainCell));
    terrain.Clear();
    EXPECT_EQ(terrain.Grid().Width(), 0);
    EXPECT_TRUE(terrain.Grid().Chunks().empty());
    EXPECT_EQ(terrain.Grid().Chunks().capacity(), 0u) << "the chunk array is freed, not only emptied";
    EXPECT_EQ(terrain.Grid().CellCount(), 0u);
    EXPECT_EQ(terrain.Grid().GetCellAt(0, 0), nullptr);
}

TEST(TerrainColorRamps, ChannelsBlendAndRoundAsTheirWidthAsks) {
    std::uint32_t wide[5] = {};
    FillColorRamp32(wide, 0, 0xFF000000u, 4, 0x00FF8040u);
    EXPECT_EQ(wide[0], 0xFF000000u);
    // Halfway, a change of 255 is 127.5 and loses its half: alpha falls by 127 from 255 to 0x80,
    // and red rises by 127 from 0 to 0x7F.
    EXPECT_EQ(wide[2], 0x807F4020u);
    EXPECT_EQ(wide[4], 0x00FF8040u);
    std::uint16_t narrow[2] = {};
    FillColorRamp16(narrow, 0, 0xFFF70710u, 1, 0x00000000u);
    // 0xFF and 0xF7 are not rounded up; 0x07 + 8 and 0x10 + 8 are.
    EXPECT_EQ(narrow[0], 0xFF01u);
    EXPECT_EQ(narrow[1], 0x0000u);
}

TEST(TerrainQuads, PointsOnTheEdgesAreInside) {
    // The corners go row by row, not around the outline.
    const std::array<std::array<float, 2>, 4> quad = {{{0, 0}, {10, 0}, {0, 10}, {10, 10}}};
    const struct {
        float x, y;
        bool inside;
    } cases[] = {{0, 0, true}, {10, 10, true},     {5, 10, true},
                 {5, 5, true}, {10.01f, 5, false}, {-0.01f, 5, false}};
    for (const auto& c : cases) EXPECT_EQ(PointInQuad(c.x, c.y, quad), c.inside) << c.x << "," << c.y;
}

}  // namespace
}  // namespace tessera
