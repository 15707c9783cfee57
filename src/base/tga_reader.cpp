/*
 * Decodes TGA images held whole in memory into packed pixels and converts them in place. Either
 * form of TgaReadHeader fills image.file, and ParseHeader copies out header, ID and palette; only
 * then does TgaReadPixels accept the image, choosing ReadRaw or ReadRunLength by image type and
 * then, by flags, ExpandColourMap and Widen. The alpha, origin and pointer functions work on the
 * result. They share one TgaImage, whose 18 raw header bytes are the record of dimensions and
 * format, so a step that changes the pixel layout also rewrites the header bytes that describe it.
 */
#include "base/tga_reader.h"

#include <algorithm>
#include <cstring>

#include "platform/support/errors.h"
#include "platform/support/files.h"

namespace tessera {
namespace {

bool Fail(const std::uint32_t code) {
    platform::support::SetLastErrorCode(code);
    return false;
}

// The only palette entry size read: 24 bits, blue, green, red.
constexpr std::uint32_t kPaletteEntryBytes = 3;

// Multiplied in 64 bits: 65535 x 65535 pixels of 4 bytes make 17179344900, which would wrap in 32
// bits before it could be compared with the cap.
std::uint64_t PixelCount(const TgaImage& image) {
    return std::uint64_t{image.Width()} * image.Height();
}

// Reads the header, ID and palette from the bytes now held in image.file.
bool ParseHeader(TgaImage& image) {
    if (image.file.size() < kTgaHeaderSize) return false;
    std::copy_n(image.file.begin(), kTgaHeaderSize, image.header.begin());
    std::size_t at = kTgaHeaderSize;
    if (image.IdLength() != 0) {
        // `at` never passes the end of the file, so this difference cannot wrap; the palette check
        // below relies on the same.
        if (image.file.size() - at < image.IdLength()) return false;
        image.imageId.assign(image.file.begin() + static_cast<std::ptrdiff_t>(at),
                             image.file.begin() + static_cast<std::ptrdiff_t>(at + image.IdLength()));
        at += image.IdLength();
    }
    if (image.ColourMapType() > 1) return Fail(kTgaErrorColourMapType);
    // The palette is loaded whatever the image type: a true-colour file may carry one too, and
    // TgaPixelDataOffset needs its size to find the pixels behind it.
    if (image.ColourMapType() == 1) {
        // Other entry sizes do not follow the standard's byte count here and nothing uses them.
        if (image.EntryBits() != 24) return Fail(kTgaErrorBadType);
        const std::size_t bytes = std::size_t{image.ColourMapLength()} * kPaletteEntryBytes;
        if (image.file.size() - at < bytes) return false;
        image.palette.assign(image.file.begin() + static_cast<std::ptrdiff_t>(at),
                             image.file.begin() + static_cast<std::ptrdiff_t>(at + bytes));
    }
    // Without this, TgaReadPixels would count 24 - 8 = 16 colour bits and refuse the image. Only
    // the low four bits are cleared; the origin bits stay.
    if (image.Depth() == 24 && image.AlphaBits() == 8) {
        image.header[17] &= 0xF0;
        platform::support::SetLastErrorCode(kTgaWarningAlphaCleared);
    }
    // Set last, so that a header refused halfway leaves the image closed to TgaReadPixels even
    // though its bytes are still in image.file.
    image.open = true;
    return true;
}

// Widens pixels of `bytes` bytes each with one alpha byte per pixel (the plane's, or 255).
void Widen(TgaImage& image, const std::uint8_t* const source, const std::uint32_t bytes,
           const std::uint8_t* const plane) {
    // `plane` comes without a length: when not null it must hold one byte for each of these
    // pixels, in the order the pixels are stored.
    const std::uint64_t count = PixelCount(image);
    std::vector<std::uint8_t> out(static_cast<std::size_t>(count * (bytes + 1)));
    std::uint8_t* to = out.data();
    for (std::uint64_t i = 0; i < count; ++i) {
        to = std::copy_n(source + i * bytes, bytes, to);
        *to++ = plane != nullptr ? plane[i] : 0xFF;
    }
    image.pixels = std::move(out);
    // Depth and alpha count change together with the pixels: 3 source bytes give depth 32 with 8
    // alpha bits. The high four bits, origin included, are kept.
    image.header[17] = static_cast<std::uint8_t>((image.header[17] & 0xF0) | 8);
    image.header[16] = static_cast<std::uint8_t>(8 * (bytes + 1));
    image.size = image.pixels.size();
}

// The output bytes of the decoded image, or false above the cap.
bool DecodedBytes(const TgaImage& image, std::uint64_t& out) {
    out = PixelCount(image) * image.BytesPerPixel();
    return out <= kTgaMaxPixelBytes;
}

bool ReadRaw(TgaImage& image) {
    std::uint64_t bytes = 0;
    if (!DecodedBytes(image, bytes)) return false;
    const std::size_t offset = TgaPixelDataOffset(image);
    // An offset past the end is ruled out first, or the unsigned difference would wrap to a huge
    // value and pass. Bytes after the pixels are ignored, and an image with a zero side succeeds
    // with empty pixels.
    if (offset > image.file.size() || image.file.size() - offset < bytes) return false;
    const auto* const from = image.file.data() + offset;
    image.pixels.assign(from, from + bytes);
    image.size = static_cast<std::size_t>(bytes);
    return true;
}

bool ReadRunLength(TgaImage& image) {
    std::uint64_t bytes = 0;
    if (!DecodedBytes(image, bytes)) return false;
    const std::size_t offset = TgaPixelDataOffset(image);
    if (offset >= image.file.size()) return false;
    const std::uint8_t* in = image.file.data() + offset;
    const std::uint8_t* const end = image.file.data() + image.file.size();
    const std::uint32_t pixelBytes = image.BytesPerPixel();
    // A packet of at least a head and one pixel gives at most 128 pixels: data too short for the
    // image is refused before its pixels are made (a few bytes could claim the cap's 256 MB).
    const std::uint64_t packets = static_cast<std::uint64_t>(end - in) / (std::uint64_t{pixelBytes} + 1);
    // This is only a rough bound, so the loop still checks each packet. Four data bytes at 24 bits
    // allow 4 / (3 + 1) = 1 packet, so any image of up to 128 pixels gets past here.
    if (PixelCount(image) > packets * 128) return Fail(kTgaErrorRunOverflow);
    std::vector<std::uint8_t> out(static_cast<std::size_t>(bytes));
    std::uint64_t left = PixelCount(image);
    std::uint8_t* to = out.data();
    while (left > 0) {
        if (in == end) return Fail(kTgaErrorRunOverflow);
        const std::uint8_t head = *in++;
        // The low seven bits hold the count less one and the top bit marks a run: 0x83 repeats one
        // pixel 4 times, 0x01 is followed by 2 literal pixels.
        const std::uint32_t count = (head & 0x7Fu) + 1;
        // Checked before anything is copied, since `out` has room for exactly the pixels left. The
        // count is held against the whole image, so a packet may cross from one row into the next.
        if (count > left) return Fail(kTgaErrorRunOverflow);
        const bool run = (head & 0x80) != 0;
        const std::size_t need = run ? pixelBytes : std::size_t{count} * pixelBytes;
        if (static_cast<std::size_t>(end - in) < need) return Fail(kTgaErrorRunOverflow);
        if (run) {
            for (std::uint32_t i = 0; i < count; ++i) to = std::copy_n(in, pixelBytes, to);
        } else {
            to = std::copy_n(in, need, to);
        }
        in += need;
        left -= count;
    }
    image.pixels = std::move(out);
    image.size = image.pixels.size();
    // Types 9 and 10 become 1 and 2, their uncompressed forms. A failed decode returns earlier and
    // keeps the encoded type.
    image.header[2] = static_cast<std::uint8_t>(image.header[2] - 8);
    return true;
}

bool ExpandColourMap(TgaImage& image) {
    const std::uint32_t indexBytes = image.BytesPerPixel();
    if (indexBytes == 0 || indexBytes > 2) return Fail(kTgaErrorBadType);
    // A 24-bit palette holds no alpha: an image that claims 8 alpha bits gets opaque ones rather
    // than bytes from past the entry.
    const bool alpha = image.AlphaBits() == 8;
    const std::uint32_t outBytes = alpha ? 4 : 3;
    const std::uint64_t count = PixelCount(image);
    // The cap is tested again because expansion grows the data: 100 million one-byte indices fit
    // under it, but their 300 million colour bytes do not.
    if (count * outBytes > kTgaMaxPixelBytes) return false;
    const std::uint32_t entries = static_cast<std::uint32_t>(image.palette.size() / kPaletteEntryBytes);
    std::vector<std::uint8_t> out(static_cast<std::size_t>(count * outBytes));
    std::uint8_t* to = out.data();
    for (std::uint64_t i = 0; i < count; ++i) {
        const std::uint8_t* const at = image.pixels.data() + i * indexBytes;
        const std::uint32_t index = indexBytes == 2 ? at[0] | (std::uint32_t{at[1]} << 8) : at[0];
        // The lower bound goes first so that the subtraction cannot wrap. With first entry 5 and 3
        // entries, indices 5 to 7 pass and 8 gives 8 - 5 = 3, which is refused. The image still
        // holds its indices then, as `out` has not been moved in.
        if (index < image.FirstEntry() || index - image.FirstEntry() >= entries)
            return Fail(kTgaErrorNoColourMap);
        to = std::copy_n(image.palette.data() + (index - image.FirstEntry()) * kPaletteEntryBytes, 3, to);
        if (alpha) *to++ = 0xFF;
    }
    image.pixels = std::move(out);
    image.size = image.pixels.size();
    // The depth says what was written: a claimed alpha count other than 8 (5, say) gets no alpha
    // bytes, so it must not stay in the header either, or the pixels read short of their size.
    image.header[16] = static_cast<std::uint8_t>(outBytes * 8);
    if (!alpha) image.header[17] &= 0xF0;
    image.palette.clear();
    // From here the header describes a plain true-colour image without a palette, which is what
    // the alpha step in TgaReadPixels and later conversions go by.
    image.header[1] = 0;
    image.SetWord(5, 0);
    image.header[2] = kTgaTrueColour;
    return true;
}

}  // namespace

// The ID counts even though it is stored apart: a 3-byte ID and no palette put the pixels at 18 +
// 3 = 21.
std::size_t TgaPixelDataOffset(const TgaImage& image) {
    const std::size_t palette = image.ColourMapType() != 0 ? image.palette.size() : 0;
    return kTgaHeaderSize + image.IdLength() + palette;
}

bool TgaReadHeader(TgaImage& image, const char* const path) {
    // Whatever the image held is dropped first, so a failed open also loses the previous image.
    TgaClose(image);
    char* data = nullptr;
    std::size_t size = 0;
    if (path == nullptr || !platform::support::LoadFile(path, &data, &size)) return false;
    // One block copy: assigning from char to unsigned char went byte by byte.
    image.file.resize(size);
    if (size != 0) std::memcpy(image.file.data(), data, size);
    platform::support::FreeFileData(data);
    return ParseHeader(image);
}

bool TgaReadHeader(TgaImage& image, const void* const bytes, const std::size_t size) {
    // This frees the image's buffers before the copy below, so `bytes` must not point into the
    // same image.
    TgaClose(image);
    if (bytes == nullptr) return false;
    const auto* const from = static_cast<const std::uint8_t*>(bytes);
    image.file.assign(from, from + size);
    return ParseHeader(image);
}

bool TgaReadPixels(TgaImage& image, const int flags) {
    if (!image.open) return Fail(kTgaErrorNotOpen);
    // Kept in a local because ReadRunLength changes the type in the header.
    const std::uint8_t type = image.ImageType();
    switch (type) {
        case 0:
            return Fail(kTgaErrorNoImageData);
        case kTgaColourMapped:
        case kTgaRunLengthColourMapped: {
            if (image.ColourMapType() != 1) return Fail(kTgaErrorNoColourMap);
            if (!(type == kTgaColourMapped ? ReadRaw(image) : ReadRunLength(image))) return false;
            // Unexpanded pixels are palette indices, so this returns before the alpha step and
            // kTgaAddOpaqueAlpha has no effect on them.
            if ((flags & kTgaExpandColourMap) == 0) return true;
            if (!ExpandColourMap(image)) return false;
            break;
        }
        case kTgaTrueColour:
        case kTgaRunLengthTrueColour: {
            const int colourBits = image.Depth() - image.AlphaBits();
            // 24 - 0 and 32 - 8 both pass; 32 bits that declare no alpha count as 32 colour bits
            // and are refused.
            if (colourBits != 24) return Fail(image.Depth() == 16 ? kTgaError16Bit : kTgaErrorColourBits);
            if (!(type == kTgaTrueColour ? ReadRaw(image) : ReadRunLength(image))) return false;
            break;
        }
        case 3:
        case 11:
            return Fail(kTgaErrorGreyscale);
        default:
            return Fail(kTgaErrorBadType);
    }
    // An alpha channel already present is kept, including the one ExpandColourMap writes for an
    // image claiming 8 alpha bits.
    if ((flags & kTgaAddOpaqueAlpha) != 0 && image.AlphaBits() == 0) {
        const std::vector<std::uint8_t> narrow = std::move(image.pixels);
        Widen(image, narrow.data(), image.BytesPerPixel(), nullptr);
    }
    return true;
}

bool TgaSetAlphaChannel(TgaImage& image, const std::uint8_t* const plane) {
    if (image.pixels.empty()) return Fail(kTgaErrorNoPixels);
    if (image.ImageType() >= kTgaRunLengthColourMapped) return Fail(kTgaErrorStillEncoded);
    std::uint32_t alphaBits = image.AlphaBits();
    // Undeclared alpha is tolerated here, unlike in TgaReadPixels, by treating the last byte of
    // each pixel as alpha.
    if (alphaBits == 0 && image.Depth() != 24) {
        platform::support::SetLastErrorCode(kTgaWarningAlphaAssumed);
        alphaBits = 8;
    }
    if (alphaBits != 0 && alphaBits != 8) return Fail(kTgaErrorAlphaNot8);
    std::uint32_t bytes = image.BytesPerPixel();
    if (alphaBits == 8) {
        // One-byte pixels, such as unexpanded palette indices, have no byte to spare for alpha;
        // dropping it would leave nothing.
        if (bytes < 2) return Fail(kTgaErrorAlphaNot8);
        // Drop each pixel's last byte.
        const std::uint32_t kept = bytes - 1;
        const std::uint64_t count = PixelCount(image);
        std::vector<std::uint8_t> narrow(static_cast<std::size_t>(count * kept));
        for (std::uint64_t i = 0; i < count; ++i)
            std::copy_n(image.pixels.data() + i * bytes, kept, narrow.data() + i * kept);
        image.pixels = std::move(narrow);
        image.header[16] = static_cast<std::uint8_t>(image.Depth() - 8);
        image.header[17] &= 0xF0;
        bytes = kept;
    }
    const std::vector<std::uint8_t> narrow = std::move(image.pixels);
    Widen(image, narrow.data(), bytes, plane);
    return true;
}

bool TgaSetOrigin(TgaImage& image, const bool topToBottom) {
    // Nothing to do counts as success, before the type and the pixels are looked at.
    if (image.TopFirst() == topToBottom) return true;
    if (image.ImageType() >= kTgaRunLengthColourMapped) return Fail(kTgaErrorStillEncoded);
    const std::size_t rowBytes = std::size_t{image.Width()} * image.BytesPerPixel();
    const std::size_t rows = image.Height();
    if (image.pixels.size() < rowBytes * rows) return Fail(kTgaErrorNoPixels);
    std::vector<std::uint8_t> flipped(image.pixels.size());
    for (std::size_t r = 0; r < rows; ++r) {
        // Whole rows move and the order within a row stays: of 3 rows, 0 and 2 trade places and 1
        // stays put.
        std::copy_n(image.pixels.data() + r * rowBytes, rowBytes, flipped.data() + (rows - 1 - r) * rowBytes);
    }
    image.pixels = std::move(flipped);
    image.header[17] = static_cast<std::uint8_t>((image.header[17] & ~kTgaTopLeftOrigin) |
                                                 (topToBottom ? kTgaTopLeftOrigin : 0));
    return true;
}

// The pointer belongs to the image and lasts only until its pixels are replaced or it is closed.
const std::uint8_t* TgaGetPixels(const TgaImage& image) {
    if (image.pixels.empty()) {
        platform::support::SetLastErrorCode(kTgaErrorNoPixels);
        return nullptr;
    }
    return image.pixels.data();
}

const std::uint8_t* TgaGetPixels32(const TgaImage& image) {
    // Only the depth is tested, not the alpha count. A closed image has depth 0 and so reports the
    // colour-bits error rather than missing pixels.
    if (image.Depth() != 32) {
        platform::support::SetLastErrorCode(kTgaErrorColourBits);
        return nullptr;
    }
    return TgaGetPixels(image);
}

void TgaClose(TgaImage& image) {
    // Assigning a fresh image also zeroes the header and `open`, so closing twice does no harm.
    image = TgaImage{};
}

}  // namespace tessera
