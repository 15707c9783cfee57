// "KVG1" textures: arbitrary bytes opened as a file, then every level decoded to every format and
// as a chain, through the palette kind and the codec. A header that does not fit its file must be
// refused; no decode may read past the file or write past its level.
//
// TESSERA_FUZZ_WRITE_SEEDS=<folder> writes seeds of both kinds with the file builder and exits.
#include <cstddef>
#include <cstdint>
#include <cstdlib>
#include <fstream>
#include <string>
#include <vector>

#include "gfx/images/kvg_file_builder.h"
#include "gfx/images/kvg_texture.h"

namespace {

void Write(const char* folder, const char* name, const std::vector<std::uint8_t>& bytes) {
    std::ofstream(std::string(folder) + "/" + name, std::ios::binary | std::ios::trunc)
        .write(reinterpret_cast<const char*>(bytes.data()), static_cast<std::streamsize>(bytes.size()));
}

void WriteSeedsIfAsked() {
    const char* const folder = std::getenv("TESSERA_FUZZ_WRITE_SEEDS");
    if (folder == nullptr) return;
    std::array<std::uint32_t, 256> palette{};
    for (std::uint32_t i = 0; i < 256; ++i) palette[i] = 0xFF000000u | i * 0x010101u;
    std::vector<tessera::KvgPaletteLevel> levels;
    for (std::uint32_t side = 8; side >= 1; side /= 2) {
        const std::size_t n = std::size_t{side} * side;
        std::vector<std::uint8_t> index(n);
        for (std::size_t i = 0; i < n; ++i) index[i] = static_cast<std::uint8_t>(i * 7);
        levels.push_back({index, std::vector<std::uint8_t>((n + 1) / 2, 0x9C)});
    }
    Write(folder, "palette_8x8_alpha4.kvg",
          tessera::BuildPaletteKvgFile({.width = 8, .height = 8, .alphaBits = 4, .hasLevels = true}, palette, levels));
    std::vector<std::vector<std::uint8_t>> pixels;
    for (int side = 16; side >= 8; side /= 2) {
        std::vector<std::uint8_t> level;
        for (int i = 0; i < side * side; ++i)
            level.insert(level.end(), {static_cast<std::uint8_t>(i), static_cast<std::uint8_t>(i * 3), 90, 255});
        pixels.push_back(level);
    }
    Write(folder, "codec_16x16.kvg", tessera::BuildCodecKvgFile({.width = 16, .height = 16}, {pixels[0]}, 80));
    std::exit(0);
}

}  // namespace

extern "C" int LLVMFuzzerInitialize(int*, char***) {
    WriteSeedsIfAsked();
    return 0;
}

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
    tessera::KvgTexture reader;
    if (!reader.OpenMemory(data, size)) return 0;
    // Large sides are valid; decode only what a fuzzing run can afford.
    for (int level = 0; level < reader.LevelCount(); ++level) {
        const std::uint64_t pixels = std::uint64_t{reader.LevelWidth(level)} * reader.LevelHeight(level);
        if (pixels > (1u << 20)) continue;
        for (int format = 1; format <= 6; ++format) {
            std::vector<std::uint8_t> out(pixels * 4 + 1);
            reader.DecodeLevel(format, level, out.data(), nullptr);
        }
    }
    if (std::uint64_t{reader.Width()} * reader.Height() <= (1u << 20)) reader.DecodeLevels(tessera::kKvgFormat32, 0);
    return 0;
}
