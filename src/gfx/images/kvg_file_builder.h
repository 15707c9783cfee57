#pragma once
// Builds "KVG1" files in memory, for the tools that write the demo textures and for tests. The
// game itself only reads them.

#include <array>
#include <cstdint>
#include <vector>

namespace tessera {

struct KvgFileLayout {
    std::uint32_t width = 0;
    std::uint32_t height = 0;
    std::uint32_t alphaBits = 0;
    std::uint32_t preferredFormat = 2;
    bool hasLevels = false;
};

// Palette kind: per level its index bytes, then its packed alpha data (as the alpha bits say).
struct KvgPaletteLevel {
    std::vector<std::uint8_t> indices;
    std::vector<std::uint8_t> alpha;
};
// palette entries are 0xAARRGGBB words (the top byte is stored and ignored by decoding).
std::vector<std::uint8_t> BuildPaletteKvgFile(const KvgFileLayout& layout, const std::array<std::uint32_t, 256>& palette,
                                              const std::vector<KvgPaletteLevel>& levels);
// Codec kind: per level its 4-byte pixels (blue, green, red, alpha); empty when a level cannot be
// encoded or the levels' shared header parts differ.
std::vector<std::uint8_t> BuildCodecKvgFile(const KvgFileLayout& layout,
                                            const std::vector<std::vector<std::uint8_t>>& levels, int quality);

}  // namespace tessera
