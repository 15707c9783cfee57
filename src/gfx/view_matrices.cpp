/*
 * Builds projection and view matrices for row vectors, and turns finished matrices back into
 * frustum corners and planes. The look-at functions work out three axes and leave the layout to
 * one shared filler, which also moves the eye to the origin. Corners come from undoing projection
 * and view on the clip cube, planes from the columns of the matrix itself. No state is kept
 * between calls; results go to the caller's storage.
 */
#include "gfx/view_matrices.h"

#include <cmath>

namespace tessera {
namespace {

// The half-angle factor of the field of view, the depth factor of m14, the scale of the cube's
// edge and the tolerance by which a projection counts as orthographic.
constexpr float kHalfAngle = 0.5f;
constexpr float kDepthFactor = -2.0f;
constexpr float kCubeEdge = 2.0f;
constexpr float kOrthographicTolerance = 1e-5f;

Vector3 Subtract(const Vector3& a, const Vector3& b) {
    return {a.x - b.x, a.y - b.y, a.z - b.z};
}

Vector3 Cross(const Vector3& a, const Vector3& b) {
    return {a.y * b.z - a.z * b.y, a.z * b.x - a.x * b.z, a.x * b.y - a.y * b.x};
}

// A zero vector is returned as it is, which avoids a division by zero; an eye equal to its target
// thus gives zero axes, not NaN.
Vector3 Normalize(const Vector3& v) {
    const float length = std::sqrt(v.x * v.x + v.y * v.y + v.z * v.z);
    if (length == 0.0f) return v;
    return {v.x / length, v.y / length, v.z / length};
}

void FillLookAt(const Vector3& eye, const Vector3& side, const Vector3& up, const Vector3& forward,
                Matrix4& out) {
    out.SetIdentity();
    out.m[0] = side.x;
    out.m[1] = up.x;
    out.m[2] = forward.x;
    out.m[4] = side.y;
    out.m[5] = up.y;
    out.m[6] = forward.y;
    out.m[8] = side.z;
    out.m[9] = up.z;
    out.m[10] = forward.z;
    // The translation acts before the rotation: a point p becomes p - eye measured along the three
    // axes.
    PreTranslateMatrix4(out, Vector3{-eye.x, -eye.y, -eye.z});
}

Vector4 Column(const Matrix4& m, const int j) {
    return {m.m[j], m.m[4 + j], m.m[8 + j], m.m[12 + j]};
}

// Gives sign * component - w as plane coefficients, which is not above 0 exactly where sign *
// component <= w, the inner side of that clip limit.
Vector4 Combine(const Vector4& a, const float sign, const Vector4& c3) {
    return {sign * a.x - c3.x, sign * a.y - c3.y, sign * a.z - c3.z, sign * a.w - c3.w};
}

// d is scaled along with the normal, so the plane stays where it is and its value at a point
// becomes a signed distance.
Vector4 UnitPlane(const Vector4& p) {
    const float length = std::sqrt(p.x * p.x + p.y * p.y + p.z * p.z);
    if (length == 0.0f) return p;
    const float s = 1.0f / length;
    return {p.x * s, p.y * s, p.z * s, p.w * s};
}

}  // namespace

void PerspectiveMatrix(Matrix4& out, const float fieldOfView, const float aspect, const float nearZ,
                       const float farZ) {
    // The angle is divided before the tangent is taken: 1.2 at aspect 4/3 gives 0.6 / (5/3) =
    // 0.36, so t is about 0.376.
    const float t = std::tan(kHalfAngle * fieldOfView / std::sqrt(aspect * aspect + 1.0f));
    out = Matrix4{};
    out.m[0] = 1.0f / (aspect * t);
    out.m[5] = 1.0f / t;
    out.m[10] = (nearZ + farZ) / (farZ - nearZ);
    // w becomes the view depth, which ComputeFrustumPoints relies on.
    out.m[11] = 1.0f;
    out.m[14] = kDepthFactor * nearZ * farZ / (farZ - nearZ);
}

void OrthoMatrix(Matrix4& out, const float left, const float right, const float bottom, const float top,
                 const float nearZ, const float farZ) {
    out = Matrix4{};
    // The spans are divisors, so opposite edges must differ. For 0 to 8, m0 is 0.25 and m12 is -1,
    // which sends 0 to -1 and 8 to +1.
    out.m[0] = kCubeEdge / (right - left);
    out.m[12] = -(left + right) / (right - left);
    out.m[5] = kCubeEdge / (top - bottom);
    out.m[13] = -(bottom + top) / (top - bottom);
    out.m[10] = kCubeEdge / (farZ - nearZ);
    out.m[14] = -(nearZ + farZ) / (farZ - nearZ);
    out.m[15] = 1.0f;
}

void OrthoMatrixFromRect(const OrthoBox& box, Matrix4& out) {
    OrthoMatrix(out, box.left, box.right, box.bottom, box.top, box.nearZ, box.farZ);
}

void LookAtMatrix(const Vector3& eye, const Vector3& target, const Vector3& up, Matrix4& out) {
    const Vector3 forward = Normalize(Subtract(target, eye));
    const Vector3 side = Normalize(Cross(forward, up));
    FillLookAt(eye, side, Normalize(Cross(side, forward)), forward, out);
}

void LookAtMatrixMirrored(const Vector3& eye, const Vector3& target, const Vector3& up, Matrix4& out) {
    const Vector3 forward = Normalize(Subtract(target, eye));
    // Both cross products take their operands in the opposite order to LookAtMatrix, so the side
    // axis flips while up keeps its direction.
    const Vector3 side = Normalize(Cross(up, forward));
    FillLookAt(eye, side, Normalize(Cross(forward, side)), forward, out);
}

void ComputeFrustumPoints(const Matrix4& view, const Matrix4& projection, Vector3 out[8]) {
    Matrix4 inverseProjection;
    Matrix4 inverseView;
    InvertMatrix4(projection, Matrix4Determinant(projection), inverseProjection);
    InvertMatrix4(view, Matrix4Determinant(view), inverseView);
    Matrix4 m;
    // Row vectors meet the left factor first: clip to view, then view to world.
    MultiplyMatrix4(inverseProjection, inverseView, m);
    // Near plane first, then far; each (-1, -1), (-1, +1), (+1, +1), (+1, -1).
    constexpr float kCorners[4][2] = {{-1, -1}, {-1, 1}, {1, 1}, {1, -1}};
    const bool orthographic = std::fabs(projection.m[15] - 1.0f) < kOrthographicTolerance;
    // Perspective points are given multiplied by their w, so no division is needed.
    const float n = orthographic ? 1.0f : -projection.m[14] / (projection.m[10] + 1.0f);
    // n and f recover the plane depths from m10 and m14: near 2 and far 20 give 22/18 and -80/18,
    // hence n = 2 and f = 20.
    const float f = orthographic ? 1.0f : -projection.m[14] / (projection.m[10] - 1.0f);
    for (int plane = 0; plane < 2; ++plane) {
        const float w = plane == 0 ? n : f;
        const float z = plane == 0 ? -1.0f : 1.0f;
        for (int i = 0; i < 4; ++i) {
            const Vector4 clip{kCorners[i][0] * w, kCorners[i][1] * w, z * w, w};
            const Vector4 p = TransformVector4(clip, m);
            out[plane * 4 + i] = Vector3{p.x, p.y, p.z};
        }
    }
}

void ExtractFrustumPlanes(const Matrix4& matrix, Vector4 out[6]) {
    const Vector4 c3 = Column(matrix, 3);
    for (int axis = 0; axis < 3; ++axis) {
        const Vector4 c = Column(matrix, axis);
        out[2 * axis] = UnitPlane(Combine(c, 1.0f, c3));
        out[2 * axis + 1] = UnitPlane(Combine(c, -1.0f, c3));
    }
}

}  // namespace tessera
