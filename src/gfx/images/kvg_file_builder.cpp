/*
 * Lays out KVG files of both kinds in memory. A zeroed header of fixed size comes first; level
 * data is then appended in order, and its offset and size are written back into the header's
 * tables. The codec kind stores the leading bytes common to its streams once, in the space where
 * the palette kind keeps its palette.
 */
#include "gfx/images/kvg_file_builder.h"

#include <cstring>

#include "gfx/images/kvg_texture.h"
#include "platform/codec/texture_codec.h"

namespace tessera {
namespace {

// Low byte first on any machine, as KvgTexture::Word reads it back. The four bytes must already
// exist, since nothing grows here.
void PutWord(std::vector<std::uint8_t>& file, const std::size_t at, const std::uint32_t value) {
    for (int i = 0; i < 4; ++i) file[at + i] = static_cast<std::uint8_t>((value >> (8 * i)) & 0xFF);
}

std::vector<std::uint8_t> Header(const KvgFileLayout& layout, const std::uint32_t compression) {
    std::vector<std::uint8_t> file(kKvgHeaderSize, 0);
    std::memcpy(file.data(), kKvgMagic, 4);
    PutWord(file, 4, compression);
    PutWord(file, 8, layout.alphaBits);
    PutWord(file, 12, layout.width);
    PutWord(file, 16, layout.height);
    PutWord(file, 20, layout.preferredFormat);
    // Must agree with the levels appended later: the reader works out the level count from this
    // word and the sides, as no count is stored.
    PutWord(file, 24, layout.hasLevels ? 1 : 0);
    return file;
}

void AppendLevel(std::vector<std::uint8_t>& file, const std::size_t level, const std::uint8_t* data,
                 const std::size_t size) {
    // Taken before the insert, so the size so far is the new level's offset; level 0 starts at
    // kKvgHeaderSize.
    PutWord(file, kKvgLevelOffsetsAt + 4 * level, static_cast<std::uint32_t>(file.size()));
    PutWord(file, kKvgLevelSizesAt + 4 * level, static_cast<std::uint32_t>(size));
    file.insert(file.end(), data, data + size);
}

}  // namespace

std::vector<std::uint8_t> BuildPaletteKvgFile(const KvgFileLayout& layout, const std::array<std::uint32_t, 256>& palette,
                                              const std::vector<KvgPaletteLevel>& levels) {
    std::vector<std::uint8_t> file = Header(layout, kKvgPaletteKind);
    for (std::size_t e = 0; e < palette.size(); ++e) PutWord(file, kKvgPaletteAt + 4 * e, palette[e]);
    for (std::size_t i = 0; i < levels.size() && i < kKvgMaxLevels; ++i) {
        std::vector<std::uint8_t> data = levels[i].indices;
        data.insert(data.end(), levels[i].alpha.begin(), levels[i].alpha.end());
        AppendLevel(file, i, data.data(), data.size());
    }
    return file;
}

std::vector<std::uint8_t> BuildCodecKvgFile(const KvgFileLayout& layout,
                                            const std::vector<std::vector<std::uint8_t>>& levels, const int quality) {
    std::vector<std::uint8_t> file = Header(layout, 0);
    std::vector<std::uint8_t> shared;
    for (std::size_t i = 0; i < levels.size() && i < kKvgMaxLevels; ++i) {
        const int w = static_cast<int>(std::max<std::uint32_t>(layout.width >> i, 1));
        const int h = static_cast<int>(std::max<std::uint32_t>(layout.height >> i, 1));
        std::vector<std::uint8_t> stream;
        // Level 1 of a 16 x 8 image must be 8 x 4 pixels, which is exactly 128 bytes.
        if (levels[i].size() != static_cast<std::size_t>(w) * static_cast<std::size_t>(h) * 4 ||
            !platform::codec::CodecEncode(levels[i].data(), w, h, quality, stream))
            return {};
        const std::size_t split = platform::codec::CodecSharedHeaderLength(stream.data(), stream.size());
        if (split == 0 || split > kKvgMaxCodecHeader) return {};
        const std::vector<std::uint8_t> head(stream.begin(), stream.begin() + static_cast<std::ptrdiff_t>(split));
        if (i == 0) {
            shared = head;
            PutWord(file, kKvgPaletteAt, static_cast<std::uint32_t>(split));
            std::memcpy(file.data() + kKvgPaletteAt + 4, shared.data(), split);
        } else if (head != shared) {
            // The reader puts the one stored header in front of whichever level it decodes, so a
            // level with a different header could not be read.
            return {};
        }
        AppendLevel(file, i, stream.data() + split, stream.size() - split);
    }
    return file;
}

}  // namespace tessera
