#pragma once
// Decoded images travel as mip chains: one pixel block holding every level, largest first, level i
// being max(w >> i, 1) by max(h >> i, 1). Also the level sizes by texture format and the box filter
// that makes a smaller level from a larger one.

#include <cstddef>
#include <cstdint>
#include <memory>
#include <vector>

namespace tessera {

// Formats of decoded images: 0 (4 bits, 4 x 4 blocks), 1 (8 bits, 4 x 4 blocks), 2 (32-bit blue,
// green, red, alpha), 3 and 5 (16 bits), 6 (8 bits); any other 0 bits.
inline constexpr int kImageFormat32 = 2;
int TextureFormatBits(int format);
std::uint64_t MipLevelBytes(int level, std::uint32_t width, std::uint32_t height, int format);
std::uint64_t MipChainBytes(int count, std::uint32_t width, std::uint32_t height, int format);
// Levels down to 1 x 1: 256 x 64 has 9, 1 x 1 has 1.
int MipLevelCountFor(std::uint32_t width, std::uint32_t height);

// A chain above this many bytes is refused: the largest sides a file may give make 16 GiB.
inline constexpr std::uint64_t kMaxMipChainBytes = 512ull << 20;

struct MipChain {
    std::uint32_t width = 0;
    std::uint32_t height = 0;
    int format = kImageFormat32;
    // The level pointers, into `block`.
    std::vector<std::uint8_t*> levels;
    std::unique_ptr<std::uint8_t[]> block;

    int LevelCount() const { return static_cast<int>(levels.size()); }
    std::uint32_t LevelWidth(int level) const;
    std::uint32_t LevelHeight(int level) const;
    std::uint32_t* Level32(int level) const { return reinterpret_cast<std::uint32_t*>(levels[level]); }
};

// The full chain of a format and size in one block (pixels not initialised); null for a size of
// 0 or a chain above the cap.
std::unique_ptr<MipChain> AllocMipChainBlock(int format, std::uint32_t width, std::uint32_t height);

// Fills a 32-bit destination from a 32-bit source by boxes of (sw / dw) x (sh / dh) pixels; colour
// is weighted by alpha, so transparent texels do not darken their neighbours.
void BoxFilterReduce(std::uint32_t* destination, std::uint32_t dw, std::uint32_t dh, const std::uint32_t* source,
                     std::uint32_t sw, std::uint32_t sh);

// Fills every 32-bit level after `source` as BoxFilterReduce from that level would, to the bit,
// but in time near one pass over it: each level's box sums are added up from the level before
// when its boxes are whole multiples of that level's.
void FilterMipLevelsFrom(MipChain& chain, int source);

}  // namespace tessera
