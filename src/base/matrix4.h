#pragma once
// The one transform type: a 4x4 single-precision matrix, row-major (element r*4 + c is row r,
// column c), used with row vectors: point' = point x M. Rows 0..2 are the images of the x, y and
// z axes, row 3 the translation. Products read left to right: A x B applies A first, then B.
// Nothing here normalises or re-orthogonalises a result; every operation may write over one of
// its own operands.

#include "base/vector3.h"

namespace tessera {

// Four floats (x, y, z, w): a homogeneous point, or a quaternion with w the scalar part.
struct Vector4 {
    float x = 0;
    float y = 0;
    float z = 0;
    float w = 0;

    friend bool operator==(const Vector4&, const Vector4&) = default;
};

// Three rows of four for column-vector transforms: row r gives output r, its fourth element the
// translation.
struct Matrix3x4 {
    float m[12] = {};
};

struct Matrix4 {
    float m[16] = {};

    static constexpr Matrix4 Identity() {
        Matrix4 identity;
        identity.m[0] = identity.m[5] = identity.m[10] = identity.m[15] = 1.0f;
        return identity;
    }
    void SetIdentity() { *this = Identity(); }

    // Stores the values in order, element 0 first.
    void Set(float m0, float m1, float m2, float m3, float m4, float m5, float m6, float m7, float m8,
             float m9, float m10, float m11, float m12, float m13, float m14, float m15);

    // Exact comparison of all 16 floats: 0 equals -0, a NaN equals nothing.
    static bool Equals(const Matrix4& a, const Matrix4& b);
    static bool NotEquals(const Matrix4& a, const Matrix4& b);

    void Add(const Matrix4& b);
    void Subtract(const Matrix4& b);
    void Scale(float s);
    // Every element times 1 / s.
    void Divide(float s);
    // This := this x b.
    void Multiply(const Matrix4& b);
};

void TransposeMatrix4(const Matrix4& m, Matrix4& out);

void AddMatrix4(const Matrix4& a, const Matrix4& b, Matrix4& out);
void SubtractMatrix4(const Matrix4& a, const Matrix4& b, Matrix4& out);
// Every element plus s (M + s and s + M alike).
void AddScalarMatrix4(const Matrix4& m, float s, Matrix4& out);
void SubtractScalarMatrix4(const Matrix4& m, float s, Matrix4& out);
void ScaleMatrix4(const Matrix4& m, float s, Matrix4& out);
// Every element times (1 / s), the reciprocal taken once.
void DivideMatrix4(const Matrix4& m, float s, Matrix4& out);
// out = a x b.
void MultiplyMatrix4(const Matrix4& a, const Matrix4& b, Matrix4& out);

// (x, y, z, 1) x M, first three components.
Vector3 TransformPoint(const Vector3& point, const Matrix4& m);
// The same, written back into point and, when out is given, copied there.
void TransformPointInPlace(Vector3& point, const Matrix4& m, Vector3* out);
// (x, y, z, w) x M.
Vector4 TransformVector4(const Vector4& v, const Matrix4& m);
// M x (x, y, z, w) taken as a column.
Vector4 TransformColumnVector4(const Matrix4& m, const Vector4& v);
Vector3 TransformPoint3x4(const Matrix3x4& a, const Vector3& point);

// Rows [[a, b, c], [d, e, f], [g, h, i]].
float Determinant3(float a, float b, float c, float d, float e, float f, float g, float h, float i);
// Expansion along row 0.
float Matrix4Determinant(const Matrix4& m);
// out[r*4 + c] = (-1)^(r+c) x the minor without row r and column c.
void Matrix4Cofactors(const Matrix4& m, Matrix4& out);
// The transposed cofactors.
void Matrix4Adjugate(const Matrix4& m, Matrix4& out);
// out = adjugate(M) x (1 / determinant). The caller passes Matrix4Determinant(M); a zero
// determinant is not tested and gives non-finite elements.
void InvertMatrix4(const Matrix4& m, float determinant, Matrix4& out);

// Rotation by angle (radians) about an axis through the origin; a positive angle about +z turns
// the x axis towards the y axis. Unless axisIsUnit, the axis is first scaled to unit length.
void MakeAxisRotation(Matrix4& out, const Vector3& axis, float angle, bool axisIsUnit);

// The Pre... forms apply the new transform before the existing one: M := T x M.
void PreRotateMatrix4(Matrix4& m, float angle, const Vector3& axis, bool axisIsUnit);
// q = (x, y, z, w) is taken as a unit quaternion.
void PreRotateMatrix4ByQuaternion(Matrix4& m, const Vector4& q);
void PreTranslateMatrix4(Matrix4& m, const Vector3& v);
// Rows 0, 1 and 2 (first three elements) times v.x, v.y and v.z.
void PreScaleMatrix4(Matrix4& m, const Vector3& v);
void PreScaleMatrix4Uniform(Matrix4& m, float s);

}  // namespace tessera
