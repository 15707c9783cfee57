/*
 * Checks the terrain's height editing on flat maps: the brush modes, the slope repair, random
 * heights, the height limits and the refresh after an edit. A test takes the fixture's terrain or
 * builds its own from constants it has just written, edits it, and reads heights back from the
 * grid. The editor mode flag, the water guard and the random generator are set through free
 * functions and not on a terrain, so a test that changes one has to think of the tests that run
 * after it.
 */
#include <gtest/gtest.h>

#include <cmath>

#include "base/c_random.h"
#include "base/editor_mode.h"
#include "world/terrain/terrain.h"
#include "world/terrain/terrain_test_support.h"

namespace tessera {
namespace {

using testing::TerrainTest;

constexpr float kStep = world_names::kHeightStep;

// Every test starts from a 32 x 32 map whose points stand at height 0, so a point the edit did not
// reach reads exactly 0. Tests that need another slope limit or water build a second Terrain and
// leave this one alone.
class HeightBrushTest : public TerrainTest {
  protected:
    void SetUp() override {
        TerrainTest::SetUp();
        SetEditorModeFlag(1);
        // No slope limit unless a test asks for one.
        WriteConstants(
            "[Terrain]\nMaxSlopeAngle=90\nMaxHeight=1664\nMinHeight=-1024\nSmoothing=0.5,0.5,0.25,0.75\n");
        // The constants are in place before the terrain is built; tests that write their own keep
        // the same order.
        terrain_ = std::make_unique<Terrain>();
        SetUpFlat(*terrain_, 32, 32, 2);
    }
    Terrain& terrain() { return *terrain_; }
    Vector3 At(const std::int32_t col, const std::int32_t row) const {
        const TerrainCell& cell = *terrain_->Grid().GetCellAt(col, row);
        return {cell.WorldX(), cell.WorldY(), 0.0f};
    }
    // The cell pointer is not checked, so the column and row must lie on the grid.
    float HeightAt(const std::int32_t col, const std::int32_t row) const {
        return terrain_->Grid().GetCellAt(col, row)->Height();
    }

    std::unique_ptr<Terrain> terrain_;
};

TEST_F(HeightBrushTest, RaisingFallsOffToNothingAtTheBrushEdge) {
    terrain().ApplyHeightBrush(0, 4, false, false, At(10, 10), false, nullptr);
    EXPECT_EQ(HeightAt(10, 10), 4 * kStep);
    // The point three columns out is already at distance 1 for size 4, so it gains nothing, while
    // the point one column out is a third of the way and keeps part of the raise.
    EXPECT_EQ(HeightAt(13, 10), 0.0f) << "distance 1: cos(pi / 2)";
    EXPECT_GT(HeightAt(11, 10), 0.0f);
    EXPECT_EQ(HeightAt(14, 10), 0.0f) << "outside the brush";
    // Lowering with the alternate switch raises.
    terrain().ApplyHeightBrush(1, 4, false, false, At(10, 10), true, nullptr);
    // The second stroke adds to the first: 4 steps plus 4 steps. The third, with the switch off,
    // takes 4 away again.
    EXPECT_EQ(HeightAt(10, 10), 8 * kStep);
    terrain().ApplyHeightBrush(1, 4, false, false, At(10, 10), false, nullptr);
    EXPECT_EQ(HeightAt(10, 10), 4 * kStep);
}

TEST_F(HeightBrushTest, AStrokeThatTheSlopeRepairMovesAgainKeepsOneChangePerPoint) {
    WriteConstants("[Terrain]\nMaxSlopeAngle=3\nMaxHeight=1664\nMinHeight=-1024\n");
    Terrain steep;
    SetUpFlat(steep, 32, 32, 2);
    const TerrainCell& centre = *steep.Grid().GetCellAt(10, 10);
    CompoundUndoAction undo;
    // The stroke raises the point by a step; the repair moves it (and its neighbours) again until
    // the slope holds.
    steep.ApplyHeightBrush(0, 1, false, false, {centre.WorldX(), centre.WorldY(), 0.0f}, false, &undo);
    ASSERT_EQ(undo.Count(), 1u);
    const auto& action = *static_cast<const TerrainUndoAction*>(undo.At(0));
    const TerrainCellChange* own = nullptr;
    // The loop runs on after a match, since stopping there would hide a second change for the same
    // point.
    for (std::size_t i = 0; i < action.Count(); ++i) {
        if (action.At(i).Point() == centre.Number()) {
            EXPECT_EQ(own, nullptr) << "one change per point";
            own = &action.At(i);
        }
    }
    ASSERT_NE(own, nullptr);
    // The one change has to span stroke and repair together: its old height is the one before the
    // stroke, not the raised height the repair started from, and its new height is where the point
    // finally rests.
    EXPECT_EQ(own->Before().Height(), 0.0f);
    // Less than a full step left shows that the repair did move the point after the stroke.
    EXPECT_LT(centre.Height(), kStep);
    EXPECT_EQ(own->After().RawHeight(), centre.RawHeight());
    undo.Undo();
    EXPECT_EQ(centre.Height(), 0.0f);
}

TEST_F(HeightBrushTest, APlateauCopiesTheCentresHeightAndNoiseStaysOnTheSteps) {
    EditPoint(terrain(), 10, 10, [](TerrainCell& c) { c.SetRawHeight(EncodeHeight(40.0f)); });
    terrain().ApplyHeightBrush(2, 3, false, true, At(10, 10), false, nullptr);
    EXPECT_EQ(terrain().BrushLevel(), 40.0f);
    EXPECT_EQ(HeightAt(12, 10), 40.0f);
    EXPECT_EQ(HeightAt(11, 11), 40.0f);
    // With size 3, (12, 12) is about 2.83 points from the centre, while (12, 10) is 2 away and
    // (11, 11) about 1.41.
    EXPECT_EQ(HeightAt(12, 12), 0.0f) << "outside the round brush";

    ResetCRandomGenerator();
    terrain().ApplyHeightBrush(3, 3, true, false, At(20, 20), false, nullptr);
    for (std::int32_t col = 18; col <= 22; ++col) {
        const float h = HeightAt(col, 20);
        // Noise may also lower a point. fmod keeps the sign of its first argument, and a negative
        // zero still compares equal to 0.
        EXPECT_EQ(std::fmod(h, kStep), 0.0f) << h;
        EXPECT_LE(std::fabs(h), world_names::kNoiseSpan) << h;
    }
}

TEST_F(HeightBrushTest, SmoothingPullsASpikeTowardItsNeighbours) {
    EditPoint(terrain(), 10, 10, [](TerrainCell& c) { c.SetRawHeight(EncodeHeight(160.0f)); });
    terrain().ApplyHeightBrush(4, 1, true, false, At(10, 10), false, nullptr);
    // The kernel mean is 160 x 4 / 16 = 40; half of it and half of the old height.
    EXPECT_EQ(HeightAt(10, 10), 0.5f * 40.0f + 0.5f * 160.0f);
}

TEST_F(HeightBrushTest, RandomHeightsResetToTheResetLevelOrStayOnTheStep) {
    EditPoint(terrain(), 3, 3, [](TerrainCell& c) {
        c.SetRawHeight(EncodeHeight(100.0f));
        c.SetLevel(5);
        c.SetTileIndex(2);
    });
    terrain().RandomizeHeights({0, 0, 0, 0});
    const TerrainCell& cell = *terrain().Grid().GetCellAt(3, 3);
    // Only the height goes back; the level and tile set above must survive the reset.
    EXPECT_EQ(cell.RawHeight(), world_names::kResetRawHeight);
    EXPECT_EQ(cell.Level(), 5);
    EXPECT_EQ(cell.TileIndex(), 2);
    EXPECT_TRUE(terrain().IsModified());
    // Amount 0 still draws from one step: every offset is 0.
    terrain().RandomizeHeights({1, 0, 0, 0});
    for (const TerrainCell& c : terrain().Grid().Cells())
        ASSERT_EQ(c.RawHeight(), world_names::kResetRawHeight);
}

TEST_F(HeightBrushTest, TheSlopeRepairRunsAcrossTheWholeMapWithoutRecursing) {
    WriteConstants("[Terrain]\nMaxSlopeAngle=45\nMaxHeight=1664\nMinHeight=-1024\n");
    Terrain big;
    SetUpFlat(big, 480, 480, 2);
    // A wall across the whole map, far steeper than the slope allows: repairing one point of it
    // moves its neighbours one after another along the wall and down its sides, a chain far longer
    // than a call stack holds.
    for (std::int32_t col = 0; col <= 480; ++col) {
        // Rows 0 to 239 stay at 0, so the face between rows 239 and 240 rises 1600 over one 128
        // unit cell, about 85 degrees against the 45 allowed.
        for (std::int32_t row = 240; row <= 480; ++row)
            big.Grid().GetCellAt(col, row)->SetRawHeight(EncodeHeight(1600.0f));
    }
    TerrainUndoAction action;
    big.ConstrainCellSlope(0, 240, &action, 1);
    // The row at the wall's edge has 481 points, so the repair that starts at its first point must
    // record at least that many changes.
    EXPECT_GT(action.Count(), 480u);
    for (const std::int32_t col : {0, 240, 480}) {
        float lowest = 0.0f;
        float highest = 0.0f;
        big.GetHeightLimitsAt(col, 240, lowest, highest);
        const float h = big.Grid().GetCellAt(col, 240)->Height();
        EXPECT_LT(h, 1600.0f) << col;
    }
}

TEST_F(HeightBrushTest, TheHeightLimitsKeepWaterInPlaceWhileTheGuardIsOn) {
    WriteWaterTable("0");
    Terrain wet;
    SetUpFlat(wet, 32, 32, 2, 1);
    float lowest = 0.0f;
    float highest = 0.0f;
    wet.GetHeightLimitsAt(5, 5, lowest, highest);
    EXPECT_EQ(lowest, -1024.0f) << "the guard is off";
    SetEditorWaterGuard(1);
    wet.GetHeightLimitsAt(5, 5, lowest, highest);
    // The guard is switched off before the checks so that it does not carry over into other tests.
    SetEditorWaterGuard(0);
    // Only the lower limit moves, from -1024 to -64; the top stays at MaxHeight.
    EXPECT_EQ(lowest, -64.0f);
    EXPECT_EQ(highest, 1664.0f);
}

TEST_F(HeightBrushTest, ClampingBeyondTheLimitsFallsOffAroundThePoint) {
    EditPoint(terrain(), 10, 10, [](TerrainCell& c) { c.SetRawHeight(EncodeHeight(2000.0f)); });
    terrain().ClampHeightWithFalloff(10, 10, nullptr);
    // 2000 on level 2 (height 0 at level 2) is 336 over the top.
    EXPECT_EQ(HeightAt(10, 10), 1664.0f);
    EXPECT_EQ(HeightAt(11, 10), 0.0f) << "within the limits moved by the falloff";
}

TEST_F(HeightBrushTest, ARefreshedRectangleMarksItsChunksAndAsksWhatStandsThere) {
    // Keeps the area it is handed and returns 3, a number the test can recognise when
    // RefreshCellsInRect passes it back.
    struct Counting : TerrainDependent {
        void RefreshObjectsAtPoint(std::int32_t) override {}
        void PathingChanged(const WorldRect&) override {}
        int RefreshArea(const WorldRect& a) override {
            area = a;
            return 3;
        }
        WorldRect area;
    } dependent;
    terrain().SetPlacedObjectManager(&dependent);
    // Clears the marks left by the set-up, so that any bit found later comes from the refresh.
    for (TerrainChunk& chunk : terrain().Grid().Chunks()) chunk.changeMask = 0;
    EXPECT_EQ(terrain().RefreshCellsInRect({4, 4, 6, 6}), 3);
    // The area reaches one cell beyond the rectangle on each side checked: from cell 4 down to 3,
    // and from cell 6 up to 7.
    EXPECT_EQ(dependent.area.minX, terrain().Grid().Bounds().minX + 3 * 128.0f);
    EXPECT_EQ(dependent.area.maxY, terrain().Grid().Bounds().minY + 7 * 128.0f);
    EXPECT_NE(terrain().Grid().GetChunkAtCell(5, 5)->changeMask & kChangeHeights, 0);
    EXPECT_EQ(terrain().Grid().GetChunkAtCell(20, 20)->changeMask, 0);
    // The dependent lives on this function's stack and the terrain in the fixture outlives it, so
    // the pointer must be cleared before returning.
    terrain().SetPlacedObjectManager(nullptr);
}

}  // namespace
}  // namespace tessera
