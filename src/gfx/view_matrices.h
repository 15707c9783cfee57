#pragma once
// Projection and view matrices for the device, and the view frustum's corners and planes.
// Matrices take row vectors (p' = p M): m12..m14 hold a translation, m3, m7, m11 feed w. A plane
// (a, b, c, d) has a point on its inner side when a x + b y + c z + d is not above 0.

#include "base/matrix4.h"
#include "base/vector3.h"

namespace tessera {

// Clip depth runs from -1 at the near plane to +1 at the far plane. The field of view is taken
// across the diagonal.
void PerspectiveMatrix(Matrix4& out, float fieldOfView, float aspect, float nearZ, float farZ);
// Maps the box onto the cube from -1 to +1.
void OrthoMatrix(Matrix4& out, float left, float right, float bottom, float top, float nearZ, float farZ);
struct OrthoBox {
    float left = 0.0f;
    float right = 1.0f;
    float bottom = 0.0f;
    float top = 1.0f;
    float nearZ = 0.0f;
    float farZ = 1.0f;
};
void OrthoMatrixFromRect(const OrthoBox& box, Matrix4& out);
// The view looking from eye to target: side, up and forward axes in columns 0, 1 and 2. The
// mirrored form turns the side axis the other way.
void LookAtMatrix(const Vector3& eye, const Vector3& target, const Vector3& up, Matrix4& out);
void LookAtMatrixMirrored(const Vector3& eye, const Vector3& target, const Vector3& up, Matrix4& out);
// The eight corners of the view volume: the near plane first, then the far one, each as clip
// (x, y) = (-1, -1), (-1, +1), (+1, +1), (+1, -1).
void ComputeFrustumPoints(const Matrix4& view, const Matrix4& projection, Vector3 out[8]);
// The six planes of a combined matrix's clip volume (+x, -x, +y, -y, +z, -z), each with a unit
// normal; with a view-projection matrix they face outwards.
void ExtractFrustumPlanes(const Matrix4& matrix, Vector4 out[6]);

}  // namespace tessera
