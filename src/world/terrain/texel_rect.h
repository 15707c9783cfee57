#pragma once
// A window of shadow-map texels (4 per cell): texel rows and columns [row0, row1) x [col0, col1),
// row 0 at the bounds' minimum y.

#include <cstdint>

namespace tessera {

struct TexelRect {
    std::int32_t row0 = 0;
    std::int32_t col0 = 0;
    std::int32_t row1 = 0;
    std::int32_t col1 = 0;
    bool IsEmpty() const { return row1 <= row0 || col1 <= col0; }
    std::int32_t Width() const { return col1 - col0; }
    std::int32_t Height() const { return row1 - row0; }
};

}  // namespace tessera
