#include "base/tga_writer.h"

#include <algorithm>

#include "base/tga_reader.h"

namespace tessera {
namespace {

constexpr std::size_t kHeaderSize = 18;
constexpr std::uint8_t kTrueColorType = 2;
constexpr std::uint8_t kAlphaBits = 8;
constexpr int kLargestSide = 0xFFFF;

void PutWord(std::vector<std::uint8_t>& bytes, const std::size_t at, const int value) {
    bytes[at] = static_cast<std::uint8_t>(value & 0xFF);
    bytes[at + 1] = static_cast<std::uint8_t>((value >> 8) & 0xFF);
}

}  // namespace

std::vector<std::uint8_t> EncodeTga32(const int width, const int height, const std::uint8_t* const pixels) {
    if (width <= 0 || height <= 0 || width > kLargestSide || height > kLargestSide || pixels == nullptr)
        return {};
    const std::size_t size = static_cast<std::size_t>(width) * static_cast<std::size_t>(height) * 4;
    std::vector<std::uint8_t> bytes(kHeaderSize + size, 0);
    bytes[2] = kTrueColorType;
    PutWord(bytes, 12, width);
    PutWord(bytes, 14, height);
    bytes[16] = 32;
    bytes[17] = kAlphaBits | kTgaTopLeftOrigin;
    std::copy(pixels, pixels + size, bytes.begin() + kHeaderSize);
    return bytes;
}

}  // namespace tessera
