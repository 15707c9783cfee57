#include "gfx/textures.h"

#include <gtest/gtest.h>

#include "gfx/tga_fixture.h"
#include "platform/support/test_temp_dir.h"

namespace tessera {
namespace {

class TexturesTest : public ::testing::Test {
  protected:
    void TearDown() override { StopImages(); }
    platform::support::TestTempDir dir_;
};

TEST_F(TexturesTest, SolidColourTexturesAreCachedByColourUntilTheImagesStop) {
    const TextureRef red = GetSolidColorTexture(0xFFFF0000u);
    ASSERT_TRUE(red);
    const auto* const texture = static_cast<const Texture*>(red.Get());
    EXPECT_EQ(texture->width(), kSolidTextureSize);
    EXPECT_EQ(texture->height(), kSolidTextureSize);
    EXPECT_EQ(texture->pixels(), std::vector<std::uint32_t>(64, 0xFFFF0000u));
    EXPECT_EQ(GetImagePixel(red.Get()), 0xFFFF0000u);
    EXPECT_EQ(GetSolidColorTexture(0xFFFF0000u), red);
    const TextureRef faint = GetSolidColorTexture(0x40FF0000u);
    EXPECT_NE(faint, red);
    EXPECT_EQ(red->RefCount(), 2);
    StopImages();
    EXPECT_EQ(GetSolidColorCacheSize(), 0u);
    EXPECT_EQ(red->RefCount(), 1);
    // A texture made after the stop is a new one.
    EXPECT_NE(GetSolidColorTexture(0xFFFF0000u), red);
}

TEST_F(TexturesTest, ABaseNameLoadsItsTgaWhateverExtensionItCarries) {
    // Bottom row first in the file; the texture's first pixel is the top-left one.
    const std::vector<std::uint32_t> pixels = {0xFF112233u, 0xFF445566u, 0x80778899u, 0xFFAABBCCu};
    dir_.Write("art.v2/swatch.tga", testing::MakeTga(2, 2, pixels));
    // Without an alpha channel: the pixels come out opaque.
    dir_.Write("art.v2/top.tga", testing::MakeTga(2, 2, {0x00112233u, 0, 0, 0}, true, 24));
    struct Case {
        std::string name;
        bool loads;
        std::uint32_t firstPixel;
    };
    const Case cases[] = {
        // The dot in the folder name is no extension.
        {dir_ / "art.v2/swatch", true, 0xFF112233u},
        {dir_ / "art.v2/swatch.img", true, 0xFF112233u},
        {dir_ / "art.v2/swatch.tga", true, 0xFF112233u},
        // The 24-bit file gets an opaque alpha.
        {dir_ / "art.v2/top", true, 0xFF112233u},
        {dir_ / "missing", false, 0},
        {"", false, 0},
    };
    for (const Case& c : cases) {
        const TextureRef texture = LoadTextureByBaseName(c.name.c_str());
        EXPECT_EQ(static_cast<bool>(texture), c.loads) << c.name;
        EXPECT_EQ(GetImagePixel(texture.Get()), c.firstPixel) << c.name;
        if (texture) {
            EXPECT_EQ(static_cast<const Texture*>(texture.Get())->pixels().size(), 4u);
        }
    }
    EXPECT_EQ(LoadTextureByBaseName(nullptr), nullptr);
}

TEST_F(TexturesTest, FilesThatAreNoReadableImageLoadNothing) {
    std::string cut = testing::MakeTga(4, 4, std::vector<std::uint32_t>(16, 0xFFFFFFFFu));
    cut.resize(cut.size() - 5);
    dir_.Write("cut.tga", cut);
    dir_.Write("text.tga", "not an image at all");
    dir_.Write("empty.tga", "");
    for (const char* const name : {"cut", "text", "empty"}) {
        EXPECT_EQ(LoadTextureByBaseName((dir_ / name).c_str()), nullptr) << name;
    }
}

TEST_F(TexturesTest, ObjectsThatAreNoTextureHaveNoPixelOrHandle) {
    class Other : public platform::objects::RefObject {};
    const platform::objects::RefPtr<Other> other(new Other);
    EXPECT_EQ(GetImagePixel(other.Get()), 0u);
    EXPECT_EQ(GetTextureDeviceTexture(other.Get()), nullptr);
    EXPECT_EQ(GetImagePixel(nullptr), 0u);
    EXPECT_EQ(GetTextureAverageColor(other.Get()), 0xFFFFFFFFu);
}

TEST_F(TexturesTest, TheAverageColourBlendsEveryTexelAndIsOpaque) {
    const TextureRef texture(new Texture(2, 1, {0x00FF0000u, 0x800000FFu}, "two"));
    EXPECT_EQ(GetTextureAverageColor(texture.Get()), 0xFF7F007Fu);
}

}  // namespace
}  // namespace tessera
