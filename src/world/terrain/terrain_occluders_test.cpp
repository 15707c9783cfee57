/*
 * Checks the occluders on a flat terrain of 32 by 32 cells, with the fixture turning both
 * occlusion switches on. The tests follow the order the code needs: register occluders, open a
 * check with TickOcclusion, test a line of sight, then step the fades. They cover the limit of
 * five occluders at a point, the reuse of indices, the marking of what rises above the line, and
 * the fade's arithmetic. Rectangles and points are given in grid columns and rows, which the
 * fixture turns into world coordinates.
 */
#include <gtest/gtest.h>

#include <memory>
#include <string>
#include "world/terrain/terrain.h"
#include "world/terrain/terrain_test_support.h"

namespace tessera {
namespace {

using testing::TerrainTest;

class OccluderTest : public TerrainTest {
  protected:
    void SetUp() override {
        TerrainTest::SetUp();
        terrain_ = &NewTerrain();
        SetUpFlat(*terrain_, 32, 32);
        // This must follow SetUpFlat, because the occluder grid takes its size from the terrain's
        // grid.
        terrain_->Occluders().InitOccluderGrid();
        terrain_->Occluders().SetOcclusionOption(1);
        terrain_->Occluders().SetOcclusionActive(1);
    }
    // The world rectangle of grid points (c0, r0) .. (c1, r1).
    WorldRect Points(const std::int32_t c0, const std::int32_t r0, const std::int32_t c1,
                     const std::int32_t r1) const {
        // The corners lie exactly on grid points, so the rounding in AddOccluder returns the same
        // columns and rows.
        const WorldRect& b = terrain_->Grid().Bounds();
        return {b.minY + 128.0f * static_cast<float>(r0), b.minX + 128.0f * static_cast<float>(c0),
                b.minY + 128.0f * static_cast<float>(r1), b.minX + 128.0f * static_cast<float>(c1)};
    }
    Vector3 Point(const std::int32_t col, const std::int32_t row, const float z) const {
        const TerrainCell& c = *terrain_->Grid().GetCellAt(col, row);
        return {c.WorldX(), c.WorldY(), z};
    }

    Terrain* terrain_ = nullptr;
};

TEST_F(OccluderTest, AGridPointHoldsFiveOccludersAndTheTopsFollowThem) {
    for (int i = 0; i < 5; ++i)
        terrain_->Occluders().AddOccluder(Points(4, 4, 5, 5), 100.0f + static_cast<float>(i));
    EXPECT_EQ(terrain_->Occluders().GetOccluderTop(4, 4), 104.0f);
    const std::int32_t sixth = terrain_->Occluders().AddOccluder(Points(4, 4, 4, 4), 900.0f);
    // The sixth occluder still gets an index, although its only point is full.
    EXPECT_EQ(sixth, 5);
    EXPECT_EQ(terrain_->Occluders().GetOccluderTop(4, 4), 104.0f) << "the sixth is not listed there";
    int full = 0;
    for (const std::string& line : Warnings())
        full += line.find("five occluders") != std::string::npos ? 1 : 0;
    // One warning is expected because the sixth rectangle covers a single point.
    EXPECT_EQ(full, 1);
    terrain_->Occluders().RemoveOccluder(4);
    // Index 4 held the highest top, 104, so the next one, 103, takes over.
    EXPECT_EQ(terrain_->Occluders().GetOccluderTop(5, 5), 103.0f);
    for (int i = 0; i < 4; ++i) terrain_->Occluders().RemoveOccluder(i);
    EXPECT_EQ(terrain_->Occluders().GetOccluderTop(5, 5), 0.0f);
    EXPECT_EQ(terrain_->Occluders().AddOccluder(Points(1, 1, 1, 1), 5.0f), 0) << "a free index is used again";
    EXPECT_LT(terrain_->Occluders().GetOccluderTop(-1, 0), -1.0e6f);
}

TEST_F(OccluderTest, TheLineOfSightMarksWhatRisesAboveIt) {
    const std::int32_t tall = terrain_->Occluders().AddOccluder(Points(10, 8, 12, 8), 500.0f);
    const std::int32_t low = terrain_->Occluders().AddOccluder(Points(20, 8, 22, 8), 10.0f);
    // Without an open check the line of sight would return 0 and mark nothing.
    terrain_->Occluders().TickOcclusion();
    // The eye is south of the target (a lower row) and above it.
    const Vector3 target = Point(11, 12, 0.0f);
    const Vector3 eye = Point(11, 2, 1000.0f);
    // The line rises 1000 over 10 rows of 128, a slope of 0.78. The tall occluder's top of 500
    // stands 4 rows from the target, a slope of 0.98, and so rises above it. The walk looks at
    // columns 11 and 10, so it never meets the low one at 20 to 22.
    EXPECT_EQ(terrain_->Occluders().TestLineOfSight(target, eye, false), 1);
    EXPECT_EQ(terrain_->Occluders().IsOccluding(tall), 1);
    EXPECT_EQ(terrain_->Occluders().IsOccluding(low), 0);
    // An eye on the target's row or beyond it tests nothing.
    EXPECT_EQ(terrain_->Occluders().TestLineOfSight(target, Point(11, 20, 1000.0f), false), 0);
}

TEST_F(OccluderTest, FadesStepByTheFrameAndColoursFollowThem) {
    const std::int32_t index = terrain_->Occluders().AddOccluder(Points(10, 8, 12, 8), 500.0f);
    terrain_->Occluders().SetOccluderFade(0x80808080u, 500);
    terrain_->Occluders().TickOcclusion();
    terrain_->Occluders().TestLineOfSight(Point(11, 12, 0.0f), Point(11, 2, 1000.0f), true);
    terrain_->Occluders().UpdateOccluderFades(0.1f);
    EXPECT_EQ(terrain_->Occluders().Occluders()[static_cast<std::size_t>(index)].fade, 51);
    std::uint32_t colour = 0xFFFFFFFFu;
    terrain_->Occluders().ApplyOccluderFade(index, colour);
    // factor = 255 - 127 x 51 / 255 = 230 per byte.
    EXPECT_EQ(colour, 0xE6E6E6E6u);
    // Either switch off: nothing occludes and colours stay.
    terrain_->Occluders().SetOcclusionActive(0);
    EXPECT_EQ(terrain_->Occluders().IsOccluding(index), 0);
    colour = 0xFFFFFFFFu;
    terrain_->Occluders().ApplyOccluderFade(index, colour);
    // The stored fade is still above 0, so it is the switch alone that leaves the colour
    // unchanged.
    EXPECT_EQ(colour, 0xFFFFFFFFu);
}

}  // namespace
}  // namespace tessera
