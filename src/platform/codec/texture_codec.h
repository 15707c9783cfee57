#pragma once
// The texture codec of the compressed kind of "KVG1" levels, over libjpeg-turbo: a level is a
// baseline stream whose shared header part (everything before its frame header) is kept once in the
// file. Three entry points as the reader uses them: init, read a whole image from memory, free.

#include <cstddef>
#include <cstdint>
#include <vector>

namespace tessera::platform::codec {

inline constexpr int kCodecReadWholeImage = 3;

struct CodecRecord {
    // Where width x height 4-byte pixels (blue, green, red, alpha 255) go.
    std::uint8_t* output = nullptr;
    int width = 0;
    int height = 0;
    const std::uint8_t* input = nullptr;
    std::size_t inputSize = 0;
    // The library's decoder; owned between init and free.
    void* handle = nullptr;
};

// 0 on success.
int CodecInit(CodecRecord& record);
// Mode 3 decodes the whole image; 0 on success. Fails when the stream is not the record's size.
int CodecRead(CodecRecord& record, int mode);
void CodecFree(CodecRecord& record);

// For the tools that write "KVG1" files: a whole stream of width x height 4-byte pixels.
bool CodecEncode(const std::uint8_t* pixels, int width, int height, int quality, std::vector<std::uint8_t>& out);
// The length of a stream's shared header part: the bytes before its first frame header; 0 if none.
std::size_t CodecSharedHeaderLength(const std::uint8_t* stream, std::size_t size);

}  // namespace tessera::platform::codec
