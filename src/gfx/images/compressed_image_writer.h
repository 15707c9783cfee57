#pragma once
// Writes 32-bit pixels as a "KVG1" file of the codec kind, the compressed form that the game reads
// for map previews. The map editor writes its preview image with it.

#include <cstdint>
#include <string>

namespace tessera {

struct CompressedImageRequest {
    std::string fileName;
    std::int32_t width = 0;
    std::int32_t height = 0;
    // width x height pixels, bytes blue, green, red, alpha, rows top first.
    const std::uint32_t* pixels = nullptr;
    // 1: the image alone; more: every level down to 1 x 1, each a box-filtered half of the one
    // before (the format stores one level or the whole chain).
    std::int32_t levelCount = 1;
    // The codec's quality, 1 to 100.
    std::int32_t quality = 40;
};

// True when the file was written whole (a temporary file, then a rename); false, with nothing
// written, for a size outside 1 to 32768, missing pixels, no level, a quality outside 1 to 100 or
// pixels the codec refuses.
bool WriteCompressedImage(const CompressedImageRequest& request);

}  // namespace tessera
