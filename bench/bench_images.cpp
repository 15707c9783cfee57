// Images: "KVG1" palette levels decoded to each target format, a codec level, a run-length TGA
// read and the box-filter chain, the last three against a library people would use instead.
#include <benchmark/benchmark.h>

#include <stb_image.h>
#include <stb_image_resize.h>

#include <array>
#include <cstdint>
#include <vector>

#include "base/tga_reader.h"
#include "base/tga_writer.h"
#include "gfx/images/kvg_file_builder.h"
#include "gfx/images/kvg_texture.h"
#include "gfx/images/mip_chain.h"
#include "peer_comparison.h"

namespace {

using Bytes = std::vector<std::uint8_t>;

// A 512 x 512 picture with runs of a few pixels, as painted textures have.
Bytes Picture(const std::uint32_t side) {
    Bytes pixels;
    pixels.reserve(std::size_t{side} * side * 4);
    for (std::uint32_t y = 0; y < side; ++y) {
        for (std::uint32_t x = 0; x < side; ++x) {
            // Each value covers a block 4 pixels wide and 3 rows high, so neighbours repeat and a
            // run-length coder has runs to pack. At x = 4, y = 3 it is 7 + 13 = 20, giving the
            // bytes 20, 65, 235 and 148; the fourth byte is at least 128 everywhere.
            const std::uint32_t v = ((x / 4) * 7 + (y / 3) * 13) & 0xFF;
            pixels.insert(pixels.end(), {static_cast<std::uint8_t>(v), static_cast<std::uint8_t>(v ^ 0x55),
                                         static_cast<std::uint8_t>(255 - v), static_cast<std::uint8_t>(v | 0x80)});
        }
    }
    return pixels;
}

// The peer's whole-file decode to 4-byte pixels.
void PeerDecode(const Bytes& file) {
    int w = 0, h = 0, n = 0;
    // The final 4 asks for four channels whatever the file holds; n only reports the file's own
    // count. The buffer belongs to the caller, so it is freed within the timed work.
    stbi_uc* const pixels = stbi_load_from_memory(file.data(), static_cast<int>(file.size()), &w, &h, &n, 4);
    benchmark::DoNotOptimize(pixels);
    stbi_image_free(pixels);
}

Bytes PaletteFile() {
    std::array<std::uint32_t, 256> palette{};
    // The product can outgrow 24 bits: entry 255 gives 0x010201FB. The carry lands in the top
    // byte, which the OR has already set to 0xFF, so the entry is 0xFF0201FB and the top byte is
    // the same in all entries.
    for (std::uint32_t i = 0; i < 256; ++i) palette[i] = 0xFF000000u | (i * 0x010305u);
    Bytes index(512 * 512);
    Bytes alpha(512 * 512);
    for (std::size_t i = 0; i < index.size(); ++i) {
        // Indices climb by 3 or 4 per pixel (0, 3, 7, 11) and wrap at 256, so neighbouring pixels
        // use different palette entries, while alpha holds one value for 16 pixels.
        index[i] = static_cast<std::uint8_t>(i * 31 >> 3);
        alpha[i] = static_cast<std::uint8_t>(i >> 4);
    }
    return tessera::BuildPaletteKvgFile({.width = 512, .height = 512, .alphaBits = 8}, palette, {{index, alpha}});
}

void BM_KvgPaletteDecode(benchmark::State& state) {
    const int format = static_cast<int>(state.range(0));
    const Bytes file = PaletteFile();
    tessera::KvgTexture reader;
    reader.OpenMemory(file.data(), file.size());
    Bytes out(512 * 512 * 4);
    for (auto _ : state) {
        reader.DecodeLevel(format, 0, out.data(), nullptr);
        benchmark::DoNotOptimize(out.data());
    }
    // Counts one byte per pixel, not the bytes written, so the rate reads as pixels per second and
    // compares across formats.
    state.SetBytesProcessed(static_cast<std::int64_t>(state.iterations()) * 512 * 512);
}
BENCHMARK(BM_KvgPaletteDecode)->Arg(2)->Arg(3)->Arg(4)->Arg(5);

void BM_KvgCodecDecode(benchmark::State& state) {
    const Bytes picture = Picture(512);
    const Bytes file = tessera::BuildCodecKvgFile({.width = 512, .height = 512}, {picture}, 85);
    tessera::KvgTexture reader;
    reader.OpenMemory(file.data(), file.size());
    // The peer decodes the same stream: the shared header and the level joined again.
    const std::uint32_t headerLength = file[tessera::kKvgPaletteAt] | file[tessera::kKvgPaletteAt + 1] << 8;
    // The length is stored low byte first: bytes 0x6F, 0x02 mean 623. The header itself starts 4
    // bytes after kKvgPaletteAt.
    Bytes stream(file.begin() + tessera::kKvgPaletteAt + 4,
                 file.begin() + static_cast<std::ptrdiff_t>(tessera::kKvgPaletteAt + 4 + headerLength));
    // Running to the end of the file relies on the builder having been given a single picture.
    stream.insert(stream.end(), file.begin() + tessera::kKvgHeaderSize, file.end());
    Bytes out(512 * 512 * 4);
    tessera::bench::CompareWithPeer(
        state, [&] { benchmark::DoNotOptimize(reader.DecodeLevel(tessera::kKvgFormat32, 0, out.data(), nullptr)); },
        [&] { PeerDecode(stream); });
}
// Manual time makes the library use the time reported for each iteration; wall time would include
// the peer's run.
BENCHMARK(BM_KvgCodecDecode)->UseManualTime();

void BM_TgaRunLengthRead(benchmark::State& state) {
    const Bytes picture = Picture(512);
    tessera::TgaImage image;
    tessera::TgaSetImage(image, picture.data(), 512, 512, 32, 8, false, true);
    // Must come before TgaFileBytes, or the file would hold the pixels unpacked.
    tessera::TgaCompress(image);
    const Bytes file = tessera::TgaFileBytes(image);
    tessera::bench::CompareWithPeer(
        state,
        [&] {
            tessera::TgaImage read;
            tessera::TgaReadHeader(read, file.data(), file.size());
            tessera::TgaReadPixels(read, 0);
            benchmark::DoNotOptimize(read.pixels.data());
        },
        [&] { PeerDecode(file); });
}
BENCHMARK(BM_TgaRunLengthRead)->UseManualTime();

void BM_BoxFilterChain(benchmark::State& state) {
    const Bytes picture = Picture(256);
    const std::unique_ptr<tessera::MipChain> chain = tessera::AllocMipChainBlock(tessera::kImageFormat32, 256, 256);
    // Level 0 is the source for both sides and neither writes it, so each iteration reduces the
    // same picture.
    std::copy(picture.begin(), picture.end(), chain->levels[0]);
    tessera::bench::CompareWithPeer(
        state,
        [&] {
            // Every level is reduced straight from level 0, not from the level above it; the peer
            // does the same, so the work matches.
            for (int level = 1; level < chain->LevelCount(); ++level) {
                tessera::BoxFilterReduce(chain->Level32(level), chain->LevelWidth(level), chain->LevelHeight(level),
                                         chain->Level32(0), 256, 256);
            }
            benchmark::DoNotOptimize(chain->levels.back());
        },
        [&] {
            for (int level = 1; level < chain->LevelCount(); ++level) {
                // One side serves as width and height because the picture is square.
                const int side = static_cast<int>(chain->LevelWidth(level));
                // Strides of 0 mean tightly packed rows. Channel 3 is named as alpha with no
                // flags, so the peer weights colours by alpha. It writes into the same levels as
                // our filter.
                stbir_resize_uint8_generic(chain->levels[0], 256, 256, 0, chain->levels[level], side, side, 0, 4, 3,
                                           0, STBIR_EDGE_CLAMP, STBIR_FILTER_BOX,
                                           STBIR_COLORSPACE_LINEAR, nullptr);
            }
            benchmark::DoNotOptimize(chain->levels.back());
        });
}
BENCHMARK(BM_BoxFilterChain)->UseManualTime();

}  // namespace
