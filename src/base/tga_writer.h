#pragma once
// Writes uncompressed 32-bit true-colour TGA images (8 alpha bits), the form the reader reads.

#include <cstdint>
#include <vector>

namespace tessera {

// The file bytes of a width x height image of 4-byte pixels (blue, green, red, alpha), top row
// first; the header marks the top-left origin. Empty for a size of 0 or above 65535.
std::vector<std::uint8_t> EncodeTga32(int width, int height, const std::uint8_t* pixels);

}  // namespace tessera
