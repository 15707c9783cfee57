#include "gfx/images/mip_chain.h"

#include <gtest/gtest.h>

#include <vector>

namespace tessera {
namespace {

TEST(MipChain, LevelSizesFollowTheFormatTable) {
    // Format 0 at 16 x 16: the 4 x 4 block minimum holds from level 2 on.
    const std::uint64_t format0[] = {128, 32, 8, 8, 8};
    for (int i = 0; i < 5; ++i) EXPECT_EQ(MipLevelBytes(i, 16, 16, 0), format0[i]) << i;
    EXPECT_EQ(MipLevelBytes(0, 4, 2, 2), 32u);
    EXPECT_EQ(MipLevelBytes(3, 4, 2, 3), 2u);  // clamped at 1 x 1
    EXPECT_EQ(MipLevelBytes(0, 16, 16, 4), 0u);
    EXPECT_EQ(MipChainBytes(5, 16, 16, 0), 184u);
    EXPECT_EQ(MipLevelCountFor(256, 64), 9);
    EXPECT_EQ(MipLevelCountFor(1, 1), 1);
    EXPECT_EQ(MipLevelCountFor(32768, 1), 16);
    const int bits[] = {4, 8, 32, 16, 0, 16, 8, 0};
    for (int f = 0; f < 8; ++f) EXPECT_EQ(TextureFormatBits(f), bits[f]) << f;
}

TEST(MipChain, OneBlockHoldsEveryLevelInOrder) {
    const std::unique_ptr<MipChain> chain = AllocMipChainBlock(kImageFormat32, 256, 64);
    ASSERT_TRUE(chain);
    ASSERT_EQ(chain->LevelCount(), 9);
    std::uint64_t at = 0;
    for (int i = 0; i < 9; ++i) {
        EXPECT_EQ(chain->levels[i], chain->block.get() + at) << i;
        at += MipLevelBytes(i, 256, 64, kImageFormat32);
    }
    EXPECT_EQ(chain->LevelWidth(8), 1u);
    EXPECT_EQ(chain->LevelHeight(6), 1u);
    EXPECT_FALSE(AllocMipChainBlock(kImageFormat32, 0, 4));
    // The largest sides a file may give are refused, not allocated.
    EXPECT_FALSE(AllocMipChainBlock(kImageFormat32, 32768, 32768));
}

TEST(MipChain, TheBoxFilterWeighsColourByAlpha) {
    std::uint32_t out = 0;
    // One opaque pixel among three transparent ones keeps its colour at a quarter of the alpha.
    const std::uint32_t oneOpaque[4] = {0xFF204060u, 0x00FFFFFFu, 0x00FFFFFFu, 0x00FFFFFFu};
    BoxFilterReduce(&out, 1, 1, oneOpaque, 2, 2);
    EXPECT_EQ(out, 0x3F204060u);
    // All transparent: the plain average, alpha 0.
    const std::uint32_t clear[4] = {0x00000000u, 0x00000010u, 0x00000020u, 0x00000031u};
    BoxFilterReduce(&out, 1, 1, clear, 2, 2);
    EXPECT_EQ(out, 0x00000018u);
    // 5 x 5 to 2 x 2 uses 2 x 2 boxes: the last row and column are never read.
    std::vector<std::uint32_t> source(25, 0xFF101010u);
    for (int i = 0; i < 5; ++i) source[static_cast<std::size_t>(4 + 5 * i)] = source[static_cast<std::size_t>(20 + i)] = 0xFFFFFFFFu;
    std::uint32_t four[4] = {};
    BoxFilterReduce(four, 2, 2, source.data(), 5, 5);
    for (const std::uint32_t p : four) EXPECT_EQ(p, 0xFF101010u);
    // A 256 x 256 box of opaque white: sums beyond 32 bits stay exact.
    const std::vector<std::uint32_t> white(65536, 0xFFFFFFFFu);
    BoxFilterReduce(&out, 1, 1, white.data(), 256, 256);
    EXPECT_EQ(out, 0xFFFFFFFFu);
}

// Levels made from the sums of the level before must be the levels the box filter makes from the
// source, for sides that halve evenly, odd ones whose boxes stop nesting, thin strips, a level
// read from its own file part way down, and a chain too large to be summed.
TEST(MipChain, FilledLevelsAreTheBoxFilterOfTheSource) {
    struct Case {
        std::uint32_t width;
        std::uint32_t height;
        int source;
    };
    const Case cases[] = {{256, 64, 0}, {100, 37, 0}, {7, 9, 0},      {1, 300, 0},
                          {96, 80, 2},  {3, 3, 0},    {2050, 1024, 0}};
    for (const Case& test : cases) {
        SCOPED_TRACE(testing::Message()
                     << test.width << " x " << test.height << " from level " << test.source);
        const std::unique_ptr<MipChain> chain = AllocMipChainBlock(kImageFormat32, test.width, test.height);
        ASSERT_TRUE(chain);
        // Colours and alphas that vary, with clear patches (colour kept by plain averages).
        std::uint32_t seed = 12345;
        for (int level = 0; level <= test.source; ++level) {
            std::uint32_t* const pixels = chain->Level32(level);
            for (std::size_t i = 0; i < std::size_t{chain->LevelWidth(level)} * chain->LevelHeight(level);
                 ++i) {
                seed = seed * 1664525u + 1013904223u;
                const std::uint32_t alpha = (seed >> 28) < 4 ? 0 : seed >> 24;
                pixels[i] = (alpha << 24) | ((seed >> 4) & 0xFFFFFFu);
            }
        }
        FilterMipLevelsFrom(*chain, test.source);
        const std::uint32_t sw = chain->LevelWidth(test.source);
        const std::uint32_t sh = chain->LevelHeight(test.source);
        for (int level = test.source + 1; level < chain->LevelCount(); ++level) {
            const std::uint32_t dw = chain->LevelWidth(level);
            const std::uint32_t dh = chain->LevelHeight(level);
            std::vector<std::uint32_t> expected(std::size_t{dw} * dh);
            BoxFilterReduce(expected.data(), dw, dh, chain->Level32(test.source), sw, sh);
            ASSERT_EQ(
                std::vector<std::uint32_t>(chain->Level32(level), chain->Level32(level) + expected.size()),
                expected)
                << "level " << level;
        }
    }
}

}  // namespace
}  // namespace tessera
