#include "base/tga_reader.h"

namespace tessera {

namespace {

constexpr std::size_t kHeaderSize = 18;
constexpr std::uint8_t kTrueColourUncompressed = 2;

std::uint32_t U16(const std::uint8_t* p) {
    return static_cast<std::uint32_t>(p[0]) | (static_cast<std::uint32_t>(p[1]) << 8);
}

bool Fail(TgaReadState& state, TgaError why) {
    state = {};
    state.error = why;
    return false;
}

}  // namespace

bool TgaReadHeader(TgaReadState& state, const void* bytes, std::size_t size) {
    state = {};
    const auto* const data = static_cast<const std::uint8_t*>(bytes);
    if (data == nullptr || size < kHeaderSize) return Fail(state, TgaError::kCutShort);
    const std::uint8_t idLength = data[0];
    const std::uint8_t colourMapType = data[1];
    const std::uint8_t imageType = data[2];
    if (imageType != kTrueColourUncompressed || colourMapType > 1) {
        return Fail(state, TgaError::kUnsupported);
    }
    const std::uint8_t bits = data[16];
    if (bits != 24 && bits != 32) return Fail(state, TgaError::kUnsupported);
    const std::uint32_t width = U16(data + 12);
    const std::uint32_t height = U16(data + 14);
    if (width == 0 || height == 0) return Fail(state, TgaError::kNoPixels);
    // A colour map a true-colour image carries anyway is skipped.
    std::size_t offset = kHeaderSize + idLength;
    if (colourMapType == 1) {
        const std::size_t entries = U16(data + 5);
        const std::size_t entryBits = data[7];
        offset += entries * ((entryBits + 7) / 8);
    }
    const std::size_t pixelBytes = static_cast<std::size_t>(width) * height * (bits / 8u);
    if (offset > size || size - offset < pixelBytes) return Fail(state, TgaError::kSizeMismatch);
    state.data = data;
    state.size = size;
    state.width = static_cast<std::int32_t>(width);
    state.height = static_cast<std::int32_t>(height);
    state.bitsPerPixel = bits;
    state.descriptor = data[17];
    state.pixelOffset = offset;
    return true;
}

bool TgaReadPixels(TgaReadState& state, std::uint8_t* out, std::size_t outSize, std::uint8_t widenedAlpha) {
    if (state.data == nullptr) {
        state.error = TgaError::kNoHeader;
        return false;
    }
    const std::size_t count = static_cast<std::size_t>(state.width) * static_cast<std::size_t>(state.height);
    if (out == nullptr || outSize / 4 < count) {
        state.error = TgaError::kSmallBuffer;
        return false;
    }
    const std::uint8_t* source = state.data + state.pixelOffset;
    if (state.bitsPerPixel == 32) {
        for (std::size_t i = 0; i < count * 4; ++i) out[i] = source[i];
        return true;
    }
    for (std::size_t i = 0; i < count; ++i, source += 3, out += 4) {
        out[0] = source[0];
        out[1] = source[1];
        out[2] = source[2];
        out[3] = widenedAlpha;
    }
    return true;
}

const char* TgaErrorText(TgaError error) {
    switch (error) {
        case TgaError::kNone:
            return "no error";
        case TgaError::kCutShort:
            return "image header is cut short";
        case TgaError::kUnsupported:
            return "not an uncompressed 24- or 32-bit true-colour image";
        case TgaError::kNoPixels:
            return "image has no pixels";
        case TgaError::kSizeMismatch:
            return "image sizes do not fit its bytes";
        case TgaError::kNoHeader:
            return "no image header was read";
        case TgaError::kSmallBuffer:
            return "pixel buffer is too small";
    }
    return "image error";
}

void TgaRelease(TgaReadState& state) {
    state = {};
}

}  // namespace tessera
