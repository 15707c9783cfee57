/*
 * Builds small KVG files in memory, opens them with KvgTexture and compares pixels, sizes and
 * refusals with values worked out by hand. The palette tests draw on the two colours set in
 * Palette, so an expected word shows both which index was read and which alpha was joined to it.
 * Decode returns raw bytes, and Word32 or Word16 picks a pixel out of them. Other tests hand
 * pixels to a reader that has no file, or patch header words of a well-formed file to reach one
 * refusal at a time.
 */
#include "gfx/images/kvg_texture.h"

#include <gtest/gtest.h>

#include <cstring>

#include "gfx/images/kvg_file_builder.h"

namespace tessera {
namespace {

using Bytes = std::vector<std::uint8_t>;

std::array<std::uint32_t, 256> Palette() {
    std::array<std::uint32_t, 256> palette{};
    palette[0] = 0x00FF8040u;  // red ff, green 80, blue 40; the top byte is ignored
    // The top byte is neither 00 nor FF, so if it leaked into a pixel it would show as alpha 7F,
    // which no expected value contains.
    palette[1] = 0x7F0810F8u;
    return palette;
}

// The index counts pixels, not bytes. The copy avoids reading a word through a byte pointer that
// may not be aligned for it.
std::uint32_t Word32(const Bytes& b, const std::size_t i) {
    std::uint32_t v = 0;
    std::memcpy(&v, b.data() + 4 * i, 4);
    return v;
}

std::uint16_t Word16(const Bytes& b, const std::size_t i) {
    return static_cast<std::uint16_t>(b[2 * i] | b[2 * i + 1] << 8);
}

// An empty result means the level did not decode, so callers check for it before they index
// pixels. The buffer is sized from the reader's own level size, which is why the file has to be
// open first.
Bytes Decode(const Bytes& file, const int format, const int level = 0) {
    KvgTexture reader;
    EXPECT_TRUE(reader.OpenMemory(file.data(), file.size()));
    Bytes out(std::size_t{reader.LevelWidth(level)} * reader.LevelHeight(level) * KvgFormatBytes(format));
    int pitch = 0;
    if (!reader.DecodeLevel(format, level, out.data(), &pitch)) return {};
    EXPECT_EQ(pitch, static_cast<int>(reader.LevelWidth(level)) * KvgFormatBytes(format));
    return out;
}

TEST(KvgTexture, AlphaBitsByFormatTable) {
    // 2 x 2 pixels with indices 0, 1, 1, 0; per alpha width its data gives pixel alphas
    // 255, 0, 255, 0 (1 bit: bits 0..3 = 1010 with the high bits ignored; 4 bits: nibbles f,0,f,0).
    struct Case {
        std::uint32_t alphaBits;
        Bytes alpha;
        int format;
        std::vector<std::uint32_t> expected;
    };
    // Each of the two colours appears once with alpha 255 and once with alpha 0, so a mix-up
    // between the index order and the alpha order changes at least one expected pixel.
    const Bytes index = {0, 1, 1, 0};
    // Entry 1 is red 08, green 10, blue F8. As 1-5-5-5 it becomes 1, 2, 1F, which packs to 0400 +
    // 0040 + 001F = 045F; as 5-6-5 it becomes 1, 4, 1F, or 089F. With no alpha data the 32-bit
    // pixels come out opaque, while the 1-5-5-5 and 4-4-4-4 pixels keep their alpha bits at 0.
    const std::vector<Case> cases = {
        {8, {255, 0, 255, 0}, 2, {0xFFFF8040u, 0x000810F8u, 0xFF0810F8u, 0x00FF8040u}},
        {4, {0x0F, 0x0F}, 2, {0xFFFF8040u, 0x000810F8u, 0xFF0810F8u, 0x00FF8040u}},
        {1, {0xF5}, 2, {0xFFFF8040u, 0x000810F8u, 0xFF0810F8u, 0x00FF8040u}},
        {0, {}, 2, {0xFFFF8040u, 0xFF0810F8u, 0xFF0810F8u, 0xFFFF8040u}},
        // 1-5-5-5: red ff -> 1f, green 80 -> 10, blue 40 -> 08; bit 15 the alpha's top bit.
        {8, {255, 0, 255, 0}, 3, {0xFE08, 0x045F, 0x845F, 0x7E08}},
        {1, {0x05}, 3, {0xFE08, 0x045F, 0x845F, 0x7E08}},
        {0, {}, 3, {0x7E08, 0x045F, 0x045F, 0x7E08}},
        // 4-4-4-4: red f, green 8, blue 4.
        {8, {255, 0, 255, 0}, 4, {0xFF84, 0x001F, 0xF01F, 0x0F84}},
        {4, {0x0F, 0x0F}, 4, {0xFF84, 0x001F, 0xF01F, 0x0F84}},
        {1, {0x05}, 4, {0xFF84, 0x001F, 0xF01F, 0x0F84}},
        {0, {}, 4, {0x0F84, 0x001F, 0x001F, 0x0F84}},
        // 5-6-5 has no alpha.
        {8, {255, 0, 255, 0}, 5, {0xFC08, 0x089F, 0x089F, 0xFC08}},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(testing::Message() << "alpha bits " << c.alphaBits << " format " << c.format);
        const Bytes file = BuildPaletteKvgFile({.width = 2, .height = 2, .alphaBits = c.alphaBits}, Palette(),
                                               {{index, c.alpha}});
        const Bytes out = Decode(file, c.format);
        ASSERT_FALSE(out.empty());
        for (std::size_t i = 0; i < 4; ++i) {
            EXPECT_EQ(c.format == 2 ? Word32(out, i) : Word16(out, i), c.expected[i]) << i;
        }
    }
}

// Three 4-bit values take 12 bits, rounded up to two bytes. The low nibble comes first, so 5A
// gives A then 5, and F3 gives 3 with its high nibble unused. A nibble is repeated to fill a byte:
// A becomes AA.
TEST(KvgTexture, ThreePixelsWithFourAlphaBitsUseTwoBytes) {
    const Bytes file = BuildPaletteKvgFile({.width = 3, .height = 1, .alphaBits = 4}, Palette(),
                                           {{{0, 0, 0}, {0x5A, 0xF3}}});
    const Bytes out = Decode(file, 2);
    ASSERT_EQ(out.size(), 12u);
    // Pixels are stored blue, green, red, alpha, so the alphas sit at bytes 3, 7 and 11.
    EXPECT_EQ(out[3], 0xAA);
    EXPECT_EQ(out[7], 0x55);
    EXPECT_EQ(out[11], 0x33);
    // Alpha data one byte short is refused at open.
    const Bytes cut = BuildPaletteKvgFile({.width = 3, .height = 1, .alphaBits = 4}, Palette(), {{{0, 0, 0}, {0x5A}}});
    KvgTexture reader;
    EXPECT_FALSE(reader.OpenMemory(cut.data(), cut.size()));
}

TEST(KvgTexture, LevelsAndTheirChain) {
    std::vector<KvgPaletteLevel> levels;
    // 256 halves eight times before it reaches 1, which makes nine levels; the height reaches 1 at
    // level 6 and is clamped there. Each level is filled with its number's parity as the index, so
    // a decoded colour tells an even level from an odd one.
    for (int i = 0; i < 9; ++i) {
        const std::size_t n = std::size_t{std::max(256u >> i, 1u)} * std::max(64u >> i, 1u);
        levels.push_back({Bytes(n, static_cast<std::uint8_t>(i % 2)), {}});
    }
    const Bytes file = BuildPaletteKvgFile({.width = 256, .height = 64, .hasLevels = true}, Palette(), levels);
    KvgTexture reader;
    ASSERT_TRUE(reader.OpenMemory(file.data(), file.size()));
    EXPECT_EQ(reader.LevelCount(), 9);
    EXPECT_EQ(reader.LevelWidth(8), 1u);
    EXPECT_EQ(reader.LevelHeight(8), 1u);
    EXPECT_TRUE(reader.HasLevel(8));
    EXPECT_FALSE(reader.HasLevel(9));
    // The chain's level 0 is the file's level 2, so it is 64 x 16 with index 0, its level 1 has
    // index 1, and 9 - 2 = 7 levels remain.
    const std::unique_ptr<MipChain> chain = reader.DecodeLevels(kKvgFormat32, 2);
    ASSERT_TRUE(chain);
    EXPECT_EQ(chain->width, 64u);
    EXPECT_EQ(chain->height, 16u);
    ASSERT_EQ(chain->LevelCount(), 7);
    EXPECT_EQ(chain->Level32(0)[0], 0xFFFF8040u);
    EXPECT_EQ(chain->Level32(1)[0], 0xFF0810F8u);
    // DecodeLevel accepts 4-4-4-4 for palette files, but a chain does not: TextureFormatBits gives
    // 0 for format 4, so its levels would have no room.
    EXPECT_FALSE(reader.DecodeLevels(kKvgFormat4444, 0));

    // 1 x 1 with the has-levels word set has one level; without levels only level 0 is there.
    const Bytes one = BuildPaletteKvgFile({.width = 1, .height = 1, .hasLevels = true}, Palette(), {{{1}, {}}});
    ASSERT_TRUE(reader.OpenMemory(one.data(), one.size()));
    EXPECT_EQ(reader.LevelCount(), 1);
    const Bytes flat = BuildPaletteKvgFile({.width = 4, .height = 4}, Palette(), {{Bytes(16, 0), {}}});
    ASSERT_TRUE(reader.OpenMemory(flat.data(), flat.size()));
    EXPECT_FALSE(reader.DecodeLevels(kKvgFormat32, 1));
    EXPECT_TRUE(reader.DecodeLevels(kKvgFormat32, 0));
}

TEST(KvgTexture, HeldLevelPixelsTakeTheirSizeFromLevelZeroAndCopyBetweenReaders) {
    KvgTexture reader;
    // No file is opened here. The has-levels word must be set before the pixels, since it lets the
    // reader count more than one level once level 0 brings a size: 8 x 4 then gives 8 x 4, 4 x 2,
    // 2 x 1 and 1 x 1.
    reader.SetHasLevels(1);
    const std::vector<std::uint32_t> big(8 * 4, 0xFF102030u);
    const std::vector<std::uint32_t> small(4 * 2, 0x80405060u);
    EXPECT_FALSE(reader.SetLevelPixels(small.data(), 4, 2, 4, 1)) << "no size before level 0";
    ASSERT_TRUE(reader.SetLevelPixels(big.data(), 8, 4, 4, 0));
    EXPECT_EQ(reader.Width(), 8u);
    EXPECT_EQ(reader.Height(), 4u);
    EXPECT_EQ(reader.AlphaBits(), 4u);
    EXPECT_EQ(reader.LevelCount(), 4);
    EXPECT_EQ(reader.GetLevelPixels(1), nullptr) << "a level never set holds nothing";
    EXPECT_FALSE(reader.SetLevelPixels(small.data(), 2, 2, 0, 1)) << "not level 1's size";
    EXPECT_FALSE(reader.SetLevelPixels(small.data(), 1, 1, 0, 4)) << "past the level count";
    ASSERT_TRUE(reader.SetLevelPixels(small.data(), 4, 2, 0, 1));
    ASSERT_NE(reader.GetLevelPixels(1), nullptr);
    // Index 7 is the last of the 4 x 2 pixels, so this shows that the whole level was taken.
    EXPECT_EQ(reader.GetLevelPixels(1)[7], 0x80405060u);
    EXPECT_EQ(reader.AlphaBits(), 4u) << "only level 0 sets the alpha bits";

    KvgTexture other;
    other.SetHasLevels(1);
    EXPECT_FALSE(other.CopyLevelFrom(reader, 2)) << "nothing held there";
    EXPECT_FALSE(other.CopyLevelFrom(reader, 1)) << "level 1 has no size without a level 0";
    // Level 0 has to be copied first because it brings the size and the alpha bits; the same call
    // for level 1 was refused just before.
    ASSERT_TRUE(other.CopyLevelFrom(reader, 0));
    ASSERT_TRUE(other.CopyLevelFrom(reader, 1));
    EXPECT_EQ(other.Width(), 8u);
    EXPECT_EQ(other.AlphaBits(), 4u);
    EXPECT_EQ(other.GetLevelPixels(0)[31], 0xFF102030u);
    EXPECT_EQ(other.GetLevelPixels(1)[0], 0x80405060u);

    // A level 0 of another size starts afresh; a size the reader cannot hold changes nothing.
    const std::vector<std::uint32_t> square(2 * 2, 1u);
    ASSERT_TRUE(reader.SetLevelPixels(square.data(), 2, 2, 0, 0));
    EXPECT_EQ(reader.GetLevelPixels(1), nullptr);
    // Each side is within kKvgMaxSide, but level 0 alone would take 4 GiB at four bytes a pixel.
    // The source has only four pixels, so the refusal must come before any of them is read.
    EXPECT_FALSE(reader.SetLevelPixels(square.data(), 32768, 32768, 0, 0));
    EXPECT_EQ(reader.Width(), 2u);
    reader.Close();
    EXPECT_EQ(reader.GetLevelPixels(0), nullptr);
}

TEST(KvgTexture, LevelsTheHasLevelsWordAddsAfterOpenAreReadOnlyWithinTheFile) {
    // Opened without levels, its level offsets were never checked: switching levels on must not
    // make the reader read past the file.
    Bytes file = BuildPaletteKvgFile({.width = 4, .height = 4}, Palette(), {{Bytes(16, 1), {}}});
    const std::uint32_t farAway = 0x7FFFFFF0u;
    // The offset and size tables hold one 4-byte word per level, so adding 4 reaches the entry of
    // level 1.
    std::memcpy(file.data() + kKvgLevelOffsetsAt + 4, &farAway, 4);
    const std::uint32_t length = 64;
    std::memcpy(file.data() + kKvgLevelSizesAt + 4, &length, 4);
    KvgTexture reader;
    ASSERT_TRUE(reader.OpenMemory(file.data(), file.size()));
    reader.SetHasLevels(1);
    // HasLevel answers from the header even though the bytes lie outside the file; it is
    // DecodeLevel that has to refuse them. Level 0 must still decode afterwards.
    ASSERT_TRUE(reader.HasLevel(1));
    Bytes out(4 * 4 * 4);
    EXPECT_FALSE(reader.DecodeLevel(kKvgFormat32, 1, out.data(), nullptr));
    EXPECT_TRUE(reader.DecodeLevel(kKvgFormat32, 0, out.data(), nullptr));
}

TEST(KvgTexture, BadHeadersAreRefusedAtOpen) {
    const Bytes good = BuildPaletteKvgFile({.width = 2, .height = 2}, Palette(), {{Bytes(4, 0), {}}});
    // Every call starts from a fresh copy of the good file, so a case differs from it in one word
    // only.
    const auto withWord = [&](const std::size_t at, const std::uint32_t value) {
        Bytes file = good;
        std::memcpy(file.data() + at, &value, 4);
        return file;
    };
    // The magic read as a little-endian word is 3147564B, and the XOR changes only its first byte.
    // The level size of 5 is one more than the four index bytes stored, and 1179 bytes is one
    // short of a full header.
    const std::vector<std::pair<const char*, Bytes>> cases = {
        {"magic", withWord(0, 0x3147564B ^ 0xFF)},
        {"width 0", withWord(12, 0)},
        {"height above 32768", withWord(16, 32769)},
        {"level beyond the file", withWord(kKvgLevelOffsetsAt, 0xFFFFFFF0u)},
        {"level size beyond the file", withWord(kKvgLevelSizesAt, 5)},
        {"cut header", Bytes(good.begin(), good.begin() + 1179)},
        // 32768 x 32768 in a tiny file: its level would need 1 GiB of indices.
        {"sides the data cannot hold", withWord(16, 32768)},
    };
    KvgTexture reader;
    // A good file is open before the first bad one, so IsOpen turning false shows that a failed
    // open also drops the earlier file.
    ASSERT_TRUE(reader.OpenMemory(good.data(), good.size()));
    for (const auto& [what, file] : cases) {
        EXPECT_FALSE(reader.OpenMemory(file.data(), file.size())) << what;
        EXPECT_FALSE(reader.IsOpen()) << what;
    }
    // The codec kind's shared header may not pass 1020 bytes.
    Bytes codec = withWord(4, 0);
    // The codec's header length is a little-endian word where the palette would start: FD 03 00 00
    // is 1021, one past the limit.
    std::memcpy(codec.data() + kKvgPaletteAt, "\xfd\x03\x00\x00", 4);
    EXPECT_FALSE(reader.OpenMemory(codec.data(), codec.size()));
    EXPECT_FALSE(reader.Open("no/such/file.kvg", 1));
}

TEST(KvgTexture, ACodecLevelDecodesAndOtherFormatsAreRefused) {
    // A 16 x 8 gradient and its 8 x 4 level.
    std::vector<Bytes> levels;
    for (std::uint32_t w = 16, h = 8; levels.size() < 2; w /= 2, h /= 2) {
        Bytes pixels;
        for (std::uint32_t y = 0; y < h; ++y) {
            for (std::uint32_t x = 0; x < w; ++x) {
                pixels.insert(pixels.end(), {static_cast<std::uint8_t>(x * 16), static_cast<std::uint8_t>(y * 32), 200, 255});
            }
        }
        levels.push_back(pixels);
    }
    const Bytes file = BuildCodecKvgFile({.width = 16, .height = 8, .hasLevels = true}, levels, 95);
    ASSERT_FALSE(file.empty());
    KvgTexture reader;
    ASSERT_TRUE(reader.OpenMemory(file.data(), file.size()));
    EXPECT_NE(reader.Compression(), kKvgPaletteKind);
    for (int level = 0; level < 2; ++level) {
        Bytes out(levels[level].size());
        ASSERT_TRUE(reader.DecodeLevel(kKvgFormat32, level, out.data(), nullptr)) << level;
        int worst = 0;
        // The codec does not return the exact input, so the largest difference in any byte is
        // bounded instead. The bytes promote to int before the subtraction, so a negative
        // difference is handled by abs.
        for (std::size_t i = 0; i < out.size(); ++i) worst = std::max(worst, std::abs(out[i] - levels[level][i]));
        EXPECT_LE(worst, 12) << level;
    }
    // The fill value shows that a refused format leaves the caller's buffer as it was.
    Bytes untouched(16 * 8 * 2, 0xAB);
    EXPECT_FALSE(reader.DecodeLevel(kKvgFormat1555, 0, untouched.data(), nullptr));
    EXPECT_EQ(untouched, Bytes(16 * 8 * 2, 0xAB));
    // A stream whose size is not the level's is refused rather than decoded past the buffer.
    Bytes wrong = file;
    const std::uint32_t bigger = 32;
    std::memcpy(wrong.data() + 12, &bigger, 4);
    // Open succeeds with the width patched from 16 to 32, so the mismatch with the stream is found
    // only when the level is decoded.
    ASSERT_TRUE(reader.OpenMemory(wrong.data(), wrong.size()));
    Bytes big(32 * 8 * 4);
    EXPECT_FALSE(reader.DecodeLevel(kKvgFormat32, 0, big.data(), nullptr));
}

TEST(KvgTexture, DeviceFitHalvesBothSidesTogether) {
    std::uint32_t w = 4096;
    std::uint32_t h = 1;
    // 4096 halves to 2048 and then 1024, which is two steps, while the height stays clamped at 1.
    // A limit of 0 leaves the size alone and counts no steps.
    EXPECT_EQ(FitToDeviceTextureSize(w, h, 1024), 2);
    EXPECT_EQ(w, 1024u);
    EXPECT_EQ(h, 1u);
    w = 64;
    h = 64;
    EXPECT_EQ(FitToDeviceTextureSize(w, h, 0), 0);
    EXPECT_EQ(w, 64u);
}

}  // namespace
}  // namespace tessera
