/*
 * Runs the colour getters against fake graphics hooks, checking the packed words, the bounds, the
 * caching and the reference counts.
 */
#include "base/standard_colors.h"

#include <gtest/gtest.h>

#include "base/fake_graphics_hooks.h"

namespace tessera {
namespace {

using testing::Fake;
using testing::FakeTexture;

class StandardColorsTest : public ::testing::Test {
  protected:
    void SetUp() override { testing::InstallFakeGraphics(); }
    // The cache outlives a test, so it is emptied while the fake is still installed; otherwise the
    // next test would find these textures.
    void TearDown() override {
        ReleaseColorTextures();
        testing::RemoveFakeGraphics();
    }
};

TEST(StandardColorTest, ColoursTakeTheAlphaOfTheirLevel) {
    struct Case {
        int index;
        int level;
        std::uint32_t expected;
    };
    // Index 20 is (111, 37, 131), or 0x6F2583, and level 2 puts 0xC0 in front. The rows expecting
    // 0 step just outside the index or the level range.
    const Case cases[] = {
        {0, 3, 0xFF000000u}, {1, 3, 0xFFFFFFFFu},  {2, 0, 0x40FF0000u},
        {5, 1, 0x80404040u}, {20, 2, 0xC06F2583u}, {21, 3, 0xFFD45E19u},
        {22, 3, 0},          {-1, 3, 0},           {4, 4, 0},
        {4, -1, 0},
    };
    for (const Case& c : cases)
        EXPECT_EQ(GetStandardColor(c.index, c.level), c.expected) << c.index << "/" << c.level;
}

TEST_F(StandardColorsTest, TexturesAreMadeOnceAndNullOutsideTheTable) {
    struct Case {
        int index;
        int level;
    };
    for (const Case c : {Case{22, 0}, Case{0, 4}, Case{-1, 0}, Case{0, -1}}) {
        EXPECT_EQ(GetCachedColorTexture(c.index, c.level), nullptr) << c.index << "/" << c.level;
    }
    // Bad arguments are refused before a texture is asked for.
    EXPECT_TRUE(Fake().solid.empty());

    platform::objects::RefObject* const first = GetCachedColorTexture(8, 1);
    ASSERT_NE(first, nullptr);
    EXPECT_EQ(static_cast<FakeTexture*>(first)->color, 0x80FFFF00u);
    EXPECT_EQ(GetCachedColorTexture(8, 1), first);
    EXPECT_EQ(GetCachedOpaqueColorTexture(8), GetCachedColorTexture(8, kOpaqueAlphaLevel));
    // Another level of the same colour is another texture.
    EXPECT_NE(GetCachedOpaqueColorTexture(8), first);
    // The device's cache and ours hold one reference each.
    EXPECT_EQ(first->RefCount(), 2);
    ReleaseColorTextures();
    // The device's reference keeps the object alive, so reading the count is still valid.
    EXPECT_EQ(first->RefCount(), 1);
}

TEST_F(StandardColorsTest, WithoutADeviceTextureTheNextCallTriesAgain) {
    // SetUp installed the fake; without it the getter fails and must not remember the null.
    testing::RemoveFakeGraphics();
    EXPECT_EQ(GetCachedColorTexture(3, 3), nullptr);
    testing::InstallFakeGraphics();
    EXPECT_NE(GetCachedColorTexture(3, 3), nullptr);
}

}  // namespace
}  // namespace tessera
