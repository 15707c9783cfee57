// Writes the demo data's "KVG1" textures: the cliff textures of the three tilesets and the placed
// objects' textures, drawn from a fixed noise so every run gives the same bytes. Two are stored at
// the codec level (the bog cliffs and the brazier), the rest as palette levels.
//
//   make_textures <data folder>          writes the files below the folder
//   make_textures --check <data folder>  builds them in memory and compares them with the folder's
#include <array>
#include <cstdint>
#include <cstdio>
#include <cstring>
#include <filesystem>
#include <fstream>
#include <iterator>
#include <string>
#include <vector>

#include "gfx/images/kvg_file_builder.h"

namespace {

using Bytes = std::vector<std::uint8_t>;

constexpr std::uint32_t kSide = 64;
constexpr int kCodecQuality = 85;

// A smooth value noise in 0..255 over a 64-periodic grid of 8-pixel cells.
std::uint32_t Hash(std::uint32_t x, std::uint32_t y, const std::uint32_t seed) {
    std::uint32_t h = x * 374761393u + y * 668265263u + seed * 2246822519u;
    h = (h ^ (h >> 13)) * 1274126177u;
    return (h ^ (h >> 16)) & 0xFF;
}

std::uint32_t Noise(const std::uint32_t x, const std::uint32_t y, const std::uint32_t seed) {
    std::uint32_t total = 0;
    for (std::uint32_t octave = 0, cell = 16, weight = 4; octave < 3; ++octave, cell /= 2, weight /= 2) {
        const std::uint32_t cells = kSide / cell;
        const std::uint32_t cx = x / cell;
        const std::uint32_t cy = y / cell;
        const std::uint32_t fx = x % cell;
        const std::uint32_t fy = y % cell;
        const std::uint32_t a = Hash(cx % cells, cy % cells, seed + octave);
        const std::uint32_t b = Hash((cx + 1) % cells, cy % cells, seed + octave);
        const std::uint32_t c = Hash(cx % cells, (cy + 1) % cells, seed + octave);
        const std::uint32_t d = Hash((cx + 1) % cells, (cy + 1) % cells, seed + octave);
        const std::uint32_t top = a * (cell - fx) + b * fx;
        const std::uint32_t bottom = c * (cell - fx) + d * fx;
        total += weight * ((top * (cell - fy) + bottom * fy) / (cell * cell));
    }
    return total / 7;
}

// The index image of every level: level 0 from the noise, each further level the average of the
// 2 x 2 blocks of the one above.
std::vector<Bytes> IndexLevels(const std::uint32_t seed) {
    std::vector<Bytes> levels(1, Bytes(kSide * kSide));
    for (std::uint32_t y = 0; y < kSide; ++y) {
        for (std::uint32_t x = 0; x < kSide; ++x) levels[0][y * kSide + x] = static_cast<std::uint8_t>(Noise(x, y, seed));
    }
    for (std::uint32_t side = kSide / 2; side >= 1; side /= 2) {
        const Bytes& above = levels.back();
        Bytes level(side * side);
        for (std::uint32_t y = 0; y < side; ++y) {
            for (std::uint32_t x = 0; x < side; ++x) {
                const std::uint32_t w = side * 2;
                const std::uint32_t sum = above[2 * y * w + 2 * x] + above[2 * y * w + 2 * x + 1] +
                                          above[(2 * y + 1) * w + 2 * x] + above[(2 * y + 1) * w + 2 * x + 1];
                level[y * side + x] = static_cast<std::uint8_t>(sum / 4);
            }
        }
        levels.push_back(level);
    }
    return levels;
}

// A gradient from a dark to a light colour (0xRRGGBB), opaque.
std::array<std::uint32_t, 256> Gradient(const std::uint32_t dark, const std::uint32_t light) {
    std::array<std::uint32_t, 256> palette{};
    for (std::uint32_t i = 0; i < 256; ++i) {
        std::uint32_t entry = 0xFF000000u;
        for (int c = 0; c < 3; ++c) {
            const std::uint32_t from = (dark >> (8 * c)) & 0xFF;
            const std::uint32_t to = (light >> (8 * c)) & 0xFF;
            entry |= ((from * (255 - i) + to * i) / 255) << (8 * c);
        }
        palette[i] = entry;
    }
    return palette;
}

struct Texture {
    const char* path;
    std::uint32_t seed;
    std::uint32_t dark;
    std::uint32_t light;
    // Palette kind with this preferred format, or the codec kind.
    bool codec;
    std::uint32_t preferredFormat;
};

const Texture kTextures[] = {
    {"base/textures/cliffs/ash.kvg", 11, 0x2E2A26, 0x9A948C, false, 2},
    {"base/textures/cliffs/bog.kvg", 23, 0x1E2412, 0x6E6A3C, true, 2},
    {"base/textures/cliffs/cinder.kvg", 37, 0x240C08, 0x8C4A2E, false, 5},
    // The trees' bark and crowns and the willow walls' replaceable texture (rocks wear the ash
    // cliffs' stone).
    {"base/textures/trees/bark.kvg", 41, 0x2A1A0E, 0x7A5634, false, 2},
    {"base/textures/trees/leaves.kvg", 43, 0x0E2A10, 0x4E8C3A, false, 2},
    {"base/textures/trees/willow_bark.kvg", 47, 0x1E2A14, 0x7E9A5A, false, 2},
    // The units' armour and the buildings' walls, beside the unit models (the team colour is
    // only on the parts the models give it).
    {"base/units/armour.kvg", 53, 0x2C3038, 0xA8ACB4, false, 2},
    {"base/units/walls.kvg", 59, 0x3A2C1E, 0xB09A78, false, 2},
    // Blighted ground, one for each tileset: the tileset's line in the object text names it.
    {"base/textures/tiles/ash/blight.kvg", 67, 0x1C1020, 0x6E4A66, false, 2},
    {"base/textures/tiles/bog/blight.kvg", 71, 0x181024, 0x64446E, false, 2},
    {"base/textures/tiles/cinder/blight.kvg", 73, 0x240E1C, 0x7A4060, false, 2},
    // The demo map's brazier, a placed doodad: its stone is stored at the codec level.
    {"base/textures/props/brazier.kvg", 61, 0x2A1C16, 0x9C7A5E, true, 2},
};

Bytes Build(const Texture& texture) {
    const std::vector<Bytes> indices = IndexLevels(texture.seed);
    const std::array<std::uint32_t, 256> palette = Gradient(texture.dark, texture.light);
    const tessera::KvgFileLayout layout{
        .width = kSide, .height = kSide, .preferredFormat = texture.preferredFormat, .hasLevels = true};
    if (!texture.codec) {
        std::vector<tessera::KvgPaletteLevel> levels;
        for (const Bytes& level : indices) levels.push_back({level, {}});
        return tessera::BuildPaletteKvgFile(layout, palette, levels);
    }
    std::vector<Bytes> pixels;
    for (const Bytes& level : indices) {
        Bytes bgra;
        for (const std::uint8_t i : level) {
            const std::uint32_t p = palette[i];
            bgra.insert(bgra.end(), {static_cast<std::uint8_t>(p), static_cast<std::uint8_t>(p >> 8),
                                     static_cast<std::uint8_t>(p >> 16), 0xFF});
        }
        pixels.push_back(bgra);
    }
    return tessera::BuildCodecKvgFile(layout, pixels, kCodecQuality);
}

}  // namespace

int main(int argc, char** argv) {
    const bool check = argc == 3 && std::strcmp(argv[1], "--check") == 0;
    if (argc != 2 && !check) {
        std::fprintf(stderr, "usage: make_textures [--check] <data folder>\n");
        return 2;
    }
    const std::filesystem::path folder = argv[check ? 2 : 1];
    int failures = 0;
    for (const Texture& texture : kTextures) {
        const Bytes bytes = Build(texture);
        const std::filesystem::path path = folder / texture.path;
        if (bytes.empty()) {
            std::fprintf(stderr, "make_textures: cannot build %s\n", texture.path);
            ++failures;
            continue;
        }
        if (check) {
            std::ifstream in(path, std::ios::binary);
            const Bytes kept((std::istreambuf_iterator<char>(in)), std::istreambuf_iterator<char>());
            if (kept != bytes) {
                std::fprintf(stderr, "make_textures: %s differs from what the tool writes\n", path.c_str());
                ++failures;
            }
            continue;
        }
        std::filesystem::create_directories(path.parent_path());
        std::ofstream(path, std::ios::binary | std::ios::trunc)
            .write(reinterpret_cast<const char*>(bytes.data()), static_cast<std::streamsize>(bytes.size()));
    }
    return failures == 0 ? 0 : 1;
}
