/*
 * Checks the camera-distance scale of the hover pair through the static function alone, so no
 * frames are needed.
 */
#include "ui/game/world/hover_bars.h"

#include <gtest/gtest.h>

namespace tessera {
namespace {

TEST(HoverBarsTest, TheRaiseGrowsWithTheCameraDistanceBetweenOnceAndItsLimit) {
    struct Case {
        float distance;
        float scale;
    };
    // The middle case lies on the slope: 2 - 500 * 0.001 = 1.5. At 1000 below the reference the
    // slope itself just reaches 1.
    const Case cases[] = {
        {0.0f, 1.0f},                                   // close in: never below the raise itself
        {HoverBars::kReferenceDistance - 1000.0f, 1.0f},
        {HoverBars::kReferenceDistance - 500.0f, 1.5f},
        {HoverBars::kReferenceDistance, HoverBars::kMaxScale},
        {HoverBars::kReferenceDistance + 5000.0f, HoverBars::kMaxScale},  // never above the limit
    };
    for (const Case& c : cases) EXPECT_NEAR(HoverBars::Scale(c.distance), c.scale, 1e-5f) << c.distance;
}

}  // namespace
}  // namespace tessera
