#include "gfx/images/mip_chain.h"

#include <algorithm>

namespace tessera {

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
    std::uint64_t w = std::max<std::uint32_t>(level < 32 ? width >> level : 0, 1);
    std::uint64_t h = std::max<std::uint32_t>(level < 32 ? height >> level : 0, 1);
    if (format == 0 || format == 1) {
        w = std::max<std::uint64_t>(w, 4);
        h = std::max<std::uint64_t>(h, 4);
    }
    return w * static_cast<std::uint64_t>(TextureFormatBits(format)) * h / 8;
}

std::uint64_t MipChainBytes(const int count, const std::uint32_t width, const std::uint32_t height,
                            const int format) {
    std::uint64_t total = 0;
    for (int i = 0; i < count; ++i) total += MipLevelBytes(i, width, height, format);
    return total;
}

int MipLevelCountFor(std::uint32_t width, std::uint32_t height) {
    int count = 1;
    while (width > 1 || height > 1) {
        if (width > 1) width >>= 1;
        if (height > 1) height >>= 1;
        ++count;
    }
    return count;
}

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
    if (bytes > kMaxMipChainBytes) return nullptr;
    auto chain = std::make_unique<MipChain>();
    chain->width = width;
    chain->height = height;
    chain->format = format;
    chain->block.reset(new std::uint8_t[std::max<std::uint64_t>(bytes, 1)]);
    std::uint64_t at = 0;
    for (int i = 0; i < count; ++i) {
        chain->levels.push_back(chain->block.get() + at);
        at += MipLevelBytes(i, width, height, format);
    }
    return chain;
}

void BoxFilterReduce(std::uint32_t* const destination, const std::uint32_t dw, const std::uint32_t dh,
                     const std::uint32_t* const source, const std::uint32_t sw, const std::uint32_t sh) {
    if (dw == 0 || dh == 0) return;
    const std::uint32_t bw = sw / dw;
    const std::uint32_t bh = sh / dh;
    const std::uint64_t area = std::uint64_t{bw} * bh;
    for (std::uint32_t y = 0; y < dh; ++y) {
        for (std::uint32_t x = 0; x < dw; ++x) {
            // Sums of colour times alpha can pass 32 bits for large boxes.
            std::uint64_t alpha = 0;
            std::uint64_t weighted[3] = {0, 0, 0};
            std::uint64_t plain[3] = {0, 0, 0};
            for (std::uint32_t j = 0; j < bh; ++j) {
                const std::uint32_t* row = source + std::size_t{y * bh + j} * sw + std::size_t{x} * bw;
                for (std::uint32_t i = 0; i < bw; ++i) {
                    const std::uint32_t p = row[i];
                    const std::uint32_t a = p >> 24;
                    alpha += a;
                    for (int c = 0; c < 3; ++c) {
                        const std::uint32_t v = (p >> (8 * c)) & 0xFF;
                        weighted[c] += std::uint64_t{v} * a;
                        plain[c] += v;
                    }
                }
            }
            std::uint32_t out = 0;
            if (area == 0) {
                out = 0;
            } else if (alpha > 0) {
                for (int c = 0; c < 3; ++c) out |= static_cast<std::uint32_t>(weighted[c] / alpha) << (8 * c);
                out |= static_cast<std::uint32_t>(alpha / area) << 24;
            } else {
                for (int c = 0; c < 3; ++c) out |= static_cast<std::uint32_t>(plain[c] / area) << (8 * c);
            }
            destination[std::size_t{y} * dw + x] = out;
        }
    }
}

}  // namespace tessera
