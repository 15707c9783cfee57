#include "ui/game/world/ground_drag_scroll.h"

#include <gtest/gtest.h>

namespace tessera {
namespace {

// A view straight down: the near rectangle at height 100 spans x 0..10, y 0..20; the far one at
// height 0 spans x -100..100, y -200..200. Near corners c0..c3 and far c4..c7 go round the same
// way: c0 to c1 along y, c0 to c3 along x.
GroundDragScroll::Corners DownwardView() {
    return {{{0, 0, 100}, {0, 20, 100}, {10, 20, 100}, {10, 0, 100},
             {-100, -200, 0}, {-100, 200, 0}, {100, 200, 0}, {100, -200, 0}}};
}

TEST(GroundDragScrollTest, TheCursorsRayMeetsTheGrabbedHeight) {
    struct Case {
        const char* what;
        float fx, fy, h;
        Vector3 expected;
    };
    const Case cases[] = {
        {"the middle, on the far plane", 0.5f, 0.5f, 0.0f, {0.0f, 0.0f, 0.0f}},
        {"a corner, on the far plane", 0.0f, 0.0f, 0.0f, {-100.0f, -200.0f, 0.0f}},
        {"a corner, halfway down", 1.0f, 1.0f, 50.0f, {55.0f, 110.0f, 50.0f}},
        {"a corner, on the near plane", 1.0f, 0.0f, 100.0f, {10.0f, 0.0f, 100.0f}},
    };
    for (const Case& c : cases) {
        Vector3 out;
        ASSERT_TRUE(GroundDragScroll::PointUnderCursor(DownwardView(), c.fx, c.fy, c.h, out)) << c.what;
        EXPECT_NEAR(out.x, c.expected.x, 1e-3f) << c.what;
        EXPECT_NEAR(out.y, c.expected.y, 1e-3f) << c.what;
        EXPECT_FLOAT_EQ(out.z, c.h) << c.what;
    }
}

TEST(GroundDragScrollTest, ARayAlongTheHorizonMeetsNothingAndTheGrabFallsBackToTheTarget) {
    GroundDragScroll::Corners level = DownwardView();
    for (Vector3& corner : level) corner.z = 30.0f;
    Vector3 out{1.0f, 2.0f, 3.0f};
    EXPECT_FALSE(GroundDragScroll::PointUnderCursor(level, 0.5f, 0.5f, 0.0f, out));
    EXPECT_EQ(out, (Vector3{1.0f, 2.0f, 3.0f})) << "untouched";

    GroundDragScroll drag;
    drag.Begin(level, {7.0f, 8.0f, 0.0f}, 0.5f, 0.5f, 0.0f);
    EXPECT_TRUE(drag.IsDragging());
    EXPECT_EQ(drag.grabPoint(), (Vector3{7.0f, 8.0f, 0.0f}));
    EXPECT_TRUE(drag.End());
    EXPECT_FALSE(drag.End()) << "ended once";
}

}  // namespace
}  // namespace tessera
