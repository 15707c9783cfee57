#pragma once

#include "base/real.h"

namespace tessera {

// A point or direction in space: three single-precision floats.
struct Vector3 {
    Real x = 0;
    Real y = 0;
    Real z = 0;

    friend bool operator==(const Vector3&, const Vector3&) = default;
};

}  // namespace tessera
