/*
 * Decodes and encodes JPEG streams as 4-byte BGRA pixels through the TurboJPEG API, and finds
 * where a stream's frame header starts. A record goes through CodecInit, CodecRead and CodecFree
 * in that order, with the caller filling in buffers and sizes before the read. Encoding needs no
 * record and opens its own handle.
 */
#include "platform/codec/texture_codec.h"

#include <turbojpeg.h>

namespace tessera::platform::codec {
namespace {

constexpr std::uint8_t kMarker = 0xFF;
constexpr std::uint8_t kStartOfImage = 0xD8;
constexpr std::uint8_t kBaselineFrame = 0xC0;

}  // namespace

int CodecInit(CodecRecord& record) {
    record.handle = tjInitDecompress();
    return record.handle != nullptr ? 0 : 1;
}

int CodecRead(CodecRecord& record, const int mode) {
    if (mode != kCodecReadWholeImage || record.handle == nullptr || record.output == nullptr ||
        record.input == nullptr || record.width <= 0 || record.height <= 0)
        return 1;
    // Where unsigned long has 32 bits, a larger size would be cut off by the cast below.
    if (record.inputSize > static_cast<std::size_t>(~0ul)) return 1;
    int width = 0;
    int height = 0;
    int subsampling = 0;
    int colourspace = 0;
    auto* const input = const_cast<unsigned char*>(record.input);
    const auto size = static_cast<unsigned long>(record.inputSize);
    if (tjDecompressHeader3(record.handle, input, size, &width, &height, &subsampling, &colourspace) != 0)
        return 2;
    // The level's size is the file's promise: a stream of another size would write past the buffer.
    if (width != record.width || height != record.height) return 3;
    if (tjDecompress2(record.handle, input, size, record.output, width, width * 4, height, TJPF_BGRA,
                      TJFLAG_ACCURATEDCT) != 0)
        return 4;
    return 0;
}

void CodecFree(CodecRecord& record) {
    if (record.handle != nullptr) tjDestroy(record.handle);
    // Cleared so that a second free does nothing and a later read returns 1.
    record.handle = nullptr;
}

bool CodecEncode(const std::uint8_t* const pixels, const int width, const int height, const int quality,
                 std::vector<std::uint8_t>& out) {
    tjhandle handle = tjInitCompress();
    if (handle == nullptr) return false;
    unsigned char* stream = nullptr;
    unsigned long size = 0;
    const bool ok = tjCompress2(handle, pixels, width, width * 4, height, TJPF_BGRA, &stream, &size, TJSAMP_444,
                                quality, TJFLAG_ACCURATEDCT) == 0;
    if (ok) out.assign(stream, stream + size);
    // The library allocated the stream, so its own function must release it, after the copy into
    // out.
    tjFree(stream);
    tjDestroy(handle);
    return ok;
}

std::size_t CodecSharedHeaderLength(const std::uint8_t* const stream, const std::size_t size) {
    if (size < 4 || stream[0] != kMarker || stream[1] != kStartOfImage) return 0;
    std::size_t at = 2;
    while (at + 4 <= size && stream[at] == kMarker) {
        if (stream[at + 1] == kBaselineFrame) return at;
        // The big-endian length counts its own two bytes but not the marker: a segment at 2 with
        // length 0x0010 puts the next at 2 + 2 + 16 = 20.
        at += 2 + (std::size_t{stream[at + 2]} << 8 | stream[at + 3]);
    }
    return 0;
}

}  // namespace tessera::platform::codec
