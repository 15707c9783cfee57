/*
 * Tests the map conversions, path map loading, cell flag edits, pathability tests and layer values
 * against a live type registry. The fixture creates the registry and sizes a small grid without a
 * file, and most tests then edit that grid or load over it and read the cell words back. The
 * conversion tests stand apart from the fixture: one needs no registry, and the other makes its
 * own with a negative map minimum. Rebuild counts show whether a load reached its final step.
 */
#include "object/map_rect.h"

#include <gtest/gtest.h>

#include <unistd.h>
#include <bit>
#include <cmath>
#include <filesystem>
#include <fstream>
#include <limits>
#include <string>
#include <vector>

#include "object/type_registry.h"
#include "pathing/path_grid.h"
#include "pathing/world_engine.h"

namespace tessera {
namespace {

// Makes a float from its exact bit pattern, which is how the tables spell denormals.
Real Bits(std::uint32_t bits) {
    return std::bit_cast<Real>(bits);
}

struct MapTest : ::testing::Test {
    void SetUp() override {
        CreateTypeRegistry();
        // The bounds list y before x, so this map is 512 wide and 1024 high.
        ASSERT_TRUE(ReadPathMap({0, 0, 1024, 512}, nullptr, a, b));  // 16 x 32 cells
        // The process id and test name keep tests that run at the same time out of each other's
        // directories.
        dir = std::filesystem::temp_directory_path() /
              ("map_rect_test_" + std::to_string(::getpid()) + "_" +
               ::testing::UnitTest::GetInstance()->current_test_info()->name());
        std::filesystem::create_directories(dir);
    }
    void TearDown() override {
        DestroyTypeRegistry();
        std::filesystem::remove_all(dir);
    }
    std::string Write(const char* name, const std::vector<std::uint8_t>& bytes) {
        const std::filesystem::path path = dir / name;
        std::ofstream(path, std::ios::binary)
            .write(reinterpret_cast<const char*>(bytes.data()), static_cast<std::streamsize>(bytes.size()));
        return path.string();
    }
    PathGrid& grid() { return *GetPathGrid(); }

    const Real a = 0.49f;
    const Real b = 2;
    std::filesystem::path dir;
};

TEST(GridConversion, ScalarRulesWorkOnTheExponent) {
    const Real inf = std::numeric_limits<Real>::infinity();
    struct Case {
        const char* name;
        Real in, toGrid;
    } const toGrid[] = {
        {"32", 32, 1},
        {"-96", -96, -3},
        {"0", 0, 0},
        {"2^-125", std::ldexp(1.0f, -125), 0},
        {"2^-121 (exponent 6)", std::ldexp(1.0f, -121), std::ldexp(1.0f, -126)},
        {"2^-122 (exponent 5)", std::ldexp(1.0f, -122), 0},
        {"denormal", Bits(0x00000123u), 0},
        {"inf stays", inf, inf},
        {"-inf stays", -inf, -inf},
    };
    for (const Case& c : toGrid) EXPECT_EQ(WorldToGrid(c.in), c.toGrid) << c.name;
    // NaN is unequal to itself, so it cannot be a row in the table above.
    EXPECT_TRUE(std::isnan(WorldToGrid(std::numeric_limits<Real>::quiet_NaN()))) << "no number stays one";
    // Negative zero equals zero in EXPECT_EQ, so the kept sign needs a check of its own.
    EXPECT_TRUE(std::signbit(WorldToGrid(-std::ldexp(1.0f, -125)))) << "the sign stays";

    // The same struct serves the other direction; its toGrid field holds the expected world value
    // here.
    const Case toWorld[] = {
        {"0", 0, 0},
        {"1.5", 1.5f, 48},
        {"-2", -2, -64},
        {"denormal stays", Bits(0x00000123u), Bits(0x00000123u)},
        {"2^-126 (smallest normal)", std::ldexp(1.0f, -126), std::ldexp(1.0f, -121)},
        {"2^122", std::ldexp(1.0f, 122), std::ldexp(1.0f, 127)},
        // Adding 5 to these exponents would run into the sign bit: the product is infinite.
        {"2^123", std::ldexp(1.0f, 123), inf},
        {"-max", -std::numeric_limits<Real>::max(), -inf},
        {"inf", inf, inf},
    };
    for (const Case& c : toWorld) EXPECT_EQ(GridToWorld(c.in), c.toGrid) << c.name;
    EXPECT_TRUE(std::isnan(GridToWorld(std::numeric_limits<Real>::quiet_NaN()))) << "no number stays one";
}

TEST(GridConversion, PointsCountFromTheMapMinimum) {
    CreateTypeRegistry();
    // An empty file name only sizes the grid, as null does: 8192 / 32 = 256 cells each way.
    ASSERT_TRUE(ReadPathMap({-4096, -4096, 4096, 4096}, "", 0.49f, 1));
    EXPECT_EQ(WorldToGridPoint({0, 0}), (Vector2{128, 128}));
    EXPECT_EQ(GridToWorldPoint({128, 128}), (Vector2{0, 0}));
    Real g = 1.5f;
    GridToWorldX(g);
    // 1.5 grid units are 48 world units, counted from the minimum of -4096.
    EXPECT_EQ(g, -4096 + 48);
    EXPECT_EQ(GetPathGrid()->Width(), 256);
    EXPECT_EQ(GetPathGrid()->Height(), 256);
    DestroyTypeRegistry();
}

TEST_F(MapTest, ReadPathMapSizesTheGridAndSetsTheScales) {
    TypeRegistry& registry = *GetTypeRegistry();
    EXPECT_EQ(grid().Width(), 16);
    EXPECT_EQ(grid().Height(), 32);
    EXPECT_EQ(grid().ResizeCode(), 0x11223344u);
    // 800 world units / 32 = 25 grid units.
    EXPECT_EQ(grid().CellScaleWord(), 25);
    EXPECT_EQ(registry.mapMaxX, 512);
    EXPECT_EQ(registry.mapMaxY, 1024);
    EXPECT_EQ(registry.pathScale, 2);
    EXPECT_EQ(registry.derivedPathScale, 0.49f / 0.49f * 2);
    // The one rebuild comes from the load in SetUp, which had no file to read.
    EXPECT_EQ(grid().RebuildCount(), 1u);
}

TEST_F(MapTest, ReadPathMapLoadsAFlagFileAndAnImageInItsPlace) {
    std::vector<std::uint8_t> flags = {'Q', '5', 'P', 'M', 1, 0, 0, 0, 2, 0, 0, 0, 1, 0, 0, 0, 0x06, 0x20};
    ASSERT_TRUE(ReadPathMap({0, 0, 1024, 512}, Write("flags.wpm", flags).c_str(), a, b));
    EXPECT_EQ(grid().CellWordAt(0, 0), 0x13000000u | 0x05000000u);
    EXPECT_EQ(grid().CellWordAt(1, 0), 0x20000000u);
    // SetUp made the first rebuild and this load the second.
    EXPECT_EQ(grid().RebuildCount(), 2u);

    std::vector<std::uint8_t> image(18, 0);
    // The header describes an uncompressed true-colour image one pixel wide and two high, with 24
    // bits a pixel stored as blue, green, red.
    image[2] = 2;
    image[12] = 1;
    image[14] = 2;
    image[16] = 24;
    image.insert(image.end(), {0, 0, 1, /**/ 0, 1, 0});  // row 0 red, row 1 green
    ASSERT_TRUE(ReadPathMap({0, 0, 1024, 512}, Write("image.tga", image).c_str(), a, b));
    EXPECT_EQ(grid().CellWordAt(0, 0), 0x03000000u) << "the resize cleared the earlier flags";
    EXPECT_EQ(grid().CellWordAt(0, 1), 0x05000000u);
}

TEST_F(MapTest, UnreadablePathMapsKeepTheSizedGridAndSkipTheRebuild) {
    const std::uint32_t rebuilds = grid().RebuildCount();
    // The header claims 9 by 9 cells, but a single byte of data follows.
    std::vector<std::uint8_t> lying = {'Q', '5', 'P', 'M', 1, 0, 0, 0, 9, 0, 0, 0, 9, 0, 0, 0, 0xFF};
    for (const std::string& name : {(dir / "missing.wpm").string(), Write("lying.wpm", lying),
                                    Write("junk.tga", std::vector<std::uint8_t>(40, 7))}) {
        *grid().CellWord(3, 3) = 0x42;
        // The mark written just before must be gone afterwards, which shows that the resize ran
        // although the load failed. A width of 256 / 32 = 8 shows that the new bounds took effect.
        EXPECT_FALSE(ReadPathMap({0, 0, 512, 256}, name.c_str(), a, b)) << name;
        EXPECT_EQ(grid().Width(), 8) << name;
        EXPECT_EQ(grid().CellWordAt(3, 3), 0u) << name;
        // An untouched first cell shows that a rejected file wrote no flags before it was turned
        // down.
        EXPECT_EQ(grid().CellWordAt(0, 0), 0u) << name;
    }
    // Compared with the count taken before the loop, so none of the three failures may rebuild.
    EXPECT_EQ(grid().RebuildCount(), rebuilds);
}

TEST_F(MapTest, ClampKeepsPointsInsideTheMapLessOneCell) {
    // The map is 1024 wide and 2048 high, which puts the limits at x = 992 and y = 2016.
    ASSERT_TRUE(ReadPathMap({0, 0, 2048, 1024}, nullptr, a, b));
    struct Case {
        Vector2 in, out;
    } const cases[] = {
        {{-5, 3000}, {0, 2016}},
        {{2000, -1}, {992, 0}},
        {{500, 700}, {500, 700}},
        {{992, 2016}, {992, 2016}},
    };
    // The last case sits exactly on both limits and must come back unchanged.
    for (const Case& c : cases) {
        Vector2 p = c.in;
        ClampPointToMap(p);
        EXPECT_EQ(p, c.out) << c.in.x << "," << c.in.y;
    }
}

TEST_F(MapTest, CellFlagEditsTouchOnlyTheirBitsAndCells) {
    std::uint32_t word = 0xFF0000AAu;
    SetCellFlags(&word, 0x01, false);
    EXPECT_EQ(word, 0xFE0000AAu);
    // Bit 0x80 is already set and only 0x01 is new, so the top byte goes from 0xFE to 0xFF.
    SetCellFlags(&word, 0x81, true);
    EXPECT_EQ(word, 0xFF0000AAu);
    // Passes when the call merely returns, since a null cell is ignored.
    SetCellFlags(nullptr, 0x01, true);

    SetCellFlagsAtPoint(65, 33, 0x04, true);  // cell (2, 1)
    EXPECT_EQ(grid().CellWordAt(2, 1), 0x04000000u);
    SetCellFlagsAt(99, 0, 0x04, true);  // outside: skipped
    // Rows 1..3 and column 2: the cells of the maximum corner are not included.
    SetCellFlagsInRect({128, 96, 32, 64}, 0x10, true);
    // The scan reaches past the rectangle on each side, so a flag that spilled into a neighbouring
    // cell would be noticed.
    for (int r = 0; r < 5; ++r) {
        for (int c = 0; c < 5; ++c) {
            const bool inside = r >= 1 && r < 4 && c >= 2 && c < 3;
            EXPECT_EQ((grid().CellWordAt(c, r) & 0x10000000u) != 0, inside) << c << "," << r;
        }
    }
    // The corners lie far outside and are cut to the grid. Only bit 0x10 is cleared, so the 0x04
    // set earlier in cell (2, 1) remains.
    SetCellFlagsInGridRect({-5, -5, 100, 100}, 0x10, false);
    EXPECT_EQ(grid().CellWordAt(2, 1), 0x04000000u);
}

TEST_F(MapTest, PointTestLiftsTheBodyOutWhileAsking) {
    GridOccupant own;
    own.mask = 0x01;
    // The point (40, 40) used below is 1.25 grid units along each axis, which is this cell (1, 1).
    grid().ListCell(own, 1, 1);
    const Vector2 point{40, 40};
    EXPECT_FALSE(IsPointPathableMasked(point, 0x01, nullptr)) << "the occupant blocks layer 1";
    EXPECT_TRUE(IsPointPathableMasked(point, 0x01, &own)) << "but not its own body";
    EXPECT_EQ(own.lift, 0) << "lift restored";
    EXPECT_EQ(grid().TestSwitch(), 0);
    // This flag belongs to the cell and not to the occupant, so lifting the body does not hide it.
    SetCellFlagsAt(1, 1, 0x02, true);
    EXPECT_FALSE(IsPointPathableHigh(point, 0x82, &own)) << "top bit of the flags is dropped";
    EXPECT_TRUE(IsPointPathableHigh(point, 0x01, nullptr)) << "the high test ignores occupants";
    // The occupant is a local and the grid outlives it until TearDown, so it is taken off the grid
    // before the test ends.
    grid().UnlistAll(own);
}

TEST_F(MapTest, LayerValuesCombineBitsOrCompareLevels) {
    *grid().CellWord(1, 1) = 0x8500003Cu;
    grid().ResizeLayer(1, 8, 8, 0.5f);  // one layer cell per two grid cells
    // The levels sit on the edges of the ranges: -2^30 - 1 is the first that counts as below, and
    // 2^30 the first that counts as above.
    grid().Layer(1)->cells[0].level = -(1 << 30) - 1;
    grid().Layer(1)->cells[1].level = 1 << 30;
    grid().Layer(1)->cells[2].level = 5;
    struct Case {
        Real x, y;
        int layer;
        std::uint8_t value;
    } const cases[] = {
        {40, 40, 0, 0x3C | 0x05},  // top bit of the flags is not part of it
        {40, 40, 5, 255},         {40, 40, -1, 255}, {40, 40, 1, 0xB1},  // below value
        {70, 10, 1, 0xA0},                                               // layer cell 1: above value
        {130, 10, 1, 0},                                                 // between
        {40, 40, 2, 0},                                                  // an empty layer
    };
    for (const Case& c : cases) {
        // The above and below values differ from each other and from 0 and 255, so each outcome
        // can be told apart.
        const CellLayerQuery query{c.layer, 0xA0, 0xB1};
        EXPECT_EQ(GetCellLayerValue(c.x, c.y, query), c.value) << c.x << "," << c.y << " layer " << c.layer;
    }
    // Cell (1, 1) is the one under the point (40, 40), so both lookups must agree.
    EXPECT_EQ(GetCellLayerValueAtCell(1, 1, {0, 0, 0}), 0x3C | 0x05);
    // Column 2 at layer scale 0.5 is layer cell 1, whose level counts as above.
    EXPECT_EQ(GetCellLayerValueAtCell(2, 0, {1, 0xA0, 0xB1}), 0xA0);
}

}  // namespace
}  // namespace tessera
