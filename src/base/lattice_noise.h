#pragma once
// Smooth lattice noise: each whole-number lattice point gets a value and slopes from its lattice
// hash, cubic Hermite interpolation joins them, and a fixed shaping map plus a smooth step turn the
// result into a value in [0, 1]. Continuous, with continuous first derivatives, everywhere.

#include <array>

namespace tessera {

float LatticeNoise1(double x);
float LatticeNoise2(double x, double y);
float LatticeNoise3(double x, double y, double z);
// LatticeNoise3's value; `gradient` receives the partial derivatives of the interpolated value
// before shaping (the shaping is monotone, so they point the same way as the value's).
float LatticeNoise3WithGradient(std::array<float, 3>& gradient, double x, double y, double z);
// Five octaves of LatticeNoise3WithGradient, weighted 1, 1/2, 1/4, 1/8, 1/16 and scaled back into
// [0, 1]; each octave's gradient is added unweighted, as the octave reports it.
float FractalNoise3(std::array<float, 3>& gradient, double x, double y, double z);

}  // namespace tessera
