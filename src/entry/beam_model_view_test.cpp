// Where a beam's model is drawn: stretched along its course to the length between its ends.

#include "entry/beam_model_view.h"

#include <gtest/gtest.h>

namespace tessera {
namespace {

// The model's x axis (the first row) maps its length onto the course; y stays horizontal.
TEST(BeamModelView, TheModelIsTurnedAlongTheCourseAndStretchedToItsLength) {
    struct Case {
        const char* what;
        Vector3 from, to;
        Vector3 xAxis;
    };
    const Case cases[] = {
        {"as long as the model", {0, 0, 0}, {100, 0, 0}, {1, 0, 0}},
        {"twice as long, across", {10, 10, 0}, {10, 210, 0}, {0, 2, 0}},
        {"up and along", {0, 0, 0}, {30, 0, 40}, {0.3f, 0, 0.4f}},
        // Ends too close for a direction: the model keeps its own turn, shrunk to nothing.
        {"both ends at one point", {5, 5, 5}, {5, 5, 5}, {0, 0, 0}},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        const Matrix4 turn = BeamModelRotation(c.from, c.to);
        EXPECT_NEAR(turn.m[0], c.xAxis.x, 1e-5f);
        EXPECT_NEAR(turn.m[1], c.xAxis.y, 1e-5f);
        EXPECT_NEAR(turn.m[2], c.xAxis.z, 1e-5f);
        EXPECT_NEAR(turn.m[6], 0.0f, 1e-5f) << "the y axis stays horizontal";
    }
}

}  // namespace
}  // namespace tessera
