/*
 * Checks the matrix builders and the frustum functions against values worked out by hand.
 * Projections are judged mainly by where they send chosen points, look-at matrices by their axis
 * columns and by the eye landing on the origin. The frustum tests feed built projections back in,
 * which ties the builders and the extraction to the same clip convention.
 */
#include "gfx/view_matrices.h"

#include <gtest/gtest.h>

#include <cmath>

namespace tessera {
namespace {

constexpr float kTolerance = 1e-5f;

void ExpectNear(const Vector3& actual, const Vector3& expected, const char* what) {
    EXPECT_NEAR(actual.x, expected.x, kTolerance) << what;
    EXPECT_NEAR(actual.y, expected.y, kTolerance) << what;
    EXPECT_NEAR(actual.z, expected.z, kTolerance) << what;
}

// Divides by w, so under a perspective matrix the point must not be at depth 0.
Vector3 Project(const Vector3& p, const Matrix4& m) {
    const Vector4 clip = TransformVector4(Vector4{p.x, p.y, p.z, 1.0f}, m);
    return {clip.x / clip.w, clip.y / clip.w, clip.z / clip.w};
}

TEST(ViewMatricesTest, OrthographicBoxesMapOntoTheUnitCube) {
    struct Case {
        float box[6];  // left, right, bottom, top, near, far
        Vector3 point;
        Vector3 expected;
    };
    const Case cases[] = {
        {{0, 0.8f, 0, 0.6f, 0, 500}, {0.8f, 0.6f, 500}, {1, 1, 1}},
        {{0, 0.8f, 0, 0.6f, 0, 500}, {0, 0, 0}, {-1, -1, -1}},
        {{0, 0.8f, 0, 0.6f, 0, 500}, {0.4f, 0.3f, 250}, {0, 0, 0}},
        {{-2, 2, 10, 20, 1, 3}, {2, 10, 2}, {1, -1, 0}},
    };
    // The last box lies off the origin in y and z, so the offsets count too: x = 2 is its right
    // edge, y = 10 its bottom and z = 2 halfway from 1 to 3, hence (1, -1, 0).
    for (const Case& c : cases) {
        Matrix4 m;
        OrthoMatrix(m, c.box[0], c.box[1], c.box[2], c.box[3], c.box[4], c.box[5]);
        EXPECT_EQ(m.m[15], 1.0f);
        ExpectNear(Project(c.point, m), c.expected, "ortho");
        Matrix4 fromRect;
        // The initialiser is positional and depends on the member order of OrthoBox; a swapped
        // pair would show up as unequal matrices.
        OrthoMatrixFromRect(OrthoBox{c.box[0], c.box[1], c.box[2], c.box[3], c.box[4], c.box[5]}, fromRect);
        EXPECT_TRUE(Matrix4::Equals(m, fromRect));
    }
}

TEST(ViewMatricesTest, APerspectiveMapsItsNearAndFarPlanesToMinusOneAndOne) {
    Matrix4 m;
    PerspectiveMatrix(m, 1.2f, 4.0f / 3.0f, 10.0f, 1000.0f);
    EXPECT_EQ(m.m[11], 1.0f);
    EXPECT_EQ(m.m[15], 0.0f);
    EXPECT_NEAR(Project({0, 0, 10}, m).z, -1.0f, kTolerance);
    EXPECT_NEAR(Project({0, 0, 1000}, m).z, 1.0f, 1e-4f);
    // The field of view is across the diagonal: a corner of the view at depth d lies on it.
    const float t = std::tan(0.5f * 1.2f / std::sqrt(16.0f / 9.0f + 1.0f));
    // With t about 0.376 the point is near (25.1, 18.8, 50). Its expected z comes from a point on
    // the axis, because projected depth depends on z alone.
    ExpectNear(Project({4.0f / 3.0f * t * 50.0f, t * 50.0f, 50.0f}, m),
               {1.0f, 1.0f, Project({0, 0, 50}, m).z}, "corner");
}

TEST(ViewMatricesTest, LookAtBuildsTheSideUpAndForwardColumns) {
    struct Case {
        bool mirrored;
        Vector3 eye;
        Vector3 target;
        Vector3 side;
        Vector3 up;
        Vector3 forward;
    };
    const Case cases[] = {
        {false, {0, 0, 0}, {0, 0, 1}, {-1, 0, 0}, {0, 1, 0}, {0, 0, 1}},
        {true, {0, 0, 0}, {0, 0, 1}, {1, 0, 0}, {0, 1, 0}, {0, 0, 1}},
        {false, {5, 0, 0}, {5, 0, 10}, {-1, 0, 0}, {0, 1, 0}, {0, 0, 1}},
    };
    // With up +y and forward +z, forward x up is -x and the mirrored up x forward is +x. The third
    // case moves the eye without turning it, so the axes stay and only the translation differs.
    for (const Case& c : cases) {
        Matrix4 m;
        (c.mirrored ? LookAtMatrixMirrored : LookAtMatrix)(c.eye, c.target, Vector3{0, 1, 0}, m);
        ExpectNear({m.m[0], m.m[4], m.m[8]}, c.side, "side");
        ExpectNear({m.m[1], m.m[5], m.m[9]}, c.up, "up");
        ExpectNear({m.m[2], m.m[6], m.m[10]}, c.forward, "forward");
        // The eye lands on the origin of the view.
        ExpectNear(TransformPoint(c.eye, m), {0, 0, 0}, "eye");
    }
}

TEST(ViewMatricesTest, FrustumPointsAreTheBoxCornersNearPlaneFirst) {
    Matrix4 projection;
    OrthoMatrix(projection, 0, 8, 0, 6, 1, 5);
    Vector3 points[8];
    ComputeFrustumPoints(Matrix4::Identity(), projection, points);
    const Vector3 expected[8] = {{0, 0, 1}, {0, 6, 1}, {8, 6, 1}, {8, 0, 1},
                                 {0, 0, 5}, {0, 6, 5}, {8, 6, 5}, {8, 0, 5}};
    // The view is the identity, so the corners are the box's own edges; the comparison by index
    // also pins their order.
    for (int i = 0; i < 8; ++i) ExpectNear(points[i], expected[i], "ortho corner");

    // A perspective volume: the near corners at depth 2, the far ones at 20, through a moved view.
    Matrix4 perspective;
    PerspectiveMatrix(perspective, 1.0f, 1.0f, 2.0f, 20.0f);
    Matrix4 view = Matrix4::Identity();
    view.m[14] = -3.0f;  // the eye three units along +z
    // Undoing the view adds 3 to each depth: the near corners come to 2 + 3 = 5 and the far ones
    // to 20 + 3 = 23.
    ComputeFrustumPoints(view, perspective, points);
    EXPECT_NEAR(points[0].z, 5.0f, 1e-4f);
    EXPECT_NEAR(points[4].z, 23.0f, 1e-3f);
    EXPECT_LT(points[0].x, 0.0f);
    EXPECT_LT(points[0].y, 0.0f);
    EXPECT_GT(points[2].x, 0.0f);
    // Points 2 and 6 are the same corner on the two planes; width grows in step with depth, so the
    // ratio is 20 / 2 = 10.
    EXPECT_NEAR(points[6].x / points[2].x, 10.0f, 1e-3f);
}

TEST(ViewMatricesTest, PlanesOfTheIdentityAreTheUnitCubesFaces) {
    Vector4 planes[6];
    ExtractFrustumPlanes(Matrix4::Identity(), planes);
    const Vector4 expected[6] = {{1, 0, 0, -1},  {-1, 0, 0, -1}, {0, 1, 0, -1},
                                 {0, -1, 0, -1}, {0, 0, 1, -1},  {0, 0, -1, -1}};
    // These normals already have length 1, so scaling brings in no rounding and the comparison can
    // be exact.
    for (int i = 0; i < 6; ++i) EXPECT_EQ(planes[i], expected[i]) << i;

    // Scaled planes come out of unit length.
    Matrix4 projection;
    OrthoMatrix(projection, 0, 8, 0, 6, 1, 5);
    // For x from 0 to 8 the raw +x plane is (0.25, 0, 0, -2); divided by its length 0.25 it
    // becomes (1, 0, 0, -8).
    ExtractFrustumPlanes(projection, planes);
    for (const Vector4& p : planes) EXPECT_NEAR(p.x * p.x + p.y * p.y + p.z * p.z, 1.0f, kTolerance);
    // x = 8 is on the +x plane, x = 9 outside it.
    EXPECT_NEAR(planes[0].x * 8 + planes[0].w, 0.0f, kTolerance);
    EXPECT_GT(planes[0].x * 9 + planes[0].w, 0.0f);
}

}  // namespace
}  // namespace tessera
