#include "base/lattice_noise.h"

#include <bit>
#include <cstdint>

#include "base/lattice_hash.h"

namespace tessera {

namespace {

// Coordinates beyond this have no fractional part left; they (and NaN) read cell 0 at t = 0.
constexpr double kLargestCoordinate = 4503599627370496.0;  // 2^52

struct Cell {
    uint32_t index;
    double t;  // [0, 1) for v >= 0, (0, 1] for v < 0
};

Cell LatticeCell(const double v) {
    if (!(v < kLargestCoordinate && v > -kLargestCoordinate)) return {0, 0.0};
    int64_t i = static_cast<int64_t>(v);  // toward zero
    if (v < 0) --i;
    return {static_cast<uint32_t>(i), v - static_cast<double>(i)};
}

// A value with its partial derivatives along x, y and z.
struct Jet {
    double v = 0;
    double d[3] = {0, 0, 0};
};

Jet Constant(const double v) {
    Jet j;
    j.v = v;
    return j;
}

// Cubic Hermite between v0 and v1 with end slopes s0 and s1 along `axis` at t. The inputs do not
// depend on that axis yet, so only the basis functions contribute to its derivative.
Jet Hermite(const Jet& v0, const Jet& v1, const Jet& s0, const Jet& s1, const double t, const int axis) {
    const double t2 = t * t;
    const double t3 = t2 * t;
    const double a = 3.0 * t2 - 2.0 * t3;
    const double b = t - 2.0 * t2 + t3;
    const double c = t3 - t2;
    Jet out;
    out.v = v0.v + a * (v1.v - v0.v) + b * s0.v + c * s1.v;
    for (int k = 0; k < 3; ++k) {
        out.d[k] = v0.d[k] + a * (v1.d[k] - v0.d[k]) + b * s0.d[k] + c * s1.d[k];
    }
    const double da = 6.0 * t - 6.0 * t2;
    const double db = 1.0 - 4.0 * t + 3.0 * t2;
    const double dc = 3.0 * t2 - 2.0 * t;
    out.d[axis] = da * (v1.v - v0.v) + db * s0.v + dc * s1.v;
    return out;
}

// A bit field placed at the top of a float's mantissa: [3, 4) - 3 for values, [2, 4) - 3 for slopes.
double ValueField(const uint32_t field, const int width) {
    return std::bit_cast<float>(0x40400000u | (field << (22 - width))) - 3.0f;
}
double SlopeField(const uint32_t field, const int width) {
    return std::bit_cast<float>(0x40000000u | (field << (23 - width))) - 3.0f;
}

// The 3-D form's 16 levels, odd sixteenths in [-15/16, 15/16]: slopes as they are, values as
// (level + 1) / 2.
constexpr double kLevels[16] = {
    -15 / 16.0, -13 / 16.0, -11 / 16.0, -9 / 16.0, -7 / 16.0, -5 / 16.0, -3 / 16.0, -1 / 16.0,
    1 / 16.0,   3 / 16.0,   5 / 16.0,   7 / 16.0,  9 / 16.0,  11 / 16.0, 13 / 16.0, 15 / 16.0,
};
double Level(const uint32_t hash, const int field) {
    return kLevels[(hash >> (4 * field)) & 15u];
}

// Each shaping map takes every interpolated value its dimension can reach into [0, 1]: Hermite
// slope terms add at most a quarter of the largest slope per axis, so these are hard bounds and
// the smooth step stays monotone.
struct Shaping {
    double low;
    double range;
};
constexpr Shaping kShaping1 = {-0.25, 1.5};
constexpr Shaping kShaping2 = {-0.5625, 2.125};
constexpr Shaping kShaping3 = {-0.8623046875, 2.724609375};

float Shape(const double n, const Shaping& shaping) {
    const double m = (n - shaping.low) / shaping.range;
    return static_cast<float>(m * m * (3.0 - 2.0 * m));
}

Jet Interpolate3(const double x, const double y, const double z) {
    const Cell cx = LatticeCell(x);
    const Cell cy = LatticeCell(y);
    const Cell cz = LatticeCell(z);
    const std::array<uint32_t, 8> h = LatticeHashCell3(cx.index, cy.index, cz.index);
    // Fields of a corner's hash: 0 value, 1-3 slopes along x, y, z, 4-6 cross slopes xy, xz, yz,
    // 7 the xyz term.
    auto field = [&](const int corner, const int f) { return Constant(Level(h[corner], f)); };
    auto value = [&](const int corner) { return Constant(0.5 + 0.5 * Level(h[corner], 0)); };

    struct AlongX {
        Jet v, sy, sz, syz;
    };
    AlongX edge[2][2];  // [k][j]
    for (int k = 0; k < 2; ++k) {
        for (int j = 0; j < 2; ++j) {
            const int c0 = 4 * k + 2 * j;
            const int c1 = c0 + 1;
            edge[k][j] = {
                Hermite(value(c0), value(c1), field(c0, 1), field(c1, 1), cx.t, 0),
                Hermite(field(c0, 2), field(c1, 2), field(c0, 4), field(c1, 4), cx.t, 0),
                Hermite(field(c0, 3), field(c1, 3), field(c0, 5), field(c1, 5), cx.t, 0),
                Hermite(field(c0, 6), field(c1, 6), field(c0, 7), field(c1, 7), cx.t, 0),
            };
        }
    }
    Jet face[2];
    Jet faceSlope[2];
    for (int k = 0; k < 2; ++k) {
        const AlongX& e0 = edge[k][0];
        const AlongX& e1 = edge[k][1];
        face[k] = Hermite(e0.v, e1.v, e0.sy, e1.sy, cy.t, 1);
        faceSlope[k] = Hermite(e0.sz, e1.sz, e0.syz, e1.syz, cy.t, 1);
    }
    return Hermite(face[0], face[1], faceSlope[0], faceSlope[1], cz.t, 2);
}

constexpr int kOctaves = 5;
constexpr double kOctaveFrequency[kOctaves] = {1.0, 2.0, 3.96875, 8.03125, 15.9375};
constexpr double kOctaveWeight[kOctaves] = {1.0, 0.5, 0.25, 0.125, 0.0625};
constexpr double kFractalScale = 16.0 / 31.0;  // 1 / the sum of the weights

}  // namespace

float LatticeNoise1(const double x) {
    const Cell c = LatticeCell(x);
    const std::array<uint32_t, 2> h = LatticeHashPair1(c.index);
    auto value = [](const uint32_t hash) { return Constant(ValueField(hash >> 16, 16)); };
    auto slope = [](const uint32_t hash) { return Constant(SlopeField(hash & 0xFFFFu, 16)); };
    const Jet n = Hermite(value(h[0]), value(h[1]), slope(h[0]), slope(h[1]), c.t, 0);
    return Shape(n.v, kShaping1);
}

float LatticeNoise2(const double x, const double y) {
    const Cell cx = LatticeCell(x);
    const Cell cy = LatticeCell(y);
    const std::array<uint32_t, 4> h = LatticeHashCell2(cx.index, cy.index);
    // Bits 21-31 the value; 7-bit slopes along x (bits 0-6) and y (7-13), the cross term (14-20).
    auto value = [&](const int corner) { return Constant(ValueField(h[corner] >> 21, 11)); };
    auto slope = [&](const int corner, const int f) {
        return Constant(SlopeField((h[corner] >> (7 * f)) & 0x7Fu, 7));
    };
    Jet row[2];
    Jet rowSlope[2];
    for (int j = 0; j < 2; ++j) {
        const int c0 = 2 * j;
        const int c1 = c0 + 1;
        row[j] = Hermite(value(c0), value(c1), slope(c0, 0), slope(c1, 0), cx.t, 0);
        rowSlope[j] = Hermite(slope(c0, 1), slope(c1, 1), slope(c0, 2), slope(c1, 2), cx.t, 0);
    }
    const Jet n = Hermite(row[0], row[1], rowSlope[0], rowSlope[1], cy.t, 1);
    return Shape(n.v, kShaping2);
}

float LatticeNoise3(const double x, const double y, const double z) {
    return Shape(Interpolate3(x, y, z).v, kShaping3);
}

float LatticeNoise3WithGradient(std::array<float, 3>& gradient, const double x, const double y,
                                const double z) {
    const Jet n = Interpolate3(x, y, z);
    for (int k = 0; k < 3; ++k) gradient[k] = static_cast<float>(n.d[k]);
    return Shape(n.v, kShaping3);
}

float FractalNoise3(std::array<float, 3>& gradient, const double x, const double y, const double z) {
    gradient = {0, 0, 0};
    double sum = 0;
    for (int octave = 0; octave < kOctaves; ++octave) {
        const double f = kOctaveFrequency[octave];
        std::array<float, 3> g{};
        const float v = LatticeNoise3WithGradient(g, x * f, y * f, z * f);
        sum += kOctaveWeight[octave] * v;
        for (int k = 0; k < 3; ++k) gradient[k] += g[k];
    }
    return static_cast<float>(sum * kFractalScale);
}

}  // namespace tessera
