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

}  // namespace
}  // namespace tessera
