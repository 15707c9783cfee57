/*
 * Checks which picture MapPreviewImage holds after a load and how a preview name is formed. The
 * fixture gives each test a recording device and an icon source that counts its calls in one
 * shared static record, so the counts tell whether icons were read or drawn. Tests write small TGA
 * files, call Load, then compare the texture, the pixel bytes and the counts.
 */
#include "world/map/map_preview_image.h"

#include <gtest/gtest.h>

#include <vector>

#include "gfx/textures.h"
#include "gfx/tga_fixture.h"
#include "world/editor_tools_test_support.h"

namespace tessera {
namespace {

struct IconCalls {
    int reads = 0;
    int draws = 0;
    std::int32_t width = 0;
    std::int32_t height = 0;
};

// A static outside the icon source, because Read and Draw are const and cannot count in plain
// members.
IconCalls& Calls() {
    static IconCalls calls;
    return calls;
}

// One red icon in the middle; every read and draw is counted.
class CountedIcons final : public PreviewIconSource {
  public:
    bool Read(const char*, std::vector<PreviewIcon>& out) const override {
        ++Calls().reads;
        out.push_back({0, 8, 8, 0xFFFF0000u});
        return true;
    }
    void Draw(const std::vector<PreviewIcon>& icons, std::uint8_t* pixels, std::int32_t width,
              std::int32_t height) const override {
        ++Calls().draws;
        Calls().width = width;
        Calls().height = height;
        // The icon's pixel: the middle one, red.
        const std::size_t at = 4 * static_cast<std::size_t>(width * (height / 2) + width / 2);
        // For the 4 by 2 picture the offset is 4 * (4 * 1 + 2) = 24. Bytes run blue, green, red,
        // so only the third is set.
        pixels[at] = 0;
        pixels[at + 1] = 0;
        pixels[at + 2] = 0xFF;
        // Holds the number of icons passed in, not an opacity.
        pixels[at + 3] = static_cast<std::uint8_t>(icons.size());
    }
};

class MapPreviewImageTest : public testing::TerrainTest {
  protected:
    void SetUp() override {
        TerrainTest::SetUp();
        testing::InstallRecordingDevice();
        // The counts outlive a test, so they start again from zero here.
        Calls() = IconCalls{};
        // Static, so the object outlives this call and a reference kept by the port stays valid.
        static const CountedIcons icons;
        PreviewIconPort::Install(icons);
    }
    void TearDown() override {
        PreviewIconPort::TakeBack();
        testing::RemoveRecordingDevice();
        TerrainTest::TearDown();
    }
    void WritePreview(const char* name, const std::uint32_t colour) {
        WriteFile(name, testing::MakeTga(4, 2, std::vector<std::uint32_t>(8, colour)));
    }
};

TEST_F(MapPreviewImageTest, PlainPreviewIsTheMapsPreviewTexture) {
    MapPreviewImage image;
    image.Load("maps\\demo.tmap", false);
    // No preview file exists yet; the same object is loaded again once there is one.
    EXPECT_EQ(image.GetTexture(), nullptr);
    WritePreview("maps\\demo_preview.tga", 0xFF102030u);
    image.Load("maps\\demo.tmap", false);
    ASSERT_NE(image.GetTexture(), nullptr);
    EXPECT_TRUE(image.Pixels().empty());
    EXPECT_EQ(Calls().reads, 0);
}

TEST_F(MapPreviewImageTest, CustomPreviewIsShownWithoutIcons) {
    WritePreview("maps\\demo_preview.tga", 0xFF102030u);
    WritePreview("maps\\demo_preview_custom.tga", 0xFF405060u);
    MapPreviewImage image;
    image.Load("maps\\demo.tmap", true);
    // The cast gives null for a missing texture and for one of another type, so the assert covers
    // both.
    const auto* const texture = dynamic_cast<const Texture*>(image.GetTexture().Get());
    ASSERT_NE(texture, nullptr);
    EXPECT_EQ(texture->pixels().front(), 0xFF405060u);
    EXPECT_TRUE(image.Pixels().empty());
    EXPECT_EQ(image.GetDeviceTexture(), nullptr);
    EXPECT_EQ(Calls().reads, 0);
    EXPECT_EQ(Calls().draws, 0);
}

TEST_F(MapPreviewImageTest, GeneratedPreviewCarriesTheIcons) {
    WritePreview("maps\\demo_preview.tga", 0xFF102030u);
    MapPreviewImage image;
    image.Load("maps\\demo.tmap", true);
    ASSERT_NE(image.GetTexture(), nullptr);
    ASSERT_NE(image.GetDeviceTexture(), nullptr);
    EXPECT_EQ(image.Width(), 4);
    EXPECT_EQ(image.Height(), 2);
    ASSERT_EQ(image.Pixels().size(), 4u * 2u * 4u);
    // The colour word low byte first, then the icon drawn over the middle pixel.
    EXPECT_EQ(image.Pixels()[0], 0x30);
    EXPECT_EQ(image.Pixels()[3], 0xFF);
    EXPECT_EQ(Calls().draws, 1);
    EXPECT_EQ(Calls().width, 4);
    // Byte 26, the red byte of pixel 2 in row 1; the plain colour would leave 0x10 there.
    EXPECT_EQ(image.Pixels()[4 * (4 * 1 + 2) + 2], 0xFF);
    image.Destroy();
    EXPECT_EQ(image.GetTexture(), nullptr);
    EXPECT_TRUE(image.Pixels().empty());

    // Without a device no picture can be made.
    testing::RemoveRecordingDevice();
    // The preview file is still in place, so the missing device alone makes this load come back
    // empty.
    image.Load("maps\\demo.tmap", true);
    EXPECT_EQ(image.GetTexture(), nullptr);
    EXPECT_TRUE(image.Pixels().empty());
}

// A dot counts only after the last backslash: maps.v2\demo keeps its folder's dot, and c.d.e loses
// just the .e.
TEST(MapPreviewNames, TheExtensionIsCutButNeverAcrossAFolder) {
    const struct {
        const char* base;
        const char* expected;
    } cases[] = {{"maps\\demo.tmap", "maps\\demoPreview"},
                 {"maps.v2\\demo", "maps.v2\\demoPreview"},
                 {"a.b\\c.d.e", "a.b\\c.dPreview"},
                 {"plain", "plainPreview"},
                 {"", "Preview"}};
    for (const auto& c : cases) {
        char name[64];
        FormPreviewName(c.base, "Preview", name, sizeof name);
        EXPECT_STREQ(name, c.expected) << c.base;
    }
}

}  // namespace
}  // namespace tessera
