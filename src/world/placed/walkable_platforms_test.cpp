#include "world/placed/walkable_platforms.h"

#include <gtest/gtest.h>

#include <map>
#include <utility>

#include "objectdata/type_ui_records.h"
#include "world/world_facade.h"

namespace tessera {
namespace {

using platform::objects::RefObject;
using platform::objects::RefPtr;

// A footprint of whole pathing cells; its first row is plain footprint, the rest walkable top.
class TestFootprint : public RefObject {
  public:
    TestFootprint(std::int32_t w, std::int32_t h) : width(w), height(h) {}
    std::int32_t width;
    std::int32_t height;
};

struct WidgetState {
    TypeCode code = 0;
    Vector3 position;
    Real facing = 0;
    std::int32_t level = 0;
};

// Keyed by widget address. A lookup for a widget that was not made by the fixture's Widget()
// throws from at(), so a stray query fails the test instead of returning defaults.
class TestServices : public PlatformWidgetServices {
  public:
    std::map<const VisibleAgent*, WidgetState> widgets;

    TypeCode TypeOf(const VisibleAgent& w) const override { return widgets.at(&w).code; }
    Vector3 PositionOf(const VisibleAgent& w) const override { return widgets.at(&w).position; }
    Real FacingOf(const VisibleAgent& w) const override { return widgets.at(&w).facing; }
    std::int32_t LevelOffsetOf(const VisibleAgent& w) const override { return widgets.at(&w).level; }
    bool FootprintSize(const RefObject& f, std::int32_t& w, std::int32_t& h) const override {
        // The unchecked cast relies on the fixture giving types nothing but TestFootprint objects.
        const auto& footprint = static_cast<const TestFootprint&>(f);
        w = footprint.width;
        h = footprint.height;
        return true;
    }
    // Returns columns and rows after turning: 4 by 2 at orientation 1 becomes {2, 4}. The
    // rectangle and the walk both use it, so they agree on the cells.
    static std::pair<std::int32_t, std::int32_t> Turned(const RefObject& f, const int orientation) {
        const auto& footprint = static_cast<const TestFootprint&>(f);
        return orientation % 2 != 0 ? std::pair{footprint.height, footprint.width}
                                    : std::pair{footprint.width, footprint.height};
    }
    bool FootprintRect(const RefObject& f, float x, float y, int orientation, Real out[4]) const override {
        const auto [w, h] = Turned(f, orientation);
        // The position is the footprint's centre and 16 is half of a 32 unit cell. The turned
        // bridge (2 columns, 4 rows) at (160, 320) spans y 256 to 384 and x 128 to 192.
        out[0] = y - 16.0f * static_cast<float>(h);
        out[1] = x - 16.0f * static_cast<float>(w);
        out[2] = y + 16.0f * static_cast<float>(h);
        out[3] = x + 16.0f * static_cast<float>(w);
        return true;
    }
    void WalkFootprint(const RefObject& f, float x, float y, int orientation,
                       const CellVisitor& visit) const override {
        const auto [w, h] = Turned(f, orientation);
        for (std::int32_t r = 0; r < h; ++r) {
            for (std::int32_t c = 0; c < w; ++c) {
                // Rows are counted after turning, so the plain row is the one with the lowest y
                // whatever the orientation.
                const bool top = r > 0;
                // The last 16 moves from the cell's edge to its centre, which keeps the point
                // clear of the border when it is divided back into a cell. For the turned bridge
                // the first visit is (144, 272).
                visit(x - 16.0f * static_cast<float>(w) + 32.0f * static_cast<float>(c) + 16.0f,
                      y - 16.0f * static_cast<float>(h) + 32.0f * static_cast<float>(r) + 16.0f, top);
            }
        }
    }
};

class PlatformWidget : public VisibleAgent {};

struct PlatformTest : ::testing::Test {
    TestServices services;
    PlatformList list;
    static constexpr TypeCode kBridge = CodeFromString("YTbr");
    static constexpr TypeCode kSmall = CodeFromString("YTsm");

    void SetUp() override {
        PlatformWidgetPort::Set(&services);
        GetTypeUIRecord(kBridge)->pathingFootprint = RefPtr<RefObject>(new TestFootprint(4, 2));
        GetTypeUIRecord(kSmall)->pathingFootprint = RefPtr<RefObject>(new TestFootprint(3, 3));
    }
    void TearDown() override {
        // The port holds a plain pointer to a member of this fixture, so it is reset before the
        // fixture is destroyed.
        PlatformWidgetPort::Set(nullptr);
        DestroyTypeUIRecords();
        ReleaseWorldFacade();
    }
    RefPtr<VisibleAgent> Widget(TypeCode code, float x, float y, Real facing, std::int32_t level) {
        RefPtr<VisibleAgent> widget(new PlatformWidget);
        // Has to be filled in before SetPlatform, which asks for type, position, facing and level
        // at once.
        services.widgets[widget.Get()] = {code, {x, y, 0}, facing, level};
        return widget;
    }
};

TEST_F(PlatformTest, OrientationsWithinTheToleranceOfTheirTurns) {
    // 0.0009 and 3.1419 lie just inside the tolerance of their turns and 0.002 just outside. Three
    // quarters of a turn gets 3 because nothing else matches, as 0.002 does.
    const struct {
        Real facing;
        int orientation;
    } cases[] = {{0.0f, 0}, {0.0009f, 0}, {1.5707964f, 1}, {3.1419f, 2}, {4.712389f, 3}, {0.002f, 3}};
    for (const auto& c : cases) EXPECT_EQ(PlatformOrientation(c.facing), c.orientation) << c.facing;
}

TEST_F(PlatformTest, AQuarterTurnSwapsTheFootprintAndTheTopCellsGetTheBonus) {
    list.SetPlatform(Widget(kBridge, 160, 320, 1.5707964f, 3), 1);
    ASSERT_EQ(list.Entries().size(), 1u);
    const PlatformEntry& entry = list.Entries()[0];
    EXPECT_EQ(entry.lastColumn - entry.firstColumn + 1, 2) << "4 x 2 at a quarter turn: 2 columns";
    EXPECT_EQ(entry.lastRow - entry.firstRow + 1, 4) << "and 4 rows";
    // The rectangle starts at x 128 and y 256; with 32 unit cells counted from 0 that is column 4
    // and row 8.
    EXPECT_EQ(entry.firstColumn, 4);
    EXPECT_EQ(entry.firstRow, 8);
    const std::int32_t base = entry.baseLevel;  // the terrain's level there (-1 without a grid)
    // A value no query here is expected to give, so a call that returned true without writing
    // would show.
    std::int32_t level = -7;
    ASSERT_TRUE(list.GetPlatformCellLevel(4, 8, level));
    EXPECT_EQ(level, base) << "a footprint cell off the top keeps the base level";
    ASSERT_TRUE(list.GetPlatformCellLevel(4, 9, level));
    EXPECT_EQ(level, base + 3) << "a walkable-top cell: the base level and the bonus";
    list.SetPlatform(Widget(kSmall, 144, 336, 0, 5), 1);  // columns 3 to 5, rows 9 to 11
    // Row 9 is the bridge's second row, hence walkable top, but the small platform's first row,
    // which stays at the base level.
    ASSERT_TRUE(list.GetPlatformCellLevel(4, 9, level));
    EXPECT_EQ(level, base + 3) << "the bridge's top beats the small one's plain row";
    // Row 10 is walkable top for both, with bonuses 3 and 5.
    ASSERT_TRUE(list.GetPlatformCellLevel(4, 10, level));
    EXPECT_EQ(level, base + 5) << "the larger of two platforms' levels";
    EXPECT_FALSE(list.GetPlatformCellLevel(20, 20, level));
    EXPECT_EQ(level, base + 5) << "untouched when nothing covers the cell";
}

TEST_F(PlatformTest, AWidgetIsListedOnceAndRemovingMovesTheLastIntoTheGap) {
    const RefPtr<VisibleAgent> a = Widget(kBridge, 160, 320, 0, 1);
    const RefPtr<VisibleAgent> b = Widget(kSmall, 640, 640, 0, 1);
    const RefPtr<VisibleAgent> c = Widget(kSmall, 960, 960, 0, 1);
    // The first widget is passed twice; three entries show that the second add was ignored.
    for (const auto& widget : {a, a, b, c}) list.SetPlatform(widget, 1);
    ASSERT_EQ(list.Entries().size(), 3u);
    list.SetPlatform(b, 0);
    ASSERT_EQ(list.Entries().size(), 2u);
    // The last widget now sits at index 1, where the removed one was.
    EXPECT_EQ(list.Entries()[1].widget, c);
    // Removing a widget that is no longer listed changes nothing.
    list.SetPlatform(b, 0);
    EXPECT_EQ(list.Entries().size(), 2u);
    // A widget whose type has no footprint covers nothing.
    list.SetPlatform(Widget(CodeFromString("YTno"), 0, 0, 0, 1), 1);
    // The widget is still listed, but UpdateEntry returned early and left the table empty and the
    // edges at 0.
    EXPECT_EQ(list.Entries().back().levels.size(), 0u);
    EXPECT_EQ(list.Entries().back().lastColumn, 0);
}

}  // namespace
}  // namespace tessera
