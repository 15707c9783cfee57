#pragma once
// Making, run-length encoding and writing TGA images (the reader's TgaImage record). Written files
// end in the 26-byte TGA 2.0 footer and are written whole: a failed write leaves no file.

#include <cstdint>
#include <vector>

#include "base/tga_reader.h"

namespace tessera {

// An uncompressed true-colour image (type 2) from a copy of width x height pixels of depth bits.
bool TgaSetImage(TgaImage& image, const std::uint8_t* pixels, std::uint32_t width, std::uint32_t height,
                 std::uint32_t depth, std::uint32_t alphaBits, bool rightToLeft, bool topToBottom);
// The same from another image's pixels and header values.
bool TgaCopyFrom(TgaImage& image, const TgaImage& other);
// Run-length encodes the pixels when that makes them smaller (else keeps them and answers true).
bool TgaCompress(TgaImage& image);
// The whole file: header, image ID, palette, pixel data and footer; empty without pixels.
std::vector<std::uint8_t> TgaFileBytes(const TgaImage& image);
bool TgaWriteFile(const TgaImage& image, const char* path);

// The file bytes of a width x height image of 4-byte pixels (blue, green, red, alpha), top row
// first; the header marks the top-left origin. Empty for a size of 0 or above 65535.
std::vector<std::uint8_t> EncodeTga32(int width, int height, const std::uint8_t* pixels);

}  // namespace tessera
