/*
 * Checks the turn, height and timing of the order mark against a made-up ground, without a model.
 * SampleGround replaces both height queries, and its fields can be changed between calls because
 * the mark holds a pointer to it. The checks read the state that Show stores and Update counts
 * down.
 */
#include "ui/game/world/rally_order_marks.h"

#include <gtest/gtest.h>

#include <cmath>

namespace tessera {
namespace {

// Ground rising along x at the slope, a platform at the height over x >= platformFrom, and water
// at the level over y >= waterFrom.
class SampleGround final : public ConfirmationGround {
  public:
    float Height(float x, float y, bool& onPlatform) const override {
        onPlatform = x >= platformFrom;
        (void)y;
        return onPlatform ? platformHeight : slope * x;
    }
    bool WaterHeight(float, float y, float& height) const override {
        height = waterLevel;
        return y >= waterFrom;
    }
    float slope = 0.0f;
    // The far default keeps platforms, and waterFrom below keeps water, out of a test that does
    // not set them.
    float platformFrom = 1e9f;
    float platformHeight = 0.0f;
    float waterFrom = 1e9f;
    float waterLevel = 0.0f;
};

TEST(OrderConfirmationTest, FlatGroundGivesTheIdentityAndASlopeTiltsTheMarkAlongIt) {
    SampleGround ground;
    OrderConfirmation mark(&ground);
    mark.Show(100.0f, 50.0f, 0xD0003);
    EXPECT_TRUE(Matrix4::Equals(mark.rotation(), Matrix4::Identity()));
    EXPECT_FLOAT_EQ(mark.point().z, 0.0f);

    // The samples lie at x 84 and 116, so the heights are 84, 116 and 116. The edges (32, -16, 32)
    // and (32, 16, 32) give the normal (-1024, 0, 1024), scaled to about (-0.707, 0, 0.707).
    ground.slope = 1.0f;  // 45 degrees up along x
    mark.Show(100.0f, 50.0f, 0xD0003);
    EXPECT_FLOAT_EQ(mark.point().z, 100.0f);
    const float half = std::sqrt(0.5f);
    EXPECT_NEAR(mark.rotation().m[8], -half, 1e-5f) << "the normal leans back against the rise";
    EXPECT_NEAR(mark.rotation().m[10], half, 1e-5f);
    EXPECT_NEAR(mark.rotation().m[0], half, 1e-5f) << "x runs up the slope";
    EXPECT_NEAR(mark.rotation().m[2], half, 1e-5f);
    EXPECT_NEAR(mark.rotation().m[5], 1.0f, 1e-5f);
}

TEST(OrderConfirmationTest, WaterAndPlatformsDecideTheHeightAndAPlatformTurnsTheMarkUpright) {
    struct Case {
        const char* what;
        float x;
        float y;
        float z;
        bool upright;
    };
    SampleGround ground;
    ground.platformFrom = 500.0f;
    ground.platformHeight = 30.0f;
    ground.waterFrom = 200.0f;
    ground.waterLevel = -10.0f;
    // Over water the ground height is 0 and the level -10, so the second case shows that off a
    // platform the water wins even when it is the lower of the two.
    const Case cases[] = {
        {"dry ground", 0.0f, 0.0f, 0.0f, false},
        {"over water: its surface", 0.0f, 300.0f, -10.0f, false},
        {"a platform above the water", 600.0f, 300.0f, 30.0f, true},
        {"a platform on dry ground", 600.0f, 0.0f, 30.0f, true},
    };
    for (const Case& c : cases) {
        OrderConfirmation mark(&ground);
        mark.Show(c.x, c.y, 0xD0003);
        EXPECT_FLOAT_EQ(mark.point().z, c.z) << c.what;
        // Turned 270 degrees about y: z comes to lie along x.
        EXPECT_NEAR(std::fabs(mark.rotation().m[8]), c.upright ? 1.0f : 0.0f, 1e-5f) << c.what;
    }
    // Now -20 is not above -10, so the platform no longer keeps its own height.
    ground.platformHeight = -20.0f;
    OrderConfirmation sunken(&ground);
    sunken.Show(600.0f, 300.0f, 0xD0003);
    EXPECT_FLOAT_EQ(sunken.point().z, -10.0f) << "a platform under the water shows the surface";
}

TEST(OrderConfirmationTest, TheMarkShowsForItsMomentOnly) {
    SampleGround ground;
    OrderConfirmation mark(&ground);
    EXPECT_FALSE(mark.shown());
    mark.Show(0.0f, 0.0f, OrderConfirmation::kAttackOrder);
    EXPECT_TRUE(mark.shown());
    mark.Update(OrderConfirmation::kShownSeconds * 0.5f);
    EXPECT_TRUE(mark.shown());
    // 0.3 and then 0.36 seconds are taken from 0.6, which leaves about -0.06: the mark ends on a
    // frame that overshoots.
    mark.Update(OrderConfirmation::kShownSeconds * 0.6f);
    EXPECT_FALSE(mark.shown());
}

}  // namespace
}  // namespace tessera
