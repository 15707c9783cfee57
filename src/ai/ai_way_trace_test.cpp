/*
 * Lays walls, a closed pen and a strip of harmless flags on the path grid, then measures ways
 * across them. Each case asks WayLength for the walk, and StraightLineOpen and LineLength for the
 * direct line, so the answers are checked against each other. A last test pins the mask those
 * traces share.
 */
#include "ai/ai_way_trace.h"

#include <gtest/gtest.h>

#include <cstdint>

#include "ai/ai_geometry.h"
#include "ai/ai_test_fixture.h"
#include "object/map_rect.h"

namespace tessera {
namespace {

struct WayTraceTest : testing::ComputerPlayerTest {
    static void Mark(Real x0, Real y0, Real x1, Real y1, std::uint8_t flags) {
        for (Real y = y0; y <= y1; y += 16.0f)
            for (Real x = x0; x <= x1; x += 16.0f) SetCellFlagsAtPoint(x, y, flags, true);
    }
    // The base set-up runs first because the marks need its grid; with none, StraightLineOpen
    // answers true even across the wall.
    void SetUp() override {
        testing::ComputerPlayerTest::SetUp();
        ASSERT_NE(GetPathGrid(), nullptr);
        // A wall across the middle with open ground round its ends, a walled pen, and a strip of
        // ground flagged with a bit that does not stop a walker.
        Mark(-16.0f, -1200.0f, 16.0f, 1200.0f, 0x02);
        // The four sides share their corner points, so the pen has no gap to walk through.
        Mark(1400.0f, 1400.0f, 1800.0f, 1400.0f, 0x08);
        Mark(1400.0f, 1800.0f, 1800.0f, 1800.0f, 0x08);
        Mark(1400.0f, 1400.0f, 1400.0f, 1800.0f, 0x08);
        Mark(1800.0f, 1400.0f, 1800.0f, 1800.0f, 0x08);
        Mark(-1600.0f, -1700.0f, 1600.0f, -1650.0f, 0x01);
    }
};

TEST_F(WayTraceTest, AWayGoesStraightWhereTheLineIsOpenAndRoundWhatBlocksIt) {
    struct Case {
        const char* what;
        Vector2 from;
        Vector2 to;
        std::int32_t limit;
        std::int32_t wayAtLeast;  // -1: no way
        std::int32_t wayAtMost;
        bool lineOpen;
    };
    // Lengths count 32 world units as one and drop the fraction: 1000 / 32 = 31.25 gives 31. Round
    // the wall, an eight-way walk to its end costs about 500 * 1.4 + 700 = 1400 units, so there
    // and back is 2800 / 32 = 87.5 before the wall's thickness, hence 90 to 110.
    const Case cases[] = {
        {"open ground: the straight length", {-1500, -1000}, {-500, -1000}, 5000, 31, 31, true},
        {"a flag a walker crosses is no obstacle", {-1000, -1900}, {-1000, -1400}, 5000, 15, 15, true},
        {"across the wall: round its end", {-500, 0}, {500, 0}, 5000, 90, 110, false},
        {"the walk round is longer than the limit", {-500, 0}, {500, 0}, 60, -1, -1, false},
        {"into the pen: no way at all", {1000, 1600}, {1600, 1600}, 5000, -1, -1, false},
        {"from inside the wall: its own cells are passed over", {0, 0}, {-600, 0}, 5000, 18, 18, true},
        {"to a point in the wall from beside it", {-600, 500}, {0, 500}, 5000, 18, 18, true},
        {"longer than the limit on open ground", {-1500, -1000}, {-500, -1000}, 30, -1, -1, true},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        const std::int32_t way = WayLength(c.from, c.to, c.limit);
        if (c.wayAtLeast < 0) {
            EXPECT_EQ(way, -1);
        } else {
            EXPECT_GE(way, c.wayAtLeast);
            EXPECT_LE(way, c.wayAtMost);
        }
        EXPECT_EQ(StraightLineOpen(c.from, c.to), c.lineOpen);
        // StraightLineOpen takes no limit but LineLength does: in the last case the line is open,
        // yet 31.25 exceeds 30.
        EXPECT_EQ(LineLength(c.from, c.to, c.limit) >= 0, c.lineOpen && c.wayAtLeast >= 0);
    }
}

TEST_F(WayTraceTest, TheMaskIsTheGroundWalkersPathFlagsAlone) {
    EXPECT_EQ(ComputerTraceMask() & 0x00FFFFFFu, 0u) << "no unit blocks a way";
    EXPECT_NE(ComputerTraceMask() & (0x02u << 24), 0u) << "unwalkable ground blocks";
    // The flagged strip stays walkable because this bit is clear.
    EXPECT_EQ(ComputerTraceMask() & (0x01u << 24), 0u);
}

}  // namespace
}  // namespace tessera
