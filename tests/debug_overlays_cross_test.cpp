// The world view's movement diagnostics on the demo map: a walking footman's path is drawn from
// its end back to the unit in alternating colours, its bounds are squares centred on it, the
// console switches turn the drawings on, and the subjects are the selection or every drawn unit.

#include <gtest/gtest.h>

#include "game_interface_fixture.h"

#include <cmath>
#include <vector>

#include "base/debug_flags.h"
#include "game/game.h"
#include "game/player.h"
#include "object/command_message.h"
#include "object/map_rect.h"
#include "sim/units/orders/order_commands.h"
#include "sim/units/types/unit_type_cache.h"
#include "ui/game/world/debug_overlays.h"

namespace tessera {
namespace {

constexpr OrderId kMoveOrder = 0xD0012;

struct Line {
    Vector2 from;
    Vector2 to;
    float halfWidth;
    std::uint32_t colour;
};

struct Number {
    Vector2 at;
    std::uint32_t number;
    std::uint32_t colour;
};

class Recorder final : public DebugOverlayOutput {
  public:
    void DrawGroundLine(const Vector2& from, const Vector2& to, const float halfWidth, float /*height*/,
                        const std::uint32_t colour) override {
        lines.push_back({from, to, halfWidth, colour});
    }
    void DrawGroundNumber(const Vector2& at, const std::uint32_t number, float /*height*/,
                          const std::uint32_t colour) override {
        numbers.push_back({at, number, colour});
    }
    std::vector<Line> lines;
    std::vector<Number> numbers;
};

bool Near(const Vector2& a, const Vector2& b, const float within = 0.5f) {
    return std::fabs(a.x - b.x) < within && std::fabs(a.y - b.y) < within;
}
// The path engine's cells are 32 wide: a path ends within half a cell of the point asked for.
constexpr float kHalfCell = 16.0f;

class DebugOverlaysCrossTest : public testing::GameInterfaceTest {
  protected:
    void TearDown() override {
        SetDebugDrawFlags(0);
        ResetDebugFlags();
        GameInterfaceTest::TearDown();
    }
    static Vector2 At(const Unit& unit) {
        const Vector3 p = unit.position.GetPosition();
        return {p.x, p.y};
    }
    static std::vector<Line> Drawn(const Unit& unit, const std::uint32_t flags) {
        Recorder out;
        DrawUnitDebugOverlays(unit, flags, out);
        return out.lines;
    }
    static bool Select(Unit& unit) {
        std::vector<Unit*> selection{&unit};
        return SendSelectionChange(selection, selection_mode::kReplace);
    }
};

TEST_F(DebugOverlaysCrossTest, AWalkingUnitsPathRunsFromItsEndBackToTheUnitInAlternatingColours) {
    Unit* const unit = MakeUnit(0, -600, 0);
    ASSERT_NE(unit, nullptr);
    EXPECT_TRUE(Drawn(*unit, kDebugDrawPaths | kDebugDrawWalkArrows).empty()) << "no walk, no path, no arrow";

    ASSERT_TRUE(Select(*unit));
    const Vector2 goal{centre_.x + 600, centre_.y + 300};
    ASSERT_TRUE(SendPointOrder(kMoveOrder, goal.x, goal.y, command_flags::kWholeSelection));
    Run(15);
    const std::vector<Line> path = Drawn(*unit, kDebugDrawPaths);
    ASSERT_FALSE(path.empty());
    EXPECT_TRUE(Near(path.back().to, At(*unit))) << "the last segment ends at the unit";
    EXPECT_TRUE(Near(path.front().from, goal, kHalfCell)) << "the first starts at the path's end";
    for (std::size_t i = 1; i < path.size(); ++i) {
        EXPECT_TRUE(Near(path[i].from, path[i - 1].to)) << "segment " << i << " continues the one before";
        EXPECT_NE(path[i].colour, path[i - 1].colour) << "segment " << i;
    }
    // A shaft and a head of three quads, the shaft from the unit.
    const std::vector<Line> arrow = Drawn(*unit, kDebugDrawWalkArrows);
    ASSERT_EQ(arrow.size(), 4u);
    EXPECT_TRUE(Near(arrow[0].from, At(*unit)));
    EXPECT_TRUE(Near(arrow[0].to, goal, kHalfCell));
    EXPECT_GT(arrow[1].halfWidth, arrow[0].halfWidth) << "the head is a little wider";
}

TEST_F(DebugOverlaysCrossTest, TheBoundsAreSquaresCentredOnTheUnitOfItsPathingRadius) {
    Unit* const unit = MakeUnit(0, 0, 0);
    ASSERT_NE(unit, nullptr);
    // The demo's types give no collision size, so only the body's square shows, once it has a size.
    ASSERT_EQ(GetUnitTypeCollisionSize(unit->typeRecord), 0.0f);
    EXPECT_TRUE(Drawn(*unit, kDebugDrawCollision).empty()) << "no size, no square";
    const float half = 24.0f;
    unit->position.SetRadius(half);
    const std::vector<Line> lines = Drawn(*unit, kDebugDrawCollision);
    ASSERT_EQ(lines.size(), 4u);
    const Vector2 at = At(*unit);
    for (int i = 0; i < 4; ++i) {
        EXPECT_NEAR(std::fabs(lines[i].from.x - at.x), half, 0.01f) << i;
        EXPECT_NEAR(std::fabs(lines[i].from.y - at.y), half, 0.01f) << i;
        EXPECT_TRUE(Near(lines[i].to, lines[(i + 1) % 4].from)) << "the square is closed at corner " << i;
    }
}

TEST_F(DebugOverlaysCrossTest, TheSwitchesTurnTheDrawingsOnForTheSelectionOrForEveryDrawnUnit) {
    Unit* const selected = MakeUnit(0, 0, 0);
    Unit* const other = MakeUnit(0, 200, 0);
    ASSERT_TRUE(selected != nullptr && other != nullptr);
    for (Unit* const unit : {selected, other}) unit->position.SetRadius(16.0f);
    ASSERT_TRUE(Select(*selected));
    Run(12);
    EXPECT_EQ(GetDebugDrawFlags(), 0u);
    const ObjectHandle drawn[] = {selected->Handle(), other->Handle()};
    const auto count = [&](const std::uint32_t flags) {
        Recorder out;
        DrawDebugOverlays(flags, drawn, {centre_.x, centre_.y}, out);
        return out.lines.size();
    };
    EXPECT_EQ(count(0), 0u) << "no drawing bit, nothing drawn";
    EXPECT_EQ(count(kDebugDrawAllUnits), 0u) << "the subject bit alone draws nothing";

    ToggleDebugFlag(1);  // debugbounds
    const std::uint32_t bounds = GetDebugDrawFlags();
    EXPECT_NE(bounds & kDebugDrawCollision, 0u);
    const std::size_t one = count(bounds);
    EXPECT_GT(one, 0u);
    EXPECT_EQ(count(bounds | kDebugDrawAllUnits), 2 * one) << "both drawn footmen";

    ToggleDebugFlag(0);  // debugpaths
    EXPECT_NE(GetDebugDrawFlags() & kDebugDrawPaths, 0u);
    EXPECT_NE(GetDebugDrawFlags() & kDebugDrawFacing, 0u);
    EXPECT_NE(GetDebugDrawFlags() & kDebugDrawPathingCells, 0u);
    // The world view draws its layer with the switches on.
    Run(3);
}

// A small grid of three flagged cells: 5 names a marker at a point, 7 an inactive marker, 9 a
// marker that stands for a rectangle.
TEST_F(DebugOverlaysCrossTest, FlaggedCellsShowTheirFlagsAndALineToTheirMarkersPointEveryTenthFrame) {
    PathGrid grid;
    grid.Resize(8, 8, 0);
    const auto flag = [&](const std::int32_t col, const std::int32_t row, const std::uint32_t flags) {
        *grid.CellWord(col, row) = flags << 24;
    };
    flag(2, 3, 5);
    flag(4, 4, 7);
    flag(1, 1, 9);
    grid.Markers().SetActive(5, true);
    grid.Markers().SetPoint(5, {6.0f, 6.0f});
    grid.Markers().SetActive(9, true);
    grid.Markers().SetRect(9, 0, 0, 2, 2);
    const CellRect all{0, 0, 8, 8};
    PathingCellOverlay overlay;

    Recorder first;
    overlay.Draw(grid, all, first);
    ASSERT_EQ(first.numbers.size(), 3u);
    // Row by row: (1, 1), then (2, 3), then (4, 4).
    EXPECT_EQ(first.numbers[0].number, 9u);
    EXPECT_EQ(first.numbers[0].colour, PathingCellOverlay::kPlainColour) << "a rectangle is no point";
    EXPECT_EQ(first.numbers[1].number, 5u);
    EXPECT_EQ(first.numbers[1].colour, PathingCellOverlay::kLinkedColour);
    EXPECT_TRUE(Near(first.numbers[1].at, GridToWorldPoint({2.5f, 3.5f}))) << "at the cell's centre";
    EXPECT_EQ(first.numbers[2].colour, PathingCellOverlay::kPlainColour)
        << "an inactive marker links nothing";
    ASSERT_EQ(first.lines.size(), 1u);
    EXPECT_TRUE(Near(first.lines[0].from, first.numbers[1].at));
    EXPECT_TRUE(Near(first.lines[0].to, GridToWorldPoint({6.0f, 6.0f})));

    for (int frame = 1; frame < PathingCellOverlay::kRebuildFrames; ++frame) {
        Recorder between;
        overlay.Draw(grid, all, between);
        EXPECT_TRUE(between.numbers.empty()) << frame;
        EXPECT_EQ(between.lines.size(), 1u) << "the lines show every frame: " << frame;
    }
    flag(2, 3, 0);
    Recorder again;
    overlay.Draw(grid, all, again);
    EXPECT_EQ(again.numbers.size(), 2u) << "the tenth frame gathers anew";
    EXPECT_TRUE(again.lines.empty());

    // Only the region's cells, and a region is clipped to the grid.
    overlay.Reset();
    Recorder corner;
    overlay.Draw(grid, {0, 0, 2, 2}, corner);
    ASSERT_EQ(corner.numbers.size(), 1u);
    EXPECT_EQ(corner.numbers[0].number, 9u);
    PathGrid wide;
    wide.Resize(40, 40, 0);
    // Cell (20, 0): the rows stop at the grid's edge, the columns reach both ways.
    EXPECT_EQ(PathingCellRegion(wide, GridToWorldPoint({20.5f, 0.5f})),
              (CellRect{0, 20 - kPathingCellReach, kPathingCellReach + 1, 21 + kPathingCellReach}));
}

}  // namespace
}  // namespace tessera
