/*
 * Checks the matrix functions against hand-computed values, against each other and against
 * algebraic rules. Two sample matrices recur: General, made of small integers so that results can
 * be compared exactly, and Affine, a rounded rotation with scale and translation. Comparisons are
 * exact where both sides do the same arithmetic or the numbers are small integers, and use a
 * tolerance where rounding differs. The helpers build matrices through the functions under test,
 * so a fault in Set, MakeAxisRotation or PreScaleMatrix4 can show up in many tests at once.
 */
#include "base/matrix4.h"

#include <gtest/gtest.h>

#include <cmath>
#include <limits>
#include <string>

#include "base/shared_constants.h"

namespace tessera {
namespace {

// Writes the values through Set, so the tests that use this helper don't rely on
// Matrix4::Identity.
Matrix4 Identity() {
    Matrix4 m;
    m.Set(1, 0, 0, 0, 0, 1, 0, 0, 0, 0, 1, 0, 0, 0, 0, 1);
    return m;
}

Matrix4 Translation(const float x, const float y, const float z) {
    // Row vectors put the translation in row 3, which is elements 12 to 14.
    Matrix4 m = Identity();
    m.m[12] = x;
    m.m[13] = y;
    m.m[14] = z;
    return m;
}

// No symmetry, every element different, regular (determinant -163).
Matrix4 General() {
    Matrix4 m;
    // Column 3 is (3, 0, -3, 1) and not (0, 0, 0, 1), so tests with this matrix also reach terms
    // that an affine matrix would leave at zero.
    m.Set(2, -1, 0, 3, 1, 4, -2, 0, 0, 5, 1, -3, 6, 0, 2, 1);
    return m;
}

// Rotation, scale and translation: a typical model transform.
Matrix4 Affine() {
    Matrix4 m;
    // The rotation has to come first because it overwrites the whole matrix. The axis (1, 2, 3) is
    // not of unit length, hence the false.
    MakeAxisRotation(m, {1, 2, 3}, 0.7f, false);
    PreScaleMatrix4(m, {2, 0.5f, 3});
    m.m[12] = 4;
    m.m[13] = -5;
    m.m[14] = 6;
    return m;
}

std::string Describe(const Matrix4& m) {
    std::string text;
    for (int i = 0; i < 16; ++i) text += std::to_string(m.m[i]) + (i % 4 == 3 ? "\n" : " ");
    return text;
}

void ExpectNear(const Matrix4& actual, const Matrix4& expected, const float tolerance) {
    for (int i = 0; i < 16; ++i) {
        // The whole matrix is printed with a failure, since one wrong element says little about
        // which row or column was mixed up.
        EXPECT_NEAR(actual.m[i], expected.m[i], tolerance) << "element " << i << "\n" << Describe(actual);
    }
}

void ExpectNear(const Vector3& actual, const Vector3& expected, const float tolerance) {
    EXPECT_NEAR(actual.x, expected.x, tolerance);
    EXPECT_NEAR(actual.y, expected.y, tolerance);
    EXPECT_NEAR(actual.z, expected.z, tolerance);
}

TEST(Matrix4Test, IdentityIsNeutralOnBothSides) {
    for (const Matrix4& m : {General(), Affine(), Translation(-1, 2, 3)}) {
        Matrix4 left;
        Matrix4 right;
        MultiplyMatrix4(Identity(), m, left);
        MultiplyMatrix4(m, Identity(), right);
        // An exact comparison holds here: the sums consist of one element times 1 and otherwise of
        // zeros, so nothing is rounded.
        EXPECT_TRUE(Matrix4::Equals(left, m)) << Describe(left);
        EXPECT_TRUE(Matrix4::Equals(right, m)) << Describe(right);
    }
}

TEST(Matrix4Test, ProductAppliesLeftOperandFirst) {
    Matrix4 scale = Identity();
    PreScaleMatrix4Uniform(scale, 2);
    const Matrix4 move = Translation(1, 2, 3);

    Matrix4 moveThenScale;
    MultiplyMatrix4(move, scale, moveThenScale);
    // Move first: (1, 0, 0) goes to (2, 2, 3) and is then doubled to (4, 4, 6).
    EXPECT_EQ(TransformPoint({1, 0, 0}, moveThenScale), (Vector3{4, 4, 6}));
    Matrix4 scaleThenMove;
    MultiplyMatrix4(scale, move, scaleThenMove);
    // Scale first: (1, 0, 0) becomes (2, 0, 0), and the move then gives (3, 2, 3).
    EXPECT_EQ(TransformPoint({1, 0, 0}, scaleThenMove), (Vector3{3, 2, 3}));

    // Row r, column c is row r of a times column c of b.
    Matrix4 product;
    MultiplyMatrix4(General(), Affine(), product);
    const Matrix4 a = General();
    const Matrix4 b = Affine();
    // Element 6 combines row 1 of a (elements 4 to 7) with column 2 of b (elements 2, 6, 10 and
    // 14).
    EXPECT_FLOAT_EQ(product.m[1 * 4 + 2],
                    a.m[4] * b.m[2] + a.m[5] * b.m[6] + a.m[6] * b.m[10] + a.m[7] * b.m[14]);
}

// Every in-place form and every out-of-place form handed its own operand as destination gives
// what a separate destination gets.
TEST(Matrix4Test, DestinationMayBeAnOperand) {
    const Matrix4 a = General();
    const Matrix4 b = Affine();
    Matrix4 expected;
    Matrix4 m;

    MultiplyMatrix4(a, b, expected);
    // The destination is the left operand here and the right operand in the next block. They are
    // separate cases because a product without a buffer would spoil different inputs in each.
    m = a;
    MultiplyMatrix4(m, b, m);
    EXPECT_TRUE(Matrix4::Equals(m, expected));
    m = b;
    MultiplyMatrix4(a, m, m);
    EXPECT_TRUE(Matrix4::Equals(m, expected));
    m = a;
    m.Multiply(b);
    EXPECT_TRUE(Matrix4::Equals(m, expected));

    MultiplyMatrix4(a, a, expected);
    m = a;
    // Both operands and the destination are one object, so an early write would damage the left
    // and the right side alike.
    m.Multiply(m);
    EXPECT_TRUE(Matrix4::Equals(m, expected));

    TransposeMatrix4(a, expected);
    m = a;
    TransposeMatrix4(m, m);
    EXPECT_TRUE(Matrix4::Equals(m, expected));

    Matrix4Adjugate(a, expected);
    m = a;
    Matrix4Adjugate(m, m);
    EXPECT_TRUE(Matrix4::Equals(m, expected));

    Matrix4Cofactors(a, expected);
    m = a;
    Matrix4Cofactors(m, m);
    EXPECT_TRUE(Matrix4::Equals(m, expected));

    // Taken from a before m is overwritten, so both inversions use the same determinant.
    const float det = Matrix4Determinant(a);
    InvertMatrix4(a, det, expected);
    m = a;
    InvertMatrix4(m, det, m);
    EXPECT_TRUE(Matrix4::Equals(m, expected));
}

TEST(Matrix4Test, ElementWiseOperations) {
    const Matrix4 a = General();
    const Matrix4 b = Affine();
    // 3 is a divisor whose reciprocal, once rounded, gives other bits than dividing would for
    // some elements: the table checks the reciprocal form.
    const float s = 3.0f;
    const float inverse = 1.0f / s;
    // Makes sure that 10 does tell the two forms apart; if they gave the same bits, the divide
    // case would prove nothing.
    ASSERT_NE(10.0f / s, 10.0f * inverse);

    Matrix4 divisible = a;
    // Plants that 10 in the input, so at least one element would betray a real division.
    divisible.m[5] = 10.0f;

    // The operations share one signature so that a single loop can run them. A lambda ignores what
    // it doesn't need: the scalar forms leave out the second matrix, add and subtract the number.
    struct Case {
        const char* name;
        void (*outOfPlace)(const Matrix4&, const Matrix4&, float, Matrix4&);
        void (*inPlace)(Matrix4&, const Matrix4&, float);  // null: no in-place form
        float (*element)(float, float, float);
    };
    const Case cases[] = {
        {"add", [](const Matrix4& x, const Matrix4& y, float, Matrix4& o) { AddMatrix4(x, y, o); },
         [](Matrix4& x, const Matrix4& y, float) { x.Add(y); },
         [](float x, float y, float) { return x + y; }},
        {"subtract", [](const Matrix4& x, const Matrix4& y, float, Matrix4& o) { SubtractMatrix4(x, y, o); },
         [](Matrix4& x, const Matrix4& y, float) { x.Subtract(y); },
         [](float x, float y, float) { return x - y; }},
        {"add scalar",
         [](const Matrix4& x, const Matrix4&, float k, Matrix4& o) { AddScalarMatrix4(x, k, o); }, nullptr,
         [](float x, float, float k) { return x + k; }},
        {"subtract scalar",
         [](const Matrix4& x, const Matrix4&, float k, Matrix4& o) { SubtractScalarMatrix4(x, k, o); },
         nullptr, [](float x, float, float k) { return x - k; }},
        {"scale", [](const Matrix4& x, const Matrix4&, float k, Matrix4& o) { ScaleMatrix4(x, k, o); },
         [](Matrix4& x, const Matrix4&, float k) { x.Scale(k); },
         [](float x, float, float k) { return x * k; }},
        {"divide", [](const Matrix4& x, const Matrix4&, float k, Matrix4& o) { DivideMatrix4(x, k, o); },
         [](Matrix4& x, const Matrix4&, float k) { x.Divide(k); },
         [](float x, float, float k) { return x * (1.0f / k); }},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        Matrix4 out;
        c.outOfPlace(divisible, b, s, out);
        // Compared bit for bit in effect: a result one rounding step away from the expected
        // formula fails.
        for (int i = 0; i < 16; ++i) EXPECT_EQ(out.m[i], c.element(divisible.m[i], b.m[i], s)) << i;
        if (c.inPlace == nullptr) continue;
        Matrix4 self = divisible;
        c.inPlace(self, b, s);
        EXPECT_TRUE(Matrix4::Equals(self, out));
    }
}

TEST(Matrix4Test, EqualsIsExactFloatComparison) {
    const float nan = std::numeric_limits<float>::quiet_NaN();
    struct Case {
        const char* name;
        int element;
        float left;
        float right;
        bool equal;
    };
    // The pairs mark the edges of float equality. nextafter gives the closest float above 1, so
    // the smallest possible difference must already count, while 0 and -0 are equal despite their
    // different bits.
    const Case cases[] = {
        {"zero and minus zero", 7, 0.0f, -0.0f, true},
        {"same value", 0, 1.5f, 1.5f, true},
        {"last bit differs", 15, 1.0f, std::nextafter(1.0f, 2.0f), false},
        {"NaN against itself", 9, nan, nan, false},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        Matrix4 a = General();
        Matrix4 b = General();
        a.m[c.element] = c.left;
        b.m[c.element] = c.right;
        EXPECT_EQ(Matrix4::Equals(a, b), c.equal);
        EXPECT_EQ(Matrix4::NotEquals(a, b), !c.equal);
    }
    Matrix4 withNan = Identity();
    withNan.m[3] = nan;
    // The same object stands on both sides, so a shortcut that compares addresses would wrongly
    // report equality here.
    EXPECT_FALSE(Matrix4::Equals(withNan, withNan));
}

TEST(Matrix4Test, VectorProducts) {
    // The origin cancels rows 0 to 2, leaving just the translation row.
    EXPECT_EQ(TransformPoint({0, 0, 0}, Translation(7, -8, 9)), (Vector3{7, -8, 9}));

    const Matrix4 m = General();
    // Row vector: x' = x m0 + y m4 + z m8 + m12 and so on.
    EXPECT_EQ(TransformPoint({1, 2, 3}, m), (Vector3{2 + 2 + 0 + 6, -1 + 8 + 15 + 0, 0 - 4 + 3 + 2}));
    // With w = 2 the last row (6, 0, 2, 1) counts twice, which adds 12, 0, 4 and 2 to the four
    // sums.
    EXPECT_EQ(TransformVector4({1, 2, 3, 2}, m),
              (Vector4{2 + 2 + 0 + 12, -1 + 8 + 15, 0 - 4 + 3 + 4, 3 + 0 - 9 + 2}));
    // Column vector: x' = m0 x + m1 y + m2 z + m3 w, one row per output.
    EXPECT_EQ(TransformColumnVector4(m, {1, 2, 3, 2}),
              (Vector4{2 - 2 + 0 + 6, 1 + 8 - 6 + 0, 0 + 10 + 3 - 6, 6 + 0 + 6 + 2}));
    Matrix4 transposed;
    TransposeMatrix4(m, transposed);
    // Transposing the matrix turns a column product into a row product, so the two functions must
    // agree on the same vector.
    EXPECT_EQ(TransformColumnVector4(transposed, {1, 2, 3, 2}), TransformVector4({1, 2, 3, 2}, m));

    // The fourth element of each row is the translation: 10, 20 and 30.
    const Matrix3x4 a = {{1, 2, 3, 10, 4, 5, 6, 20, 7, 8, 9, 30}};
    EXPECT_EQ(TransformPoint3x4(a, {1, -1, 2}), (Vector3{1 - 2 + 6 + 10, 4 - 5 + 12 + 20, 7 - 8 + 18 + 30}));

    Vector3 point{1, 2, 3};
    Vector3 copy;
    TransformPointInPlace(point, m, &copy);
    EXPECT_EQ(point, TransformPoint({1, 2, 3}, m));
    EXPECT_EQ(copy, point);
    // Null means that no copy is wanted. point is (10, 22, 1) after the first transform, and
    // adding (1, 1, 1) gives (11, 23, 2).
    TransformPointInPlace(point, Translation(1, 1, 1), nullptr);
    EXPECT_EQ(point, (Vector3{11, 23, 2}));
}

TEST(Matrix4Test, Determinants) {
    // Traced: 50 + 84 + 96 - 105 - 80 - 48 = -3. The last entry is 10 because with 9 the rows
    // would be dependent and the result 0.
    EXPECT_EQ(Determinant3(1, 2, 3, 4, 5, 6, 7, 8, 10), -3.0f);
    EXPECT_EQ(Determinant3(2, 0, 0, 0, 3, 0, 0, 0, 4), 24.0f);

    struct Case {
        const char* name;
        Matrix4 m;
        float determinant;
    };
    Matrix4 diagonal;
    diagonal.Set(2, 0, 0, 0, 0, 3, 0, 0, 0, 0, 4, 0, 0, 0, 0, 5);
    Matrix4 swapped;  // rows 0 and 3 of the identity exchanged
    swapped.Set(0, 0, 0, 1, 0, 1, 0, 0, 0, 0, 1, 0, 1, 0, 0, 0);
    Matrix4 triangular;  // row 0's last element counts only through the expansion's fourth term
    // A triangular matrix has the product of its diagonal as determinant, 1 x 2 x 3 x 4 = 24. The
    // numbers above the diagonal must cancel out.
    triangular.Set(1, 2, 3, 4, 0, 2, 5, 6, 0, 0, 3, 7, 0, 0, 0, 4);
    const Case cases[] = {
        {"diagonal", diagonal, 120},
        {"two rows swapped", swapped, -1},
        {"upper triangular", triangular, 24},
        {"general", General(), -163},
        {"translation", Translation(5, 6, 7), 1},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        EXPECT_EQ(Matrix4Determinant(c.m), c.determinant);
        Matrix4 transposed;
        TransposeMatrix4(c.m, transposed);
        // Transposing keeps the determinant but sends other elements through the expansion, since
        // row 0 is now the former column 0.
        EXPECT_EQ(Matrix4Determinant(transposed), c.determinant);
    }
}

TEST(Matrix4Test, AdjugateTimesMatrixIsDeterminantTimesIdentity) {
    const Matrix4 m = General();
    Matrix4 cofactors;
    Matrix4 adjugate;
    Matrix4Cofactors(m, cofactors);
    Matrix4Adjugate(m, adjugate);
    Matrix4 transposed;
    TransposeMatrix4(cofactors, transposed);
    EXPECT_TRUE(Matrix4::Equals(adjugate, transposed));
    // Cofactor (0, 1) carries the minus sign: minus the minor without row 0 and column 1.
    EXPECT_EQ(cofactors.m[1], -Determinant3(1, -2, 0, 0, 1, -3, 6, 2, 1));

    // Small integers: the products are exact.
    Matrix4 product;
    MultiplyMatrix4(adjugate, m, product);
    Matrix4 expected = Identity();
    // The expected matrix has -163 on the diagonal and zeros elsewhere.
    expected.Scale(Matrix4Determinant(m));
    EXPECT_TRUE(Matrix4::Equals(product, expected)) << Describe(product);
    // The product is checked in the other order too, because matrix products don't commute in
    // general.
    MultiplyMatrix4(m, adjugate, product);
    EXPECT_TRUE(Matrix4::Equals(product, expected)) << Describe(product);
}

TEST(Matrix4Test, InverseUndoesARegularMatrix) {
    for (const Matrix4& m : {General(), Affine()}) {
        Matrix4 inverse;
        InvertMatrix4(m, Matrix4Determinant(m), inverse);
        Matrix4 product;
        MultiplyMatrix4(inverse, m, product);
        // A tolerance is needed: scaling by the rounded reciprocal of the determinant, such as 1 /
        // -163, is not exact.
        ExpectNear(product, Identity(), 1e-5f);
        MultiplyMatrix4(m, inverse, product);
        ExpectNear(product, Identity(), 1e-5f);
    }
}

TEST(Matrix4Test, ZeroDeterminantGivesNonFiniteElements) {
    Matrix4 singular = General();
    for (int c = 0; c < 4; ++c)
        singular.m[12 + c] = singular.m[c] + singular.m[4 + c];  // row 3 = row 0 + row 1
    const float det = Matrix4Determinant(singular);
    // The test needs an exact zero, since a tiny non-zero determinant could give finite elements.
    // The dependent rows consist of small integers, so the terms cancel without a rounding rest.
    ASSERT_EQ(det, 0.0f);
    Matrix4 inverse;
    InvertMatrix4(singular, det, inverse);
    // 1 / 0 is infinite. A non-zero adjugate element times that is infinite, a zero one gives NaN,
    // and neither is finite.
    for (int i = 0; i < 16; ++i) EXPECT_FALSE(std::isfinite(inverse.m[i])) << i;
}

TEST(Matrix4Test, AxisRotationsTurnCounterClockwise) {
    struct Case {
        const char* name;
        Vector3 axis;
        Vector3 from;
        Vector3 to;
    };
    // The quarter turns follow the cycle x to y, y to z, z to x; a negative axis reverses the
    // direction. Axes of length 2 and 5 also check that the length is scaled away.
    const Case cases[] = {
        {"about z, axis not unit", {0, 0, 2}, {1, 0, 0}, {0, 1, 0}},
        {"about x", {1, 0, 0}, {0, 1, 0}, {0, 0, 1}},
        {"about y", {0, 5, 0}, {0, 0, 1}, {1, 0, 0}},
        {"about -z", {0, 0, -1}, {1, 0, 0}, {0, -1, 0}},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        Matrix4 rotation;
        MakeAxisRotation(rotation, c.axis, kHalfPi, false);
        ExpectNear(TransformPoint(c.from, rotation), c.to, 1e-6f);
        // A determinant of 1 rules out stretching and mirroring, which a single transformed point
        // would not reveal.
        EXPECT_NEAR(Matrix4Determinant(rotation), 1.0f, 1e-6f);
        EXPECT_EQ(rotation.m[15], 1.0f);
        EXPECT_EQ(rotation.m[3], 0.0f);
        EXPECT_EQ(rotation.m[12], 0.0f);
    }

    // Taken as unit, the axis (0, 0, 2) is used as given: z is stretched, not kept.
    Matrix4 asGiven;
    MakeAxisRotation(asGiven, {0, 0, 2}, kHalfPi, true);
    EXPECT_GT(std::fabs(Matrix4Determinant(asGiven) - 1.0f), 1.0f);
    // With c = 0 and t = 1 the z element is c + t * z * z = 4. The x and y rows are stretched to
    // length 2, so the determinant is 16 and not 1.
    ExpectNear(TransformPoint({0, 0, 1}, asGiven), {0, 0, 4}, 1e-5f);
}

TEST(Matrix4Test, PreRotationComposesBeforeTheMatrix) {
    const Matrix4 m = Affine();
    const Vector3 axis{0.3f, -0.4f, 0.5f};

    Matrix4 rotation;
    MakeAxisRotation(rotation, axis, 1.1f, false);
    Matrix4 expected;
    MultiplyMatrix4(rotation, m, expected);
    Matrix4 rotated = m;
    PreRotateMatrix4(rotated, 1.1f, axis, false);
    // Exact, because PreRotateMatrix4 goes through the same two steps with the same inputs as the
    // lines above.
    EXPECT_TRUE(Matrix4::Equals(rotated, expected)) << Describe(rotated);

    // Two turns about one axis add their angles.
    Matrix4 twice = Identity();
    // 0.5 + 0.75 = 1.25. A tolerance is used below because the sines and cosines of the three
    // angles are rounded separately.
    PreRotateMatrix4(twice, 0.5f, {0, 0, 1}, true);
    PreRotateMatrix4(twice, 0.75f, {0, 0, 1}, true);
    Matrix4 once;
    MakeAxisRotation(once, {0, 0, 1}, 1.25f, true);
    ExpectNear(twice, once, 1e-6f);
}

TEST(Matrix4Test, QuaternionRotationMatchesAxisRotation) {
    struct Case {
        Vector3 unitAxis;
        float angle;
    };
    const Case cases[] = {
        {{0, 0, 1}, kHalfPi},
        {{1, 0, 0}, -0.3f},
        {{0.6f, 0, 0.8f}, 2.5f},
        {{0, -1, 0}, kPi},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.angle);
        // A quaternion holds half the angle: the axis times its sine, and its cosine as w. The
        // axes must have unit length for q to have it too, as (0.6, 0, 0.8) does with 0.36 + 0.64
        // = 1.
        const float s = std::sin(c.angle / 2);
        const Vector4 q{c.unitAxis.x * s, c.unitAxis.y * s, c.unitAxis.z * s, std::cos(c.angle / 2)};
        // Both sides start from Affine and not from the identity, so the order of composition is
        // compared as well as the rotation.
        Matrix4 byQuaternion = Affine();
        PreRotateMatrix4ByQuaternion(byQuaternion, q);
        Matrix4 byAxis = Affine();
        PreRotateMatrix4(byAxis, c.angle, c.unitAxis, true);
        ExpectNear(byQuaternion, byAxis, 1e-5f);
    }
}

TEST(Matrix4Test, PreTranslationMovesAlongTheRotatedAxes) {
    Matrix4 turned;
    MakeAxisRotation(turned, {0, 0, 1}, kHalfPi, true);
    // Written after the rotation is made, because MakeAxisRotation sets the translation row to
    // zero.
    turned.m[12] = 10;
    PreTranslateMatrix4(turned, {1, 0, 0});
    // The x step now points along y; the existing translation stays.
    EXPECT_NEAR(turned.m[12], 10.0f, 1e-6f);
    EXPECT_NEAR(turned.m[13], 1.0f, 1e-6f);
    EXPECT_NEAR(turned.m[14], 0.0f, 1e-6f);

    Matrix4 m = Affine();
    PreTranslateMatrix4(m, {1, -2, 3});
    Matrix4 expected;
    // The reference is the full product with a translation matrix on the left. A tolerance is used
    // because the short form may add its terms in another order.
    MultiplyMatrix4(Translation(1, -2, 3), Affine(), expected);
    ExpectNear(m, expected, 1e-5f);
    for (int i = 0; i < 12; ++i) EXPECT_EQ(m.m[i], Affine().m[i]) << "only the translation row changes";
}

TEST(Matrix4Test, PreScaleScalesTheAxisRows) {
    Matrix4 scaling = Identity();
    scaling.m[0] = 2;
    scaling.m[5] = -3;
    scaling.m[10] = 0.5f;
    Matrix4 expected;
    // A diagonal matrix on the left multiplies rows; on the right it would multiply columns.
    MultiplyMatrix4(scaling, Affine(), expected);
    Matrix4 m = Affine();
    PreScaleMatrix4(m, {2, -3, 0.5f});
    // Exact, because the other terms of the full product are zeros and each element is a single
    // multiplication.
    EXPECT_TRUE(Matrix4::Equals(m, expected)) << Describe(m);

    // Column 3 and the translation row are left alone.
    Matrix4 general = General();
    PreScaleMatrix4Uniform(general, 2);
    for (int r = 0; r < 4; ++r) {
        for (int c = 0; c < 4; ++c) {
            // General has non-zero values in column 3 that would show an unwanted scaling: element
            // 0 goes from 2 to 4, while element 3 stays 3.
            const float factor = r < 3 && c < 3 ? 2.0f : 1.0f;
            EXPECT_EQ(general.m[r * 4 + c], General().m[r * 4 + c] * factor) << r << "," << c;
        }
    }
}

}  // namespace
}  // namespace tessera
