#include "world/terrain/deformation_kinds.h"

#include <gtest/gtest.h>

#include <bit>
#include <cmath>
#include <vector>

#include "world/terrain/terrain.h"
#include "world/terrain/terrain_test_support.h"
#include "world/world_facade.h"
#include "world/world_names.h"

namespace tessera {
namespace {

using testing::TerrainTest;

struct Sample {
    std::vector<std::uint32_t> parameters;
    DeformationSample sample;

    Sample(std::initializer_list<float> values, const float x, const float y, const float p, const float q) {
        for (const float v : values) parameters.push_back(std::bit_cast<std::uint32_t>(v));
        sample.x = x;
        sample.y = y;
        sample.progress = p;
        sample.overallProgress = q;
        sample.parameterCount = static_cast<std::uint32_t>(parameters.size());
        sample.parameters = parameters.data();
    }
};

TEST(DeformationKindsTest, ACraterIsDeepestAtItsCentreAndShallowsToTheRim) {
    const float p = 0.5f;
    const float depth = 40.0f;
    EXPECT_FLOAT_EQ(CraterOffset(Sample({0, 0, 100, depth}, 0, 0, p, p).sample), -depth * p);
    EXPECT_NEAR(CraterOffset(Sample({0, 0, 100, depth}, 100, 0, p, p).sample),
                -depth * std::cos(world_names::kHalfTurn * 0.5f) * p, 1e-4f);
    // Past the rim the distance stays clamped to the rim's.
    EXPECT_NEAR(CraterOffset(Sample({0, 0, 100, depth}, 150, 0, p, p).sample),
                CraterOffset(Sample({0, 0, 100, depth}, 100, 0, p, p).sample), 1e-6f);
}

TEST(DeformationKindsTest, ARippleNeverRaisesTheGround) {
    // Both signs of amplitude, across the disc and through the run.
    int lowered = 0;
    for (const float amplitude : {-50.0f, 50.0f}) {
        for (float q = 0.0f; q < 1.0f; q += 0.125f) {
            for (float x = 0.0f; x <= 150.0f; x += 7.5f) {
                const float v = RippleOffset(
                    Sample({0, 0, 150, amplitude, world_names::kHalfTurn, 2 * world_names::kHalfTurn, 1.0f},
                           x, 0, q, q)
                        .sample);
                EXPECT_LE(v, 0.0f) << "amplitude " << amplitude << " x " << x << " q " << q;
                if (v < 0.0f) ++lowered;
            }
        }
    }
    EXPECT_GT(lowered, 0);
    // A point beyond the front is left alone: the front starts at a tenth of the radius.
    EXPECT_EQ(RippleOffset(Sample({0, 0, 100, -50, 1, 1, 0.1f}, 50, 0, 0.5f, 0.0f).sample), 0.0f);
}

TEST(DeformationKindsTest, AMovingWaveWithoutLagLeavesTheStartAtOnceAndMayTravelUpright) {
    // Along x from 0 to 1000, width 100, amplitude 20, lag share 0 and travel share 1, side (0, 1).
    const auto wave = [](const float ex, const float ey, const float nx, const float ny, const float x,
                         const float y, const float p) {
        return MovingWaveOffset(Sample({0, 0, ex, ey, 100, 20, 0, 1, nx, ny}, x, y, p, p).sample);
    };
    // Halfway the tail is at 500 already: the start is out of the wave.
    EXPECT_EQ(wave(1000, 0, 0, 1, 0, 0, 0.5f), 0.0f);
    EXPECT_FLOAT_EQ(wave(1000, 0, 0, 1, 500, 0, 0.5f), -20.0f);
    // A wave that travels straight up the y axis gives the same shape turned, and no NaN.
    const float upright = wave(0, 1000, -1, 0, 0, 500, 0.5f);
    EXPECT_FLOAT_EQ(upright, -20.0f);
    EXPECT_EQ(wave(0, 1000, -1, 0, 0, 0, 0.5f), 0.0f);
    // The end fade: at the very end nothing is left.
    EXPECT_NEAR(wave(1000, 0, 0, 1, 1000, 0, 1.0f), 0.0f, 1e-4f);
}

TEST(DeformationKindsTest, ARandomDeformationOfEqualBoundsGivesOneOffsetEverywhere) {
    const float inner = RandomOffset(Sample({0, 0, 200, -7, -7}, 10, 0, 0.1f, 0.1f).sample);
    const float other = RandomOffset(Sample({0, 0, 200, -7, -7}, 0, 20, 0.1f, 0.1f).sample);
    EXPECT_FLOAT_EQ(inner, -7.0f);
    EXPECT_FLOAT_EQ(other, -7.0f);
    EXPECT_EQ(RandomOffset(Sample({0, 0, 200, -7, -7}, 300, 0, 0.1f, 0.1f).sample), 0.0f);
    // Between different bounds the values stay inside them.
    for (int i = 0; i < 50; ++i) {
        const float v = RandomOffset(Sample({0, 0, 200, -10, -5}, 0, 0, 0.0f, 0.0f).sample);
        EXPECT_GE(v, -10.0f);
        EXPECT_LE(v, -5.0f);
    }
}

TEST_F(TerrainTest, TheFourKindsStartThroughTheWorldAndShapeItsGround) {
    Terrain& world = *GetWorld();
    SetUpFlat(world, 32, 32);
    RegisterDeformationKinds();
    const TerrainCell& centre = *world.Grid().GetCellAt(16, 16);
    const Vector3 point{centre.WorldX(), centre.WorldY(), 0.0f};
    const std::int32_t crater = AddCraterDeformation(point, 1000, 300.0f, 64.0f, 0);
    ASSERT_GE(crater, 0);
    EXPECT_GE(AddRippleDeformation(point, 300, 150.0f, -50.0f, 10, 1.0f, 2.0f, 1.0f), 0);
    EXPECT_GE(AddMovingWaveDeformation(point, 1.0f, 0.0f, 512.0f, 256.0f, 64.0f, 10.0f, 0, 1), 0);
    EXPECT_GE(AddRandomDeformation(point, 1000, 200.0f, -5.0f, 5.0f, 100), 0);
    // A wave with no way to go is refused.
    EXPECT_EQ(AddMovingWaveDeformation(point, 0.0f, 0.0f, 512.0f, 256.0f, 64.0f, 10.0f, 0, 1), -1);
    EXPECT_EQ(AddMovingWaveDeformation(point, 1.0f, 0.0f, 512.0f, 0.0f, 64.0f, 10.0f, 0, 1), -1);
    EXPECT_EQ(world.GetDeformations().ActiveCount(), 4);
    const TerrainDeformation* const entry = world.GetDeformations().Find(crater);
    ASSERT_NE(entry, nullptr);
    EXPECT_TRUE(entry->round);
    EXPECT_EQ(entry->kindCode, world_names::kCraterKind);
}

TEST_F(TerrainTest, AWorldWithoutGroundTakesNoDeformation) {
    ReleaseWorldFacade();
    GetWorld();
    RegisterDeformationKinds();
    EXPECT_EQ(AddCraterDeformation({0.0f, 0.0f, 0.0f}, 1000, 300.0f, 64.0f, 0), -1);
    // Its unload used to refresh the cells of a rectangle over no grid.
    ReleaseWorldFacade();
}

}  // namespace
}  // namespace tessera
