/*
 * Sizes, allocates and filters chains of mip levels. AllocMipChainBlock packs all levels into one
 * block, using MipLevelBytes both for the total and for each level's start, and leaves the pixels
 * unset. Once a 32-bit source level has been filled, FilterMipLevelsFrom writes every smaller
 * level from it. Averages are taken from exact BoxSums and divided only when a pixel is written,
 * so rounding does not build up from level to level.
 */
#include "gfx/images/mip_chain.h"

#include <algorithm>
#include <vector>

namespace tessera {

// Bits per pixel, since format 0 uses less than a byte. A result of 0 marks a format with no known
// size, and MipLevelBytes then gives 0 as well.
int TextureFormatBits(const int format) {
    switch (format) {
        case 0:
            return 4;
        case 1:
        case 6:
            return 8;
        case 2:
            return 32;
        case 3:
        case 5:
            return 16;
        default:
            return 0;
    }
}

std::uint64_t MipLevelBytes(const int level, const std::uint32_t width, const std::uint32_t height,
                            const int format) {
    // Shifting a 32-bit value by 32 or more is undefined, so such levels take 0 and are clamped to
    // 1 like any side that has run out.
    std::uint64_t w = std::max<std::uint32_t>(level < 32 ? width >> level : 0, 1);
    std::uint64_t h = std::max<std::uint32_t>(level < 32 ? height >> level : 0, 1);
    // These formats take at least a 4 x 4 area: a 1 x 1 level of format 0 needs 4 * 4 * 4 / 8 = 8
    // bytes.
    if (format == 0 || format == 1) {
        w = std::max<std::uint64_t>(w, 4);
        h = std::max<std::uint64_t>(h, 4);
    }
    // The product is formed in 64 bits because 32768 x 32768 at 32 bits a pixel is 2^35 bits.
    return w * static_cast<std::uint64_t>(TextureFormatBits(format)) * h / 8;
}

std::uint64_t MipChainBytes(const int count, const std::uint32_t width, const std::uint32_t height,
                            const int format) {
    std::uint64_t total = 0;
    for (int i = 0; i < count; ++i) total += MipLevelBytes(i, width, height, format);
    return total;
}

// The longer side decides the count: 256 x 64 gives 9. A side of 0 counts as 1, so the loop always
// ends.
int MipLevelCountFor(std::uint32_t width, std::uint32_t height) {
    int count = 1;
    while (width > 1 || height > 1) {
        if (width > 1) width >>= 1;
        if (height > 1) height >>= 1;
        ++count;
    }
    return count;
}

// The level must be below 32 for the shift to be defined, which holds for any index within the
// chain's level count.
std::uint32_t MipChain::LevelWidth(const int level) const {
    return std::max<std::uint32_t>(width >> level, 1);
}

std::uint32_t MipChain::LevelHeight(const int level) const {
    return std::max<std::uint32_t>(height >> level, 1);
}

std::unique_ptr<MipChain> AllocMipChainBlock(const int format, const std::uint32_t width,
                                             const std::uint32_t height) {
    if (width == 0 || height == 0) return nullptr;
    const int count = MipLevelCountFor(width, height);
    const std::uint64_t bytes = MipChainBytes(count, width, height, format);
    // The size is checked before anything is allocated; callers get null here just as they do for
    // a zero side.
    if (bytes > kMaxMipChainBytes) return nullptr;
    auto chain = std::make_unique<MipChain>();
    chain->width = width;
    chain->height = height;
    chain->format = format;
    chain->block.reset(new std::uint8_t[std::max<std::uint64_t>(bytes, 1)]);
    std::uint64_t at = 0;
    for (int i = 0; i < count; ++i) {
        // Levels are plain pointers into the block, which alone owns the memory, so they are valid
        // only while the block lives.
        chain->levels.push_back(chain->block.get() + at);
        at += MipLevelBytes(i, width, height, format);
    }
    return chain;
}

namespace {

// What a box of pixels adds up to; sums of colour times alpha can pass 32 bits for large boxes.
struct BoxSums {
    std::uint64_t alpha = 0;
    // An opaque white pixel adds 255 * 255 = 65025, so a box of more than 66051 of them passes 32
    // bits. The plain sums are kept for boxes whose alpha total is 0, where the weighted ones are
    // all zero.
    std::uint64_t weighted[3] = {0, 0, 0};
    std::uint64_t plain[3] = {0, 0, 0};

    // Written out channel by channel: these run for every pixel of every image loaded.
    void AddPixel(const std::uint32_t p) {
        const std::uint64_t a = p >> 24;
        const std::uint32_t c0 = p & 0xFF;
        const std::uint32_t c1 = (p >> 8) & 0xFF;
        const std::uint32_t c2 = (p >> 16) & 0xFF;
        alpha += a;
        weighted[0] += c0 * a;
        weighted[1] += c1 * a;
        weighted[2] += c2 * a;
        plain[0] += c0;
        plain[1] += c1;
        plain[2] += c2;
    }
    void Add(const BoxSums& other) {
        alpha += other.alpha;
        weighted[0] += other.weighted[0];
        weighted[1] += other.weighted[1];
        weighted[2] += other.weighted[2];
        plain[0] += other.plain[0];
        plain[1] += other.plain[1];
        plain[2] += other.plain[2];
    }
    // The box's pixel: colour weighted by alpha, or plain where the box is all transparent.
    std::uint32_t Pixel(const std::uint64_t area) const {
        std::uint32_t out = 0;
        // The area is 0 when the target is larger than the source, and the result is then a fully
        // transparent black pixel.
        if (area == 0) return 0;
        if (alpha > 0) {
            // An opaque pixel of value 200 beside a transparent one of value 100 gives 200 * 255 /
            // 255 = 200, so hidden colour does not bleed in; the alpha becomes 255 / 2 = 127. A
            // weighted sum is at most 255 times the alpha sum, so each channel fits its byte.
            for (int c = 0; c < 3; ++c) out |= static_cast<std::uint32_t>(weighted[c] / alpha) << (8 * c);
            out |= static_cast<std::uint32_t>(alpha / area) << 24;
        } else {
            for (int c = 0; c < 3; ++c) out |= static_cast<std::uint32_t>(plain[c] / area) << (8 * c);
        }
        return out;
    }
};

BoxSums SumBox(const std::uint32_t* const source, const std::uint32_t sw, const std::uint32_t x0,
               const std::uint32_t y0, const std::uint32_t bw, const std::uint32_t bh) {
    BoxSums sums;
    for (std::uint32_t j = 0; j < bh; ++j) {
        // The box must lie inside the source, as nothing here checks it.
        const std::uint32_t* row = source + std::size_t{y0 + j} * sw + x0;
        for (std::uint32_t i = 0; i < bw; ++i) sums.AddPixel(row[i]);
    }
    return sums;
}

// The box sums of one level, with the size of its boxes in source pixels.
struct SumsLevel {
    std::uint32_t width = 0;
    std::uint32_t height = 0;
    std::uint32_t boxWidth = 0;
    std::uint32_t boxHeight = 0;
    std::vector<BoxSums> sums;
};

// Past this the sums of the first level would outweigh the image several times over: such chains
// are filtered level by level from the source.
constexpr std::size_t kMaxSummedBoxes = std::size_t{1} << 19;

}  // namespace

void BoxFilterReduce(std::uint32_t* const destination, const std::uint32_t dw, const std::uint32_t dh,
                     const std::uint32_t* const source, const std::uint32_t sw, const std::uint32_t sh) {
    if (dw == 0 || dh == 0) return;
    // Whole-number boxes: 5 columns reduced to 2 give boxes of 2, and the fifth column is not
    // used.
    const std::uint32_t bw = sw / dw;
    const std::uint32_t bh = sh / dh;
    const std::uint64_t area = std::uint64_t{bw} * bh;
    for (std::uint32_t y = 0; y < dh; ++y) {
        for (std::uint32_t x = 0; x < dw; ++x)
            destination[std::size_t{y} * dw + x] = SumBox(source, sw, x * bw, y * bh, bw, bh).Pixel(area);
    }
}

void FilterMipLevelsFrom(MipChain& chain, const int source) {
    if (source < 0 || source + 1 >= chain.LevelCount()) return;
    const std::uint32_t sw = chain.LevelWidth(source);
    const std::uint32_t sh = chain.LevelHeight(source);
    const std::uint32_t* const pixels = chain.Level32(source);
    // A 2048 x 1024 source gives 1024 x 512 = 524288 boxes, exactly the limit, and is still
    // summed; at 56 bytes a box that is 28 MiB. Both paths write the same pixels.
    if (std::size_t{chain.LevelWidth(source + 1)} * chain.LevelHeight(source + 1) > kMaxSummedBoxes) {
        for (int level = source + 1; level < chain.LevelCount(); ++level)
            BoxFilterReduce(chain.Level32(level), chain.LevelWidth(level), chain.LevelHeight(level), pixels,
                            sw, sh);
        return;
    }
    SumsLevel last;
    for (int level = source + 1; level < chain.LevelCount(); ++level) {
        SumsLevel next;
        next.width = chain.LevelWidth(level);
        next.height = chain.LevelHeight(level);
        next.boxWidth = sw / next.width;
        next.boxHeight = sh / next.height;
        next.sums.resize(std::size_t{next.width} * next.height);
        // A box made of whole boxes of the level before is their sum; any other is summed afresh.
        const bool whole =
            !last.sums.empty() && next.boxWidth % last.boxWidth == 0 && next.boxHeight % last.boxHeight == 0;
        // For a width of 10 the levels are 5, 2 and 1 wide with boxes of 2, 5 and 10. 5 is not a
        // multiple of 2, so that level is summed afresh; 10 is twice 5, so the last one adds two
        // boxes.
        const std::uint32_t fx = whole ? next.boxWidth / last.boxWidth : 0;
        const std::uint32_t fy = whole ? next.boxHeight / last.boxHeight : 0;
        // Also requires that every box to be added exists in the level before, which keeps the
        // index below within its sums.
        const bool fromLast = whole && std::uint64_t{next.width} * fx <= last.width &&
                              std::uint64_t{next.height} * fy <= last.height;
        for (std::uint32_t y = 0; y < next.height; ++y) {
            for (std::uint32_t x = 0; x < next.width; ++x) {
                BoxSums& box = next.sums[std::size_t{y} * next.width + x];
                if (!fromLast) {
                    box = SumBox(pixels, sw, x * next.boxWidth, y * next.boxHeight, next.boxWidth,
                                 next.boxHeight);
                    continue;
                }
                // The resize left the sums at zero, so adding can start at once.
                for (std::uint32_t j = 0; j < fy; ++j) {
                    for (std::uint32_t i = 0; i < fx; ++i)
                        box.Add(last.sums[std::size_t{y * fy + j} * last.width + x * fx + i]);
                }
            }
        }
        // Counted in source pixels even when the sums came from the level before, because those
        // sums cover source pixels too.
        const std::uint64_t area = std::uint64_t{next.boxWidth} * next.boxHeight;
        std::uint32_t* const out = chain.Level32(level);
        for (std::size_t i = 0; i < next.sums.size(); ++i) out[i] = next.sums[i].Pixel(area);
        last = std::move(next);
    }
}

}  // namespace tessera
