/*
 * Writes small TGA files to a temporary folder, loads them through the by-name functions and
 * compares pixels, sizes and average colours with values worked out by hand. Two tests first make
 * a texture with LoadTextureByName and then read its pixels back through it. The image cache
 * switch and the texture caches outlive a single test, so the fixture's teardown switches the one
 * off and stops the other.
 */
#include "gfx/textures_by_name.h"

#include <gtest/gtest.h>

#include "gfx/images/mip_chain.h"
#include "gfx/textures.h"
#include "gfx/tga_fixture.h"
#include "platform/support/test_temp_dir.h"

namespace tessera {
namespace {

class TexturesByNameTest : public ::testing::Test {
  protected:
    void TearDown() override {
        SetImageCacheEnabled(false);
        StopImages();
    }
    platform::support::TestTempDir dir_;
};

TEST_F(TexturesByNameTest, TheExtensionIsCutOnlyAfterTheLastSeparator) {
    const struct {
        const char* name;
        const char* base;
    } cases[] = {
        {"textures\\tiles\\grass.tga", "textures\\tiles\\grass"},
        {"textures\\tiles\\grass", "textures\\tiles\\grass"},
        {"art.v2\\swatch", "art.v2\\swatch"},
        {"art.v2/swatch", "art.v2/swatch"},
        {"a.b.c", "a.b"},
        {".hidden", ""},
    };
    for (const auto& c : cases) EXPECT_EQ(CutImageExtension(c.name), c.base) << c.name;
    // The name has no dot, so the length limit alone shortens it from 300 to 259 characters.
    EXPECT_EQ(CutImageExtension(std::string(300, 'x').c_str()).size(), 259u);
}

TEST_F(TexturesByNameTest, ImageFilesComeOutTopRowFirstAndColourMapsAreRefused) {
    // Bottom-up 24-bit: the file's last row comes first, with alpha 255.
    dir_.Write("up.tga", testing::MakeTga(1, 2, {0x00010203u, 0x00040506u}, false, 24));
    std::int32_t w = 0;
    std::int32_t h = 0;
    std::vector<std::uint32_t> pixels;
    ASSERT_TRUE(LoadImageByBaseName((dir_ / "up").c_str(), &w, &h, pixels));
    EXPECT_EQ(w, 1);
    EXPECT_EQ(h, 2);
    EXPECT_EQ(pixels, (std::vector<std::uint32_t>{0xFF010203u, 0xFF040506u}));
    // A colour-mapped file (8-bit indices, one 24-bit entry).
    std::string mapped(18, '\0');
    // Header bytes of the TGA format: a colour map is present, the image type is 1
    // (colour-mapped), the map has one 24-bit entry, and the image is 1 x 1 with 8-bit indices.
    mapped[1] = 1;
    mapped[2] = 1;
    mapped[5] = 1;
    mapped[7] = 24;
    mapped[12] = 1;
    mapped[14] = 1;
    mapped[16] = 8;
    // The length is passed because the last byte, the pixel's index 0, would otherwise be taken as
    // the end of the string.
    mapped += std::string("\x01\x02\x03\x00", 4);
    dir_.Write("mapped.tga", mapped);
    EXPECT_FALSE(LoadImageFile32((dir_ / "mapped.tga").c_str(), &w, &h, pixels));
    EXPECT_FALSE(LoadImageFile32((dir_ / "up.png").c_str(), &w, &h, pixels));
}

TEST_F(TexturesByNameTest, FitReadsTheLevelThatGivesTheWantedSizeExactly) {
    const std::string path = dir_.Write("big.tga", testing::MakeTga(256, 256, std::vector<std::uint32_t>(65536, 0xFF336699u)));
    const TextureRef texture = LoadTextureByName(path.c_str(), nullptr, 1, 0, 0);
    ASSERT_TRUE(texture);
    std::vector<std::uint32_t> out;
    std::int32_t w = 0;
    std::int32_t h = 0;
    // Twice 64 is 128, so level 1 (128 x 128) is read and rescaled to 64 x 64.
    ASSERT_TRUE(ReadTexturePixels(texture.Get(), 64, 64, out, &w, &h, true, nullptr, false));
    EXPECT_EQ(w, 64);
    EXPECT_EQ(h, 64);
    EXPECT_EQ(out.size(), 64u * 64u);
    EXPECT_EQ(out[0], 0xFF336699u);
    // A rectangle of the first of 4 x 4 tiles, read at 10 x 10.
    const ImageRect tile{.top = 0, .left = 0, .bottom = 0.25f, .right = 0.25f};
    // The tile must span at least 20 pixels: level 1 gives 128 / 4 = 32 and level 2 just 16, so a
    // 32 x 32 crop is rescaled to 10 x 10.
    ASSERT_TRUE(ReadTexturePixels(texture.Get(), 10, 10, out, &w, &h, true, &tile, true));
    EXPECT_EQ(out.size(), 100u);
    // Without fit: level 0 cropped.
    ASSERT_TRUE(ReadTexturePixels(texture.Get(), 10, 10, out, &w, &h, false, &tile, true));
    // 256 * 0.25 = 64; the wanted 10 x 10 has no effect here.
    EXPECT_EQ(w, 64);
    EXPECT_EQ(h, 64);
    std::int32_t sw = 0;
    std::int32_t sh = 0;
    GetTextureSize(texture.Get(), &sw, &sh);
    EXPECT_EQ(sw, 256);
    EXPECT_EQ(sh, 256);
}

TEST_F(TexturesByNameTest, TheImageCacheDecodesOncePerName) {
    const std::string path = dir_.Write("c.tga", testing::MakeTga(2, 1, {0xFF000010u, 0xFF000030u}));
    const TextureRef texture = LoadTextureByName(path.c_str(), nullptr, 1, 0, 0);
    SetImageCacheEnabled(true);
    // Blue averages to (0x10 + 0x30) / 2 = 0x20, and the call leaves the decoded chain in the
    // cache.
    EXPECT_EQ(AverageTextureColor(texture.Get(), nullptr, false), 0xFF000020u);
    ASSERT_EQ(GetImageCacheSize(), 1u);
    const MipChain* const chain = GetCachedImage(texture.Get(), nullptr, nullptr, nullptr);
    // The file changes; the cache still answers the first decode until cleared or bypassed.
    dir_.Write("c.tga", testing::MakeTga(2, 1, {0xFF000050u, 0xFF000050u}));
    EXPECT_EQ(GetCachedImage(texture.Get(), nullptr, nullptr, nullptr), chain);
    EXPECT_EQ(AverageTextureColor(texture.Get(), nullptr, false), 0xFF000020u);
    EXPECT_EQ(AverageTextureColor(texture.Get(), nullptr, true), 0xFF000050u);
    ClearImageCache();
    EXPECT_EQ(AverageTextureColor(texture.Get(), nullptr, false), 0xFF000050u);
    // Nothing to average: opaque white.
    EXPECT_EQ(AverageTextureColor(nullptr, nullptr, false), 0xFFFFFFFFu);
}

}  // namespace
}  // namespace tessera
