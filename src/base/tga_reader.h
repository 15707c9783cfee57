#pragma once
// A small reader of uncompressed true-colour TGA images (types 2, 24 or 32 bits per pixel) held in
// memory. Everything else, and any image whose sizes do not fit its bytes, is refused.

#include <cstddef>
#include <cstdint>

namespace tessera {

enum class TgaError {
    kNone,
    kCutShort,      // fewer bytes than a header
    kUnsupported,   // not an uncompressed 24- or 32-bit true-colour image
    kNoPixels,      // width or height 0
    kSizeMismatch,  // the sizes in the header do not fit the bytes
    kNoHeader,      // pixels asked for before a header was read
    kSmallBuffer,   // the pixel buffer cannot hold the image
};

const char* TgaErrorText(TgaError error);

struct TgaReadState {
    const std::uint8_t* data = nullptr;
    std::size_t size = 0;
    std::int32_t width = 0;
    std::int32_t height = 0;
    std::uint8_t bitsPerPixel = 0;
    // Bit 5: the first row in the file is the top row.
    std::uint8_t descriptor = 0;
    std::size_t pixelOffset = 0;
    // Why the last call failed.
    TgaError error = TgaError::kNone;
};

inline constexpr std::uint8_t kTgaTopLeftOrigin = 0x20;

// Reads and checks the header; the bytes must outlive the state. False (with state.error set) for
// anything but an uncompressed 24- or 32-bit true-colour image whose pixels fit in the bytes.
bool TgaReadHeader(TgaReadState& state, const void* bytes, std::size_t size);
// Writes width x height pixels of 4 bytes (blue, green, red, alpha), rows in file order; 24-bit
// pixels get the given alpha (path maps read alpha as a flag, so they widen with 0). False when no
// header was read or out holds fewer than width x height x 4 bytes.
bool TgaReadPixels(TgaReadState& state, std::uint8_t* out, std::size_t outSize, std::uint8_t widenedAlpha);
// Forgets the bytes.
void TgaRelease(TgaReadState& state);

}  // namespace tessera
