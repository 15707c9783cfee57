#pragma once
// Test support: small uncompressed true-colour TGA files built in memory.

#include <cstdint>
#include <string>
#include <vector>

namespace tessera::testing {

// pixels are 0xAARRGGBB, top row first; the file stores them bottom row first unless topFirst.
inline std::string MakeTga(const int width, const int height, const std::vector<std::uint32_t>& pixels,
                           const bool topFirst = false, const int bitsPerPixel = 32) {
    std::string bytes(18, '\0');
    bytes[2] = 2;  // uncompressed true colour
    bytes[12] = static_cast<char>(width & 0xFF);
    bytes[13] = static_cast<char>(width >> 8);
    bytes[14] = static_cast<char>(height & 0xFF);
    bytes[15] = static_cast<char>(height >> 8);
    bytes[16] = static_cast<char>(bitsPerPixel);
    bytes[17] = static_cast<char>((topFirst ? 0x20 : 0) | (bitsPerPixel == 32 ? 8 : 0));
    for (int fileRow = 0; fileRow < height; ++fileRow) {
        const int row = topFirst ? fileRow : height - 1 - fileRow;
        for (int x = 0; x < width; ++x) {
            const std::uint32_t p = pixels[static_cast<std::size_t>(row * width + x)];
            bytes += static_cast<char>(p & 0xFF);
            bytes += static_cast<char>((p >> 8) & 0xFF);
            bytes += static_cast<char>((p >> 16) & 0xFF);
            if (bitsPerPixel == 32) bytes += static_cast<char>(p >> 24);
        }
    }
    return bytes;
}

}  // namespace tessera::testing
