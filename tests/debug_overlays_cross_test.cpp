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
#include "sim/units/core/unit_type_cache.h"
#include "sim/units/orders/order_commands.h"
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

class Recorder final : public DebugOverlayOutput {
  public:
    void DrawGroundLine(const Vector2& from, const Vector2& to, const float halfWidth, float /*height*/,
                        const std::uint32_t colour) override {
        lines.push_back({from, to, halfWidth, colour});
    }
    std::vector<Line> lines;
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
        DrawDebugOverlays(flags, drawn, out);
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
    // The world view draws its layer with the switches on.
    Run(3);
}

}  // namespace
}  // namespace tessera
