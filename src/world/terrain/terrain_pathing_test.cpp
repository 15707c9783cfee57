/*
 * Checks how a terrain's pathing grid is filled, read and exported: layers chosen by selector
 * bits, counted blockers, kinds refused by ground and water, area masks, the written path map and
 * the overlay. Tests on PathingTest start from a flat 32 x 32 terrain at level 2 with the editor
 * flag on, which gives 128 x 128 pathing cells. Edits to grid points reach the terrain layer only
 * through a build, so a test edits its points, calls UpdateAllPathing and then reads the flags.
 * The path map test goes further and reads the saved file back through the PathGrid.
 */
#include <gtest/gtest.h>

#include <fstream>
#include <iterator>
#include <vector>

#include "object/map_rect.h"
#include "object/type_registry.h"
#include "pathing/path_grid.h"
#include "pathing/path_map_reader.h"
#include "platform/objects/memory_stream.h"
#include "world/terrain/terrain.h"
#include "world/terrain/terrain_test_support.h"

namespace tessera {
namespace {

using testing::TerrainTest;

class PathingTest : public TerrainTest {
  protected:
    // The editor flag is set before the terrain is made and laid out; without it the terrain has
    // no pathing grid, and the writes in these tests would be dropped.
    void SetUp() override {
        TerrainTest::SetUp();
        SetEditorModeFlag(1);
        terrain_ = std::make_unique<Terrain>();
        SetUpFlat(*terrain_, 32, 32, 2);
    }
    Terrain& terrain() { return *terrain_; }
    // The pathing cell (col, row) lies in terrain cell (col / 4, row / 4).
    static constexpr std::int32_t kCol = 41;
    // With column 41 this is terrain cell (41 / 4, 22 / 4) = (10, 5), well inside the grid.
    static constexpr std::int32_t kRow = 22;

    std::unique_ptr<Terrain> terrain_;
};

TEST_F(PathingTest, SelectorsPickLayersAndTheOverrideHidesTheTerrainLayer) {
    // Read selectors are a bit mask: 1 the terrain layer, 2 layer A, 4 layer B, -1 all of them.
    // Each layer gets a bit of its own here, so the result shows which layers answered: selector 6
    // gives 0x02 | 0x04 = 0x06, selector 3 gives 0x01 | 0x02 = 0x03.
    terrain().Pathing().SetPathingLayerByte(kCol, kRow, 1, 0x01);       // terrain layer
    terrain().Pathing().ChangeBlockerCount(kCol, kRow, 2, 0x02, true);  // layer A
    // ChangeBlockerCount reaches layer B with 0, while the readers name the same layer with 4.
    terrain().Pathing().ChangeBlockerCount(kCol, kRow, 0, 0x04, true);  // layer B
    EXPECT_EQ(terrain().Pathing().GetPathingFlags(kCol, kRow, 6), 0x06);
    EXPECT_EQ(terrain().Pathing().GetPathingFlags(kCol, kRow, 3), 0x03);
    EXPECT_EQ(terrain().Pathing().GetPathingFlags(kCol, kRow, -1), 0x07);
    EXPECT_TRUE(terrain().Pathing().TestPathingFlags(kCol, kRow, 4, 0x04));
    EXPECT_FALSE(terrain().Pathing().TestPathingFlags(kCol, kRow, 2, 0x04));

    // Bit 0x40 is the override. Selector 3 then gives 0x02 | 0x40 = 0x42, without the 0x01 of the
    // terrain layer.
    terrain().Pathing().ChangeBlockerCount(kCol, kRow, 2, 0x40, true);
    EXPECT_EQ(terrain().Pathing().GetPathingFlags(kCol, kRow, 3), 0x42)
        << "the override drops the terrain layer";
    EXPECT_EQ(terrain().Pathing().GetPathingFlags(kCol, kRow, 1), 0x01)
        << "alone the terrain layer still answers";

    // 8 | 4 names two layers and the write lands in that of bit 4, replacing its whole byte: the
    // 0x04 counted there before is not part of 0x19.
    terrain().Pathing().SetPathingLayerByte(kCol, kRow, 8 | 4, 0x19);
    EXPECT_EQ(terrain().Pathing().GetPathingFlags(kCol, kRow, 4), 0x19) << "only the first matching layer";
    EXPECT_EQ(terrain().Pathing().GetPathingFlags(kCol, kRow, 8), 0x00);
}

TEST_F(PathingTest, BlockersAreCountedPastThePackedCounters) {
    // Each call counts both bits of 0x11, so both counters reach 40 and the flags must hold until
    // the 40th removal.
    for (int i = 0; i < 40; ++i) terrain().Pathing().ChangeBlockerCount(kCol, kRow, 2, 0x10 | 0x01, true);
    terrain().Pathing().SetPathingFlags(kCol, kRow, 2, 0x08, true);  // kept by the rewrites
    for (int i = 0; i < 39; ++i) terrain().Pathing().ChangeBlockerCount(kCol, kRow, 2, 0x10 | 0x01, false);
    // One blocker is left, so 0x10 | 0x01 still stand beside the 0x08 that was set directly: 0x19.
    EXPECT_EQ(terrain().Pathing().GetPathingFlags(kCol, kRow, 2), 0x19);
    terrain().Pathing().ChangeBlockerCount(kCol, kRow, 2, 0x10 | 0x01, false);
    EXPECT_EQ(terrain().Pathing().GetPathingFlags(kCol, kRow, 2), 0x08)
        << "the last blocker gone frees the cell";
    // One removal more than was added; it must neither bring 0x01 back nor touch 0x08.
    terrain().Pathing().ChangeBlockerCount(kCol, kRow, 2, 0x01, false);
    EXPECT_EQ(terrain().Pathing().GetPathingFlags(kCol, kRow, 2), 0x08) << "counters do not go below zero";
}

TEST_F(PathingTest, CellsOutsideTheGridAreIgnored) {
    const std::int32_t w = terrain().Pathing().PathingWidth();
    // Valid columns run from 0 to w - 1, so w is the first one past the edge. The last pair is so
    // far out that an index worked out from it would overflow.
    for (const auto& [col, row] : std::vector<std::pair<std::int32_t, std::int32_t>>{
             {-1, 0}, {0, -1}, {w, 0}, {0, terrain().Pathing().PathingHeight()}, {INT32_MIN, INT32_MAX}}) {
        // The three writes come first, so the zero read afterwards shows that they left nothing to
        // be found at this position.
        terrain().Pathing().SetPathingFlags(col, row, -1, 0xFF, true);
        terrain().Pathing().ChangeBlockerCount(col, row, 2, 0x01, true);
        terrain().Pathing().SetPathingLayerByte(col, row, 8, 0xFF);
        EXPECT_EQ(terrain().Pathing().GetPathingFlags(col, row, -1), 0) << col << "," << row;
        EXPECT_FALSE(terrain().Pathing().TestPathingFlags(col, row, -1, 0xFF));
        EXPECT_EQ(terrain().Pathing().GetCellLevelAt(col, row), -1);
    }
    // -1 is the level of no cell; a cell of the grid answers with the level the terrain was laid
    // out at.
    EXPECT_EQ(terrain().Pathing().GetCellLevelAt(0, 0), 2);
}

// Runs on TerrainTest itself, without the editor flag that PathingTest::SetUp sets. The size still
// follows the terrain, 32 * 4 = 128, but with no grid behind it writes are dropped and flag reads
// give 0.
TEST_F(TerrainTest, OutsideTheEditorThereIsNoPathingGrid) {
    Terrain terrain;
    SetUpFlat(terrain, 32, 32, 2);
    EXPECT_FALSE(terrain.Pathing().HasPathingGrid());
    EXPECT_EQ(terrain.Pathing().PathingWidth(), 128);
    terrain.Pathing().SetPathingFlags(5, 5, 1, 0x01, true);
    terrain.Pathing().ChangeBlockerCount(5, 5, 2, 0x01, true);
    EXPECT_EQ(terrain.Pathing().GetPathingFlags(5, 5, -1), 0);
    EXPECT_FALSE(terrain.Pathing().UpdatePathingCell(5, 5));
    // Levels come from the grid points and need no pathing grid.
    EXPECT_EQ(terrain.Pathing().GetCellLevelAt(5, 5), 2);
}

// Tile and blight come from the grid point nearest the pathing cell, (col + 2) / 4: column 38
// gives 40 / 4 = 10, column 37 gives 39 / 4 = 9. The cliff comes from the terrain cell, col / 4.
// Dry ground refuses floating, which is why 0x10 is in each case.
TEST_F(PathingTest, TheTerrainLayerRefusesKindsByGround) {
    Terrain& t = terrain();
    // A blighted corner refuses kind 3 alone.
    EditPoint(t, 10, 5, [](TerrainCell& c) { c.SetFlag(kCellBlight, true); });
    // A level step makes a cliff: walking and building go, flying stays.
    EditPoint(t, 21, 5, [](TerrainCell& c) { c.SetLevel(3); });
    // Tiles refuse by their fields.
    EditPoint(t, 5, 20, [](TerrainCell& c) { c.SetTileIndex(1); });   // rock: no walking
    EditPoint(t, 10, 20, [](TerrainCell& c) { c.SetTileIndex(2); });  // ice: no flying
    EditPoint(t, 15, 20, [](TerrainCell& c) { c.SetTileIndex(3); });  // mud: no building
    EditPoint(t, 20, 20, [](TerrainCell& c) { c.SetTileIndex(9); });  // beyond the list: nothing
    // Point (25, 20) is the lowest corner of the terrain cell that holds pathing cell (100, 80).
    // The boundary refuses every kind but blight: 0x37.
    EditPoint(t, 25, 20, [](TerrainCell& c) { c.SetFlag(kCellBoundary, true); });
    // The edits above change grid points only; the flags follow with this build.
    t.Pathing().UpdateAllPathing();
    const struct {
        std::int32_t col, row;
        std::uint8_t refused;
    } cases[] = {
        {40, 20, 0x08 | 0x10},                // blighted corner; floating needs water everywhere
        {38, 20, 0x08 | 0x10},                // the nearest corner of pathing columns 38 to 41 is point 10
        {37, 20, 0x10},                       // nearest corner (9, 5)
        {84, 20, 0x01 | 0x04 | 0x10 | 0x20},  // cell (21, 5) under the raised point
        {20, 80, 0x01 | 0x10},
        {40, 80, 0x02 | 0x10},
        {60, 80, 0x04 | 0x10},
        {80, 80, 0x07 | 0x10},
        {100, 80, 0x01 | 0x02 | 0x04 | 0x10 | 0x20},
        {0, 0, 0x10},
    };
    for (const auto& c : cases) {
        EXPECT_EQ(t.Pathing().GetPathingFlags(c.col, c.row, 1), c.refused) << c.col << "," << c.row;
    }
}

// A held whole build waits for the last release, and is made then only if one was asked for.
TEST_F(PathingTest, AHeldWholeBuildIsMadeOnceAtTheLastRelease) {
    Terrain& t = terrain();
    EditPoint(t, 10, 5, [](TerrainCell& c) { c.SetFlag(kCellBlight, true); });
    {
        // Scopes end in reverse order: inner goes first and leaves one hold in place, so the build
        // asked for inside it stays pending until outer is destroyed.
        const HeldPathingBuilds outer(t.Pathing());
        {
            const HeldPathingBuilds inner(t.Pathing());
            t.Pathing().UpdateAllPathing();
        }
        EXPECT_EQ(t.Pathing().GetPathingFlags(40, 20, 1) & 0x08, 0) << "still held by the outer scope";
    }
    EXPECT_EQ(t.Pathing().GetPathingFlags(40, 20, 1) & 0x08, 0x08) << "built at the last release";
    // The point is no longer blighted, but nobody asks for a build, so the stale 0x08 must survive
    // the scope below.
    EditPoint(t, 10, 5, [](TerrainCell& c) { c.SetFlag(kCellBlight, false); });
    { const HeldPathingBuilds held(t.Pathing()); }
    EXPECT_EQ(t.Pathing().GetPathingFlags(40, 20, 1) & 0x08, 0x08) << "no build was asked for";
}

TEST_F(PathingTest, WaterSetsTheWaterKinds) {
    // Water one level (128) deep everywhere: deep (class 2) from 64 on; with the surface 100 lower,
    // 28 deep: shallow.
    const struct {
        // Offsets are in levels: -0.78125 * 128 = -100. Deep water refuses walking and building,
        // shallow water building alone, and floating (0x10) is allowed in both.
        const char* offset;
        int depthClass;
        std::uint8_t refused;
    } cases[] = {{"0", 2, 0x01 | 0x04}, {"-0.78125", 1, 0x04}};
    for (const auto& c : cases) {
        // The table is written after the old terrain is gone and before the new one is made, so
        // each case works with its own offset.
        terrain_.reset();
        WriteWaterTable(c.offset);
        terrain_ = std::make_unique<Terrain>();
        Terrain& t = terrain();
        SetUpFlat(t, 32, 32, 2, 1);
        EXPECT_EQ(t.Water().GetWaterDepthClass(5, 5), c.depthClass) << c.offset;
        // Read without UpdateAllPathing, because laying out the terrain has already built the
        // layer.
        EXPECT_EQ(t.Pathing().GetPathingFlags(20, 20, 1), c.refused) << c.offset;
    }
}

TEST_F(PathingTest, AreaTestsFillAndFilterTheirMask) {
    Terrain& t = terrain();
    t.Pathing().SetPathingFlags(65, 64, 2, 0x02, true);
    t.Pathing().SetPathingFlags(66, 65, 2, 0x02, true);
    const float x = t.Grid().Bounds().minX;
    const float y = t.Grid().Bounds().minY;
    // The rectangle lists y before x: lowest y, lowest x, highest y, highest x. A pathing cell is
    // 32 wide, and the extra 1 carries the far edges into column 66 and row 65.
    const WorldRect area{y + 64 * 32, x + 64 * 32, y + 65 * 32 + 1, x + 66 * 32 + 1};  // 3 x 2 cells
    EXPECT_TRUE(t.Pathing().TestPathingAreaFlags(area, 0x02, 2, nullptr));
    std::vector<std::uint8_t> mask;
    EXPECT_TRUE(t.Pathing().TestPathingAreaFlags(area, 0x02, 2, &mask));
    // The mask runs row by row, index (col - 64) + (row - 64) * 3: cell (65, 64) is 1 and cell
    // (66, 65) is 2 + 3 = 5.
    EXPECT_EQ(mask, (std::vector<std::uint8_t>{0, 255, 0, 0, 0, 255}));
    // A mask of the right size filters: only cells still marked are tested again.
    mask = {0, 0, 0, 0, 0, 255};
    EXPECT_TRUE(t.Pathing().TestPathingAreaFlags(area, 0x02, 2, &mask));
    // Cell (65, 64) is still refused but went in as 0, so it stays 0.
    EXPECT_EQ(mask, (std::vector<std::uint8_t>{0, 0, 0, 0, 0, 255}));
    // With no cell marked none is tested, so the answer is false although two cells of the area
    // are refused.
    mask.assign(6, 0);
    EXPECT_FALSE(t.Pathing().TestPathingAreaFlags(area, 0x02, 2, &mask));
    EXPECT_EQ(mask, std::vector<std::uint8_t>(6, 0));
    // An area beyond the grid tests nothing there, and a huge one makes no huge mask.
    EXPECT_FALSE(t.Pathing().TestPathingAreaFlags({-1e30f, -1e30f, 1e30f, 1e30f}, 0x80, -1, &mask));
    EXPECT_TRUE(mask.empty());
}

TEST_F(PathingTest, A64CellMapWritesItsPathMapForThePathGrid) {
    Terrain& t = terrain();
    // Lays the fixture's terrain out again at 64 x 64, which makes 256 x 256 pathing cells and a
    // path map of 16 + 65536 bytes.
    SetUpFlat(t, 64, 64, 2);
    EditPoint(t, 10, 10, [](TerrainCell& c) { c.SetTileIndex(1); });  // rock: no walking
    EditPoint(t, 30, 40, [](TerrainCell& c) { c.SetTileIndex(2); });  // ice: no flying
    EditPoint(t, 50, 20, [](TerrainCell& c) { c.SetFlag(kCellBlight, true); });
    t.Pathing().UpdateAllPathing();
    t.Pathing().ChangeBlockerCount(200, 3, 2, 0x04, true);  // a counted blocker of layer A: no building
    t.Pathing().ChangeBlockerCount(201, 3, 0, 0x04, true);  // layer B is not written

    platform::objects::MemoryStream stream;
    t.Pathing().WritePathMap(stream);
    ASSERT_EQ(stream.Length(), 16u + 256u * 256u);
    EXPECT_EQ(std::string(reinterpret_cast<const char*>(stream.Data()), 4), "Q5PM");

    const std::string path = dir_.path() + "/map.pathmap";
    ASSERT_EQ(t.Pathing().SavePathMap(path.c_str()), 1);
    // The type registry is up before the map is read and stays up until the last look at the grid.
    CreateTypeRegistry();
    Real bounds[4];
    t.Grid().GetBoundsReal(bounds);
    ASSERT_TRUE(ReadPathMap({bounds[0], bounds[1], bounds[2], bounds[3]}, path.c_str(), 0.49f, 1));
    PathGrid& grid = *GetPathGrid();
    ASSERT_EQ(grid.Width(), 256);
    ASSERT_EQ(grid.Height(), 256);
    // Every cell reads back as its written byte asks.
    for (std::int32_t row = 0; row < 256; ++row) {
        for (std::int32_t col = 0; col < 256; ++col) {
            // One byte per cell, row by row behind the 16 byte header. The whole top byte of the
            // cell word is compared, so a bit too many fails as well as one missing.
            const std::uint8_t byte = stream.Data()[16 + col + row * 256];
            std::uint32_t expected = 0;
            if (byte & 0x02) expected |= kPathMapByte02;
            if (byte & 0x04) expected |= kPathMapByte04;
            if (byte & 0x08) expected |= kPathMapByte08;
            if (byte & 0x20) expected |= kPathMapByte20;
            ASSERT_EQ(grid.CellWordAt(col, row) & 0xFF000000u, expected) << col << "," << row;
        }
    }
    // Grid point (10, 10) is pathing cell (40, 40), four cells to a point. The written bits differ
    // from the terrain layer's: walking is 0x01 there and 0x02 here, flying 0x02 and 0x04,
    // building 0x04 and 0x08.
    EXPECT_EQ(grid.CellWordAt(40, 40) & kPathMapByte02, kPathMapByte02) << "rock refuses walking";
    EXPECT_EQ(grid.CellWordAt(120, 160) & 0xFF000000u, kPathMapByte04) << "ice refuses flying";
    EXPECT_EQ(grid.CellWordAt(200, 3) & 0xFF000000u, kPathMapByte08) << "layer A";
    EXPECT_EQ(grid.CellWordAt(201, 3) & 0xFF000000u, 0u) << "layer B";
    // The game reads flag 0x20 as blighted ground: plain land is not blight, a blighted point is.
    constexpr std::uint8_t kGameBlightFlag = 0x20;
    EXPECT_EQ(grid.CellFlags(8, 8) & kGameBlightFlag, 0) << "land";
    EXPECT_EQ(grid.CellFlags(200, 80) & kGameBlightFlag, kGameBlightFlag) << "blight";
    EXPECT_EQ(grid.CellWordAt(200, 80) & 0xFF000000u, kPathMapByte20);
    DestroyTypeRegistry();
}

class CountingBlockers : public PathingBlockerSource {
  public:
    // True means the source has something to say about the cell. Column 1 gives the override 0x40
    // and no blocker, column 2 a blocker and no flags, the other columns nothing; the row plays no
    // part.
    bool QueryBlocker(const std::int32_t col, std::int32_t /*row*/, std::uint8_t& value,
                      bool& blocker) override {
        value = col == 1 ? 0x40 : 0;
        blocker = col == 2;
        return col == 1 || col == 2;
    }
};

TEST_F(PathingTest, TheOverlayShowsDisplayClassesOfVisibleChunks) {
    Terrain& t = terrain();
    CountingBlockers blockers;
    t.Pathing().SetPathingBlockerSource(&blockers);
    // Cells 0 and 1 get the same refused walking, so the source's override in column 1 is what
    // sets their classes apart.
    t.Pathing().SetPathingFlags(0, 0, 1, 0x01, true);
    t.Pathing().SetPathingFlags(1, 0, 1, 0x01, true);
    t.Pathing().SetPathingFlags(3, 0, 2, 0x80, true);
    EXPECT_EQ(t.Pathing().GetPathingDisplayClass(0, 0, true, -1), 1 | 0) << "walking refused, floating too";
    EXPECT_EQ(t.Pathing().GetPathingDisplayClass(1, 0, true, -1), -1)
        << "the source's override hides the terrain layer";
    EXPECT_EQ(t.Pathing().GetPathingDisplayClass(2, 0, true, -1), 16) << "a blocker";
    EXPECT_EQ(t.Pathing().GetPathingDisplayClass(3, 0, true, -1), 16) << "unusable";
    // Path map bytes have their own bits: 0x02 (walking) gives class 1, 0x08 (building) gives
    // class 4, and a byte without refusals gives -1.
    EXPECT_EQ(TerrainPathing::GetPathMapDisplayClass(0x02 | 0x08), 1 | 4);
    EXPECT_EQ(TerrainPathing::GetPathMapDisplayClass(0), -1);

    t.SetOption(kOptionPathingOverlay, true);
    // The view box reaches from 200 to 300 off the grid's lowest corner, inside the first chunk.
    // Update has to run before the draw, since overlay models are made for visible chunks.
    t.Update(testing::BoxView({t.Grid().Bounds().minX + 200, t.Grid().Bounds().minY + 200, -1000},
                              {t.Grid().Bounds().minX + 300, t.Grid().Bounds().minY + 300, 1000}));
    t.Pathing().DrawPathingOverlay();
    ASSERT_NE(t.Grid().Chunks()[0].pathingOverlay, nullptr);
    EXPECT_EQ(t.Grid().Chunks()[1].pathingOverlay, nullptr) << "not visible";
    // A model of one blended, unshaded mesh per class shown, each in its class's colour.
    const Model& overlay = *t.Grid().Chunks()[0].pathingOverlay;
    ASSERT_GE(overlay.geosets.size(), 2u) << "refused walking, and blocked at least";
    for (std::size_t k = 1; k < overlay.colours.size(); ++k)
        EXPECT_NE(overlay.colours[k].colour, overlay.colours[k - 1].colour) << k;
    for (const auto& material : overlay.materials) {
        EXPECT_EQ(material->layers[0].blend.blendMode, 2);
        EXPECT_EQ(material->descriptors->descriptors[0].flags & 1, 1);
    }
    t.SetOption(kOptionPathingOverlay, false);
    // Prepare runs with the option already off, and after it the chunk's model is gone.
    EXPECT_EQ(t.Prepare(kOptionPathingOverlay), 0);
    EXPECT_EQ(t.Grid().Chunks()[0].pathingOverlay, nullptr);
    EXPECT_TRUE(t.Pathing().HasPathingGrid()) << "the editor keeps its grid";
}

}  // namespace
}  // namespace tessera
