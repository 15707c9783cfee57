#include "ui/game/world/world_frame.h"

#include <gtest/gtest.h>

namespace tessera {
namespace {

// Near corners 0 to 3, far corners 4 to 7 (the view volume's order).
struct Volume {
    Vector3 points[8];
};

Volume LookingDown() {
    return {{{-10, -10, 100}, {-10, 10, 100}, {10, 10, 100}, {10, -10, 100},
             {-400, -300, -200}, {-400, 300, -200}, {400, 300, -200}, {400, -300, -200}}};
}

TEST(VisibleGroundRectTest, FarCornersBelowTheGroundArePulledToIt) {
    const Volume v = LookingDown();
    const std::array<float, 4> rect = VisibleGroundRect(v.points, 0.0f, 0.0f);
    // The far edge crosses height 0 a third of the way down: x at -10 + (-390) / 3.
    EXPECT_NEAR(rect[1], -140.0f, 0.01f);
    EXPECT_NEAR(rect[3], 140.0f, 0.01f);
    EXPECT_NEAR(rect[0], -106.67f, 0.01f);
    EXPECT_NEAR(rect[2], 106.67f, 0.01f);
}

TEST(VisibleGroundRectTest, AboveTheHorizonTheFarCornersStayAndTheMarginWidens) {
    Volume v = LookingDown();
    // The upper far corners rise above the ground: they are kept where they are.
    v.points[5].z = 300;
    v.points[6].z = 300;
    const std::array<float, 4> rect = VisibleGroundRect(v.points, 0.0f, 16.0f);
    EXPECT_NEAR(rect[2], 300.0f + 16.0f, 0.01f);
    EXPECT_NEAR(rect[3], 400.0f + 16.0f, 0.01f);
    EXPECT_NEAR(rect[0], -106.67f - 16.0f, 0.01f);
}

}  // namespace
}  // namespace tessera
