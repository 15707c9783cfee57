/*
 * Implements the matrix arithmetic, from element-wise sums to inverses and rotations. Products,
 * transposes and cofactors are built in a local matrix and copied out at the end, which is what
 * lets the destination be an operand. The inverse is layered: 3x3 minors give the cofactors, their
 * transpose the adjugate, and that is scaled by the reciprocal determinant. The pre-rotations
 * build a rotation and multiply it on the left, while pre-translation and pre-scaling change just
 * the affected elements in place.
 */
#include "base/matrix4.h"

#include "base/real_math.h"

namespace tessera {

namespace {

// Determinant of rows 1..3 of m restricted to columns a, b and c.
float Minor3(const float* m, const int rowA, const int rowB, const int rowC, const int colA, const int colB,
             const int colC) {
    // The element at a row and column sits at row * 4 + column. Swapping two rows or two columns
    // flips the sign, so the callers pass both in ascending order.
    return Determinant3(m[rowA * 4 + colA], m[rowA * 4 + colB], m[rowA * 4 + colC], m[rowB * 4 + colA],
                        m[rowB * 4 + colB], m[rowB * 4 + colC], m[rowC * 4 + colA], m[rowC * 4 + colB],
                        m[rowC * 4 + colC]);
}

// The minor of m without row r and column c.
float MinorWithout(const float* m, const int r, const int c) {
    int rows[3];
    int cols[3];
    // n advances only for the kept rows: r = 1 leaves 0, 2, 3. r and c must lie in 0..3, because
    // otherwise nothing is skipped and a fourth index would be written past the array.
    for (int i = 0, n = 0; i < 4; ++i) {
        if (i != r) rows[n++] = i;
    }
    for (int i = 0, n = 0; i < 4; ++i) {
        if (i != c) cols[n++] = i;
    }
    return Minor3(m, rows[0], rows[1], rows[2], cols[0], cols[1], cols[2]);
}

}  // namespace

void Matrix4::Set(const float m0, const float m1, const float m2, const float m3, const float m4,
                  const float m5, const float m6, const float m7, const float m8, const float m9,
                  const float m10, const float m11, const float m12, const float m13, const float m14,
                  const float m15) {
    const float values[16] = {m0, m1, m2, m3, m4, m5, m6, m7, m8, m9, m10, m11, m12, m13, m14, m15};
    for (int i = 0; i < 16; ++i) m[i] = values[i];
}

bool Matrix4::Equals(const Matrix4& a, const Matrix4& b) {
    for (int i = 0; i < 16; ++i) {
        if (!(a.m[i] == b.m[i])) return false;
    }
    return true;
}

bool Matrix4::NotEquals(const Matrix4& a, const Matrix4& b) {
    return !Equals(a, b);
}

void Matrix4::Add(const Matrix4& b) {
    AddMatrix4(*this, b, *this);
}

void Matrix4::Subtract(const Matrix4& b) {
    SubtractMatrix4(*this, b, *this);
}

void Matrix4::Scale(const float s) {
    ScaleMatrix4(*this, s, *this);
}

void Matrix4::Divide(const float s) {
    DivideMatrix4(*this, s, *this);
}

void Matrix4::Multiply(const Matrix4& b) {
    MultiplyMatrix4(*this, b, *this);
}

void TransposeMatrix4(const Matrix4& m, Matrix4& out) {
    // Writing straight into out would break the in-place case: element 1 would be overwritten
    // before element 4 had read it.
    Matrix4 result;
    for (int r = 0; r < 4; ++r) {
        for (int c = 0; c < 4; ++c) result.m[r * 4 + c] = m.m[c * 4 + r];
    }
    out = result;
}

// The element-wise forms read element i of each operand before writing element i, so out may be
// either operand.
void AddMatrix4(const Matrix4& a, const Matrix4& b, Matrix4& out) {
    for (int i = 0; i < 16; ++i) out.m[i] = a.m[i] + b.m[i];
}

void SubtractMatrix4(const Matrix4& a, const Matrix4& b, Matrix4& out) {
    for (int i = 0; i < 16; ++i) out.m[i] = a.m[i] - b.m[i];
}

void AddScalarMatrix4(const Matrix4& m, const float s, Matrix4& out) {
    for (int i = 0; i < 16; ++i) out.m[i] = m.m[i] + s;
}

void SubtractScalarMatrix4(const Matrix4& m, const float s, Matrix4& out) {
    for (int i = 0; i < 16; ++i) out.m[i] = m.m[i] - s;
}

void ScaleMatrix4(const Matrix4& m, const float s, Matrix4& out) {
    for (int i = 0; i < 16; ++i) out.m[i] = m.m[i] * s;
}

void DivideMatrix4(const Matrix4& m, const float s, Matrix4& out) {
    // Multiplying by the rounded reciprocal can differ in the last bit from dividing each element.
    ScaleMatrix4(m, 1.0f / s, out);
}

void MultiplyMatrix4(const Matrix4& a, const Matrix4& b, Matrix4& out) {
    Matrix4 result;
    for (int r = 0; r < 4; ++r) {
        // row points into a, which may be the same object as out. It stays readable because out is
        // not written until the loops are done.
        const float* row = &a.m[r * 4];
        for (int c = 0; c < 4; ++c) {
            result.m[r * 4 + c] =
                row[0] * b.m[c] + row[1] * b.m[4 + c] + row[2] * b.m[8 + c] + row[3] * b.m[12 + c];
        }
    }
    out = result;
}

// The point's fourth component is taken as 1, which adds row 3 in full. Column 3 is not read, so
// there is no division by a resulting w.
Vector3 TransformPoint(const Vector3& p, const Matrix4& m) {
    const float* e = m.m;
    return {p.x * e[0] + p.y * e[4] + p.z * e[8] + e[12], p.x * e[1] + p.y * e[5] + p.z * e[9] + e[13],
            p.x * e[2] + p.y * e[6] + p.z * e[10] + e[14]};
}

void TransformPointInPlace(Vector3& point, const Matrix4& m, Vector3* const out) {
    // The result is complete before point is assigned, so the later components still use the old x
    // and y.
    point = TransformPoint(point, m);
    if (out != nullptr) *out = point;
}

Vector4 TransformVector4(const Vector4& v, const Matrix4& m) {
    const float* e = m.m;
    return {v.x * e[0] + v.y * e[4] + v.z * e[8] + v.w * e[12],
            v.x * e[1] + v.y * e[5] + v.z * e[9] + v.w * e[13],
            v.x * e[2] + v.y * e[6] + v.z * e[10] + v.w * e[14],
            v.x * e[3] + v.y * e[7] + v.z * e[11] + v.w * e[15]};
}

// Each output is a row of m times v, so this equals TransformVector4 with the transposed matrix.
Vector4 TransformColumnVector4(const Matrix4& m, const Vector4& v) {
    const float* e = m.m;
    return {e[0] * v.x + e[1] * v.y + e[2] * v.z + e[3] * v.w,
            e[4] * v.x + e[5] * v.y + e[6] * v.z + e[7] * v.w,
            e[8] * v.x + e[9] * v.y + e[10] * v.z + e[11] * v.w,
            e[12] * v.x + e[13] * v.y + e[14] * v.z + e[15] * v.w};
}

Vector3 TransformPoint3x4(const Matrix3x4& a, const Vector3& p) {
    const float* e = a.m;
    return {e[0] * p.x + e[1] * p.y + e[2] * p.z + e[3], e[4] * p.x + e[5] * p.y + e[6] * p.z + e[7],
            e[8] * p.x + e[9] * p.y + e[10] * p.z + e[11]};
}

float Determinant3(const float a, const float b, const float c, const float d, const float e, const float f,
                   const float g, const float h, const float i) {
    // The three falling diagonals are added and the three rising ones subtracted.
    return a * e * i + b * f * g + c * d * h - c * e * g - b * d * i - a * f * h;
}

float Matrix4Determinant(const Matrix4& m) {
    const float* e = m.m;
    // Each element of row 0 multiplies the minor that leaves out its own column, with signs + - +
    // -.
    return e[0] * Minor3(e, 1, 2, 3, 1, 2, 3) - e[1] * Minor3(e, 1, 2, 3, 0, 2, 3) +
           e[2] * Minor3(e, 1, 2, 3, 0, 1, 3) - e[3] * Minor3(e, 1, 2, 3, 0, 1, 2);
}

void Matrix4Cofactors(const Matrix4& m, Matrix4& out) {
    Matrix4 result;
    for (int r = 0; r < 4; ++r) {
        for (int c = 0; c < 4; ++c) {
            const float minor = MinorWithout(m.m, r, c);
            // An odd r + c takes the minus sign: (0, 1) is negated, (1, 1) is not.
            result.m[r * 4 + c] = ((r + c) & 1) != 0 ? -minor : minor;
        }
    }
    out = result;
}

void Matrix4Adjugate(const Matrix4& m, Matrix4& out) {
    Matrix4 cofactors;
    Matrix4Cofactors(m, cofactors);
    TransposeMatrix4(cofactors, out);
}

void InvertMatrix4(const Matrix4& m, const float determinant, Matrix4& out) {
    Matrix4 adjugate;
    Matrix4Adjugate(m, adjugate);
    // m has been read in full by now, so out may be m. The determinant comes by value and isn't
    // affected either.
    ScaleMatrix4(adjugate, 1.0f / determinant, out);
}

void MakeAxisRotation(Matrix4& out, const Vector3& axis, const float angle, const bool axisIsUnit) {
    float x = axis.x;
    float y = axis.y;
    float z = axis.z;
    if (!axisIsUnit) {
        // The length is a divisor here, so an axis that isn't flagged as unit must not be zero.
        const float inverseLength = 1.0f / RealSqrt(x * x + y * y + z * z);
        x *= inverseLength;
        y *= inverseLength;
        z *= inverseLength;
    }
    const float c = RealCos(angle);
    const float s = RealSin(angle);
    const float t = 1.0f - c;
    // Sets all 16 elements, so whatever out held is lost. The signs suit row vectors: for the z
    // axis and a quarter turn, c = 0, s = 1 and t = 1, so row 0 is (0, 1, 0) and x turns to y.
    out.Set(c + t * x * x, t * x * y + s * z, t * x * z - s * y, 0.0f,  //
            t * x * y - s * z, c + t * y * y, t * y * z + s * x, 0.0f,  //
            t * x * z + s * y, t * y * z - s * x, c + t * z * z, 0.0f,  //
            0.0f, 0.0f, 0.0f, 1.0f);
}

void PreRotateMatrix4(Matrix4& m, const float angle, const Vector3& axis, const bool axisIsUnit) {
    Matrix4 rotation;
    MakeAxisRotation(rotation, axis, angle, axisIsUnit);
    MultiplyMatrix4(rotation, m, m);
}

void PreRotateMatrix4ByQuaternion(Matrix4& m, const Vector4& q) {
    const float x = q.x;
    const float y = q.y;
    const float z = q.z;
    const float w = q.w;
    Matrix4 rotation;
    // These terms form a pure rotation only for a q of length 1. A quarter turn about z has z = w
    // = 0.7071, so 1 - 2zz = 0 and 2zw = 1, which again makes row 0 (0, 1, 0).
    rotation.Set(1.0f - 2.0f * y * y - 2.0f * z * z, 2.0f * x * y + 2.0f * z * w, 2.0f * x * z - 2.0f * y * w,
                 0.0f, 2.0f * x * y - 2.0f * z * w, 1.0f - 2.0f * x * x - 2.0f * z * z,
                 2.0f * y * z + 2.0f * x * w, 0.0f, 2.0f * x * z + 2.0f * y * w, 2.0f * y * z - 2.0f * x * w,
                 1.0f - 2.0f * x * x - 2.0f * y * y, 0.0f, 0.0f, 0.0f, 0.0f, 1.0f);
    MultiplyMatrix4(rotation, m, m);
}

void PreTranslateMatrix4(Matrix4& m, const Vector3& v) {
    float* e = m.m;
    // Adds v, expressed in the matrix's own axes, to the translation row. Element 15 stays as it
    // is, so this matches the full product T x M when column 3 is (0, 0, 0, 1).
    for (int c = 0; c < 3; ++c) e[12 + c] += v.x * e[c] + v.y * e[4 + c] + v.z * e[8 + c];
}

void PreScaleMatrix4(Matrix4& m, const Vector3& v) {
    const float factors[3] = {v.x, v.y, v.z};
    for (int r = 0; r < 3; ++r) {
        // Column 3 is skipped, so this equals a full product with a scaling matrix only where rows
        // 0..2 have a zero there.
        for (int c = 0; c < 3; ++c) m.m[r * 4 + c] *= factors[r];
    }
}

void PreScaleMatrix4Uniform(Matrix4& m, const float s) {
    PreScaleMatrix4(m, {s, s, s});
}

}  // namespace tessera
