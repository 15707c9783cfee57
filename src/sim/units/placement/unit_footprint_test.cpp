#include "sim/units/placement/unit_footprint.h"

#include <gtest/gtest.h>

#include <vector>

#include "gfx/tga_fixture.h"
#include "objectdata/type_ui_records.h"
#include "platform/support/test_temp_dir.h"
#include "sim/units/search/search_test_fixture.h"

namespace tessera {
namespace {

using testing::SearchTest;

struct WalkedCell {
    Vector2 at;
    std::uint8_t value;
};

struct Walk {
    std::vector<WalkedCell> cells;
    std::size_t stopAfter = 0;  // 0: never stop
};

std::int32_t Record(const Vector2& cell, const std::uint8_t value, void* context) {
    auto* walk = static_cast<Walk*>(context);
    walk->cells.push_back({cell, value});
    return walk->stopAfter != 0 && walk->cells.size() >= walk->stopAfter ? 0 : 1;
}

std::vector<std::uint8_t> Values(const Walk& walk) {
    std::vector<std::uint8_t> out;
    for (const WalkedCell& c : walk.cells) out.push_back(c.value);
    return out;
}

// The map of the search fixture starts at (-1024, -1024): cell lines lie at -1024 + 32 n.
using UnitFootprintTest = SearchTest;

TEST_F(UnitFootprintTest, TypesWithAPathingTextureGetAFootprintOfItsPixels) {
    platform::support::TestTempDir folder;
    const std::uint32_t red = 0xFFFF0000u;
    const std::uint32_t green = 0xFF00FF00u;
    const std::uint32_t blue = 0xFF0000FFu;
    // Top row: red, red + blue, nothing; bottom row: green, red, blue.
    folder.Write("barracks.tga", testing::MakeTga(3, 2, {red, red | blue, 0, green, red, blue}));
    const TypeCode code = CodeFromString("hbar");
    TypeUIRecord::SetPathingFootprint(code, (folder / "barracks").c_str(), false, false);

    const UnitFootprint* const footprint = GetLivingFootprint(code);
    ASSERT_NE(footprint, nullptr);
    EXPECT_EQ(GetDeadFootprint(code), nullptr);
    EXPECT_EQ(footprint->Width(), 3);
    EXPECT_EQ(footprint->Height(), 2);
    EXPECT_FALSE(footprint->HasCellFlags());
    Walk walk;
    footprint->ForEachCell({0, 0}, 0, Record, &walk);
    // Rows from the lowest: the image's bottom row comes first.
    EXPECT_EQ(Values(walk), (std::vector<std::uint8_t>{0x04, 0x02, 0x08, 0x02, 0x0A, 0x00}));

    // A texture that cannot be read leaves the type without a footprint.
    TypeUIRecord::SetPathingFootprint(code, (folder / "missing").c_str(), false, true);
    EXPECT_EQ(GetLivingFootprint(code), nullptr);
    EXPECT_EQ(GetDeadFootprint(code), nullptr);
}

TEST_F(UnitFootprintTest, OneFlagByteOnlyWhenEveryMarkedCellAgrees) {
    EXPECT_EQ(UnitFootprint(2, 2, {0x0A, 0x0A, 0, 0x0A}).FirstFlagByte(), 0x0A);
    EXPECT_FALSE(UnitFootprint(2, 1, {0x0A, 0x02}).HasCellFlags());
    EXPECT_FALSE(UnitFootprint(2, 1, {0, 0}).HasCellFlags());
    // Fewer values than cells: the missing cells are unmarked, never read past the end.
    EXPECT_EQ(UnitFootprint(2, 2, {0x02}).FirstFlagByte(), 0x02);
}

TEST_F(UnitFootprintTest, PointsSnapOntoCellLinesForEvenSidesAndCentresForOdd) {
    struct Case {
        std::int32_t width, height, quarter;
        Real x, y, snappedX, snappedY;
    };
    const Case cases[] = {
        {2, 2, 0, -1000, -1000, -992, -992},    // even: the nearest line
        {3, 3, 0, -1000, -1000, -1008, -1008},  // odd: the centre of the cell under the point
        {2, 3, 0, -1000, -1000, -992, -1008},
        {2, 3, 1, -1000, -1000, -1008, -992},  // a quarter turn swaps the sides
        {2, 3, 3, -1000, -1000, -1008, -992},
        {4, 1, 2, 100, 100, 96, 112},
    };
    for (const Case& c : cases) {
        const UnitFootprint footprint(c.width, c.height, std::vector<std::uint8_t>(c.width * c.height, 2));
        Real x = c.x;
        Real y = c.y;
        footprint.SnapPoint(x, y, c.quarter);
        EXPECT_EQ(x, c.snappedX) << c.width << "x" << c.height << " quarter " << c.quarter;
        EXPECT_EQ(y, c.snappedY) << c.width << "x" << c.height << " quarter " << c.quarter;
    }
}

TEST_F(UnitFootprintTest, TheRectAndTheCellsTurnWithTheQuarter) {
    // One row of two cells: 1 on the left, 2 on the right.
    const UnitFootprint footprint(2, 1, {1, 2});
    const GridRect flat = footprint.GetRect({64, 16}, 0);
    EXPECT_EQ(flat.x0, 32);
    EXPECT_EQ(flat.x1, 96);
    EXPECT_EQ(flat.y0, 0);
    EXPECT_EQ(flat.y1, 32);
    const GridRect turned = footprint.GetRect({16, 64}, 1);
    EXPECT_EQ(turned.x0, 0);
    EXPECT_EQ(turned.x1, 32);
    EXPECT_EQ(turned.y0, 32);
    EXPECT_EQ(turned.y1, 96);

    struct Case {
        std::int32_t quarter;
        std::vector<std::uint8_t> values;
    };
    // A quarter turn counter-clockwise takes the right end up.
    const Case cases[] = {{0, {1, 2}}, {1, {1, 2}}, {2, {2, 1}}, {3, {2, 1}}};
    for (const Case& c : cases) {
        Walk walk;
        footprint.ForEachCell({64, 64}, c.quarter, Record, &walk);
        EXPECT_EQ(Values(walk), c.values) << "quarter " << c.quarter;
        ASSERT_EQ(walk.cells.size(), 2u);
        // Cell centres: along x for even quarters, along y for odd ones.
        const Vector2 first = walk.cells[0].at;
        const Vector2 second = walk.cells[1].at;
        if (c.quarter % 2 == 0) {
            EXPECT_EQ(first.x, 48);
            EXPECT_EQ(second.x, 80);
            EXPECT_EQ(first.y, 64);
        } else {
            EXPECT_EQ(first.y, 48);
            EXPECT_EQ(second.y, 80);
            EXPECT_EQ(first.x, 64);
        }
    }
    Walk stopped;
    stopped.stopAfter = 1;
    UnitFootprint(3, 3, std::vector<std::uint8_t>(9, 2)).ForEachCell({0, 0}, 0, Record, &stopped);
    EXPECT_EQ(stopped.cells.size(), 1u);
}

}  // namespace
}  // namespace tessera
