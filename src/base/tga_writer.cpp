/*
 * Builds true-colour TGA images in memory, shrinks them with run-length packets and turns them
 * into file bytes. TgaSetImage fills the header, pixels and footer fields of a TgaImage;
 * TgaCompress may then replace the pixels and the header's type together; TgaFileBytes lays the
 * parts end to end, and TgaWriteFile stores the result. The header is what later steps consult for
 * size, depth and type, so it has to agree with the pixel vector at each step. EncodeTga32 goes
 * from raw pixels to file bytes without compressing.
 */
#include "base/tga_writer.h"

#include <algorithm>
#include <cstring>

#include "platform/support/errors.h"
#include "platform/support/files.h"

namespace tessera {
namespace {

// Seventeen characters plus the terminating zero, which belongs to the footer, so all 18 bytes are
// copied.
constexpr char kSignature[18] = "TRUEVISION-XFILE.";
// The header holds each side in a 16-bit word.
constexpr std::uint32_t kLargestSide = 0xFFFF;
// A packet header keeps the pixel count minus one in its low seven bits, so 128 pixels is the most
// it can describe.
constexpr std::uint32_t kMaxPacket = 128;

bool Fail(const std::uint32_t code) {
    platform::support::SetLastErrorCode(code);
    return false;
}

// Low byte first whatever the machine's own order: 0x0102 becomes 02 01 00 00.
void PutLong(std::vector<std::uint8_t>& out, const std::uint32_t value) {
    for (int i = 0; i < 4; ++i) out.push_back(static_cast<std::uint8_t>((value >> (8 * i)) & 0xFF));
}

}  // namespace

bool TgaSetImage(TgaImage& image, const std::uint8_t* const pixels, const std::uint32_t width,
                 const std::uint32_t height, const std::uint32_t depth, const std::uint32_t alphaBits,
                 const bool rightToLeft, const bool topToBottom) {
    if (pixels == nullptr || width == 0 || height == 0 || width > kLargestSide || height > kLargestSide ||
        depth == 0 || depth > 32)
        return false;
    image.header.fill(0);
    // The descriptor byte: alpha bit count in the low four bits, then the flags for column and row
    // order.
    image.header[17] = static_cast<std::uint8_t>((alphaBits & 0x0F) | (rightToLeft ? 0x10 : 0) |
                                                 (topToBottom ? kTgaTopLeftOrigin : 0));
    image.header[16] = static_cast<std::uint8_t>(depth);
    image.header[2] = kTgaTrueColour;
    image.SetWord(12, width);
    image.SetWord(14, height);
    // Computed in 64 bits because two sides of 65535 at 4 bytes a pixel pass the 32-bit range; the
    // limit is tested before anything is copied.
    const std::uint64_t size = std::uint64_t{width} * height * image.BytesPerPixel();
    if (size > kTgaMaxPixelBytes) return false;
    image.pixels.assign(pixels, pixels + size);
    image.size = static_cast<std::size_t>(size);
    image.imageId.clear();
    image.palette.clear();
    image.extensionOffset = 0;
    image.developerOffset = 0;
    std::copy(std::begin(kSignature), std::end(kSignature), image.signature.begin());
    return true;
}

bool TgaCopyFrom(TgaImage& image, const TgaImage& other) {
    // Only uncompressed true-colour pixels will do, since TgaSetImage labels whatever it is given
    // as that type.
    if (other.pixels.empty() || other.ImageType() != kTgaTrueColour) return Fail(kTgaErrorNoPixels);
    return TgaSetImage(image, other.pixels.data(), other.Width(), other.Height(), other.Depth(),
                       other.AlphaBits(), (other.Descriptor() & 0x10) != 0, other.TopFirst());
}

bool TgaCompress(TgaImage& image) {
    if (image.pixels.empty()) return Fail(kTgaErrorNothingToWrite);
    // The run-length types are numbered above the plain ones; encoding packets a second time would
    // garble them.
    if (image.ImageType() >= kTgaRunLengthColourMapped) return Fail(kTgaErrorStillEncoded);
    const std::size_t bytes = image.BytesPerPixel();
    const std::size_t width = image.Width();
    const std::size_t height = image.Height();
    const std::size_t limit = image.pixels.size();
    std::vector<std::uint8_t> out;
    out.reserve(limit);
    const std::uint8_t* const data = image.pixels.data();
    for (std::size_t row = 0; row < height; ++row) {
        const std::uint8_t* const first = data + row * width * bytes;
        // SIZE_MAX means no raw packet is open. It starts afresh on each row, so no packet crosses
        // a row end. An index is kept, not a pointer, because it survives growth of the vector.
        std::size_t rawHeader = SIZE_MAX;  // the open raw packet's header position
        for (std::size_t x = 0; x < width;) {
            const std::uint8_t* const pixel = first + x * bytes;
            std::size_t n = 1;
            while (n < kMaxPacket && x + n < width && std::memcmp(pixel, pixel + n * bytes, bytes) == 0) ++n;
            if (n >= 2) {
                // A run closes the open raw packet; later single pixels must start a new one
                // behind the run.
                rawHeader = SIZE_MAX;
                // The high bit marks a run: three equal pixels give 0x82 followed by one pixel.
                out.push_back(static_cast<std::uint8_t>(0x80 | (n - 1)));
                out.insert(out.end(), pixel, pixel + bytes);
                x += n;
            } else {
                // The header already holds count minus one, so 127 means a full packet.
                if (rawHeader != SIZE_MAX && out[rawHeader] < kMaxPacket - 1) {
                    ++out[rawHeader];
                } else {
                    rawHeader = out.size();
                    out.push_back(0);
                }
                out.insert(out.end(), pixel, pixel + bytes);
                ++x;
            }
            // No gain: keep the pixels as they are.
            if (out.size() >= limit) return true;
        }
    }
    // Reached only when the packets came out smaller. Pixels, size and type change together, so
    // that a reader decodes what is really stored.
    image.pixels = std::move(out);
    image.size = image.pixels.size();
    // Each run-length type is its plain type plus 8: true colour goes from 2 to 10.
    image.header[2] = static_cast<std::uint8_t>(image.header[2] + 8);
    return true;
}

std::vector<std::uint8_t> TgaFileBytes(const TgaImage& image) {
    if (image.pixels.empty()) {
        platform::support::SetLastErrorCode(kTgaErrorNothingToWrite);
        return {};
    }
    std::vector<std::uint8_t> out(image.header.begin(), image.header.end());
    if (image.IdLength() != 0) out.insert(out.end(), image.imageId.begin(), image.imageId.end());
    if (image.ColourMapType() != 0) out.insert(out.end(), image.palette.begin(), image.palette.end());
    out.insert(out.end(), image.pixels.begin(), image.pixels.begin() + static_cast<std::ptrdiff_t>(image.size));
    PutLong(out, image.extensionOffset);
    PutLong(out, image.developerOffset);
    out.insert(out.end(), image.signature.begin(), image.signature.end());
    return out;
}

bool TgaWriteFile(const TgaImage& image, const char* const path) {
    const std::vector<std::uint8_t> bytes = TgaFileBytes(image);
    // Empty bytes mean the image had no pixels, so no file is touched.
    if (bytes.empty() || path == nullptr) return false;
    return platform::support::WriteFileWhole(path, bytes.data(), bytes.size());
}

std::vector<std::uint8_t> EncodeTga32(const int width, const int height, const std::uint8_t* const pixels) {
    if (width <= 0 || height <= 0) return {};
    TgaImage image;
    if (!TgaSetImage(image, pixels, static_cast<std::uint32_t>(width), static_cast<std::uint32_t>(height), 32, 8,
                     false, true))
        return {};
    return TgaFileBytes(image);
}

}  // namespace tessera
