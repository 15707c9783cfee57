/*
 * Turns a block of 32-bit pixels into a codec-kind KVG file. The request is checked before
 * anything is allocated; then each smaller level is made from the one before, packed to bytes and
 * handed to BuildCodecKvgFile. Writing comes last, from a finished buffer, so a refusal on the way
 * leaves the disk as it was.
 */
#include "gfx/images/compressed_image_writer.h"

#include <algorithm>
#include <vector>

#include "gfx/images/kvg_file_builder.h"
#include "gfx/images/kvg_texture.h"
#include "gfx/images/mip_chain.h"
#include "platform/support/files.h"

namespace tessera {

namespace {

constexpr std::int32_t kMinQuality = 1;
constexpr std::int32_t kMaxQuality = 100;

// Shifting fixes the byte order on any machine: 0xFF2040C0 becomes C0, 40, 20, FF.
std::vector<std::uint8_t> AsBytes(const std::uint32_t* pixels, const std::size_t count) {
    std::vector<std::uint8_t> bytes(count * 4);
    for (std::size_t i = 0; i < count; ++i)
        for (int b = 0; b < 4; ++b)
            bytes[4 * i + static_cast<std::size_t>(b)] = static_cast<std::uint8_t>(pixels[i] >> (8 * b));
    return bytes;
}

}  // namespace

bool WriteCompressedImage(const CompressedImageRequest& request) {
    if (request.fileName.empty() || request.pixels == nullptr || request.width < 1 || request.height < 1 ||
        static_cast<std::uint32_t>(request.width) > kKvgMaxSide ||
        static_cast<std::uint32_t>(request.height) > kKvgMaxSide || request.quality < kMinQuality ||
        request.quality > kMaxQuality)
        return false;
    const auto width = static_cast<std::uint32_t>(request.width);
    const auto height = static_cast<std::uint32_t>(request.height);
    if (request.levelCount < 1) return false;
    // Any count above 1 means the whole chain, so asking for 2 levels of a 16 x 8 image stores 5:
    // 16 x 8, 8 x 4, 4 x 2, 2 x 1 and 1 x 1.
    const int levelCount = request.levelCount == 1 ? 1 : MipLevelCountFor(width, height);

    std::vector<std::vector<std::uint8_t>> levels;
    std::vector<std::uint32_t> level(request.pixels, request.pixels + std::size_t{width} * height);
    std::uint32_t w = width;
    std::uint32_t h = height;
    for (int i = 0; i < levelCount; ++i) {
        if (i > 0) {
            const std::uint32_t nw = std::max<std::uint32_t>(w >> 1, 1);
            const std::uint32_t nh = std::max<std::uint32_t>(h >> 1, 1);
            // A separate buffer, because the filter is still reading the larger level.
            std::vector<std::uint32_t> smaller(std::size_t{nw} * nh);
            BoxFilterReduce(smaller.data(), nw, nh, level.data(), w, h);
            level = std::move(smaller);
            w = nw;
            h = nh;
        }
        levels.push_back(AsBytes(level.data(), level.size()));
    }
    KvgFileLayout layout;
    layout.width = width;
    layout.height = height;
    // The codec keeps no alpha: the picture is opaque.
    layout.alphaBits = 0;
    layout.hasLevels = levelCount > 1;
    const std::vector<std::uint8_t> file = BuildCodecKvgFile(layout, levels, request.quality);
    // An empty result is how the builder reports a failure.
    if (file.empty()) return false;
    return platform::support::WriteFileWhole(request.fileName.c_str(), file.data(), file.size());
}

}  // namespace tessera
