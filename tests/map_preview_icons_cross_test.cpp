// The demo map's preview as the map lists ask for it, on the off-screen OpenGL device: the picture
// the map carries with the markers of its icon file drawn in (the start locations in their
// players' colours), and nothing else of the picture changed.

#include <gtest/gtest.h>

#include "offscreen_gl_fixture.h"

#include <cstdint>
#include <cstdlib>
#include <vector>

#include "editor/document/preview_icons.h"
#include "gfx/textures_by_name.h"
#include "world/map/map_caches.h"
#include "world/map/map_preview_image.h"

namespace tessera {
namespace {

// Fixture that puts an icon source behind PreviewIconPort for the length of one test, on top of
// the off-screen GL setup of its base class.
class MapPreviewIconsCrossTest : public testing::OffscreenGlTest {
  protected:
    void SetUp() override {
        OffscreenGlTest::SetUp();
        // A skip in the base SetUp doesn't leave this function by itself, so without the return
        // Install would still run. GoogleTest calls TearDown even after a skip.
        if (IsSkipped()) return;
        // The source the entry installs for the game and the editor.
        PreviewIconPort::Install(icons_);
    }
    void TearDown() override {
        // Runs in reverse of SetUp: caches and icon source go first, while the base fixture is
        // still up.
        ClearMapCaches();
        PreviewIconPort::TakeBack();
        OffscreenGlTest::TearDown();
    }
    PreviewIconFiles icons_;
};

// Tests a half-open 16 by 16 box around each icon's position: for icon.x = 100, columns 92 to 107
// are inside and 108 is not. An empty list gives false.
bool InsideAMarker(const std::vector<PreviewIconEntry>& icons, const int x, const int y) {
    for (const PreviewIconEntry& icon : icons) {
        if (x >= icon.x - 8 && x < icon.x + 8 && y >= icon.y - 8 && y < icon.y + 8) return true;
    }
    return false;
}

TEST_F(MapPreviewIconsCrossTest, TheMapListsPreviewDrawsTheMapsMarkersOverItsPicture) {
    platform::objects::RefPtr<platform::objects::RefObject> texture;
    ASSERT_EQ(LoadMapPreview(map_.c_str(), 1, &texture), 1);
    const MapPreviewImage* const image = GetGeneratedMapPreview();
    ASSERT_NE(image, nullptr) << "the map has no picture of its own: the preview is generated";
    EXPECT_EQ(texture.Get(), image->GetTexture().Get());
    EXPECT_NE(image->GetDeviceTexture(), nullptr);

    std::vector<PreviewIconEntry> icons;
    ASSERT_TRUE(PreviewIcons::Load("map", icons)) << "the demo map carries its icon file";
    int starts = 0;
    for (const PreviewIconEntry& icon : icons) starts += icon.kind == kIconStartLocation ? 1 : 0;
    ASSERT_GE(starts, 2);

    std::int32_t width = 0;
    std::int32_t height = 0;
    std::vector<std::uint32_t> plain;
    ASSERT_TRUE(LoadImageByBaseName("map_preview", &width, &height, plain));
    // Both sizes must match before the loop, since one index, y * width + x, addresses both
    // pictures.
    ASSERT_EQ(width, image->Width());
    ASSERT_EQ(height, image->Height());
    const std::vector<std::uint8_t>& drawn = image->Pixels();
    std::vector<int> changedNear(icons.size(), 0);
    int changedElsewhere = 0;
    for (int y = 0; y < height; ++y) {
        for (int x = 0; x < width; ++x) {
            const std::uint32_t before = plain[static_cast<std::size_t>(y * width + x)];
            const std::size_t at = static_cast<std::size_t>((y * width + x) * 4);
            // Packs four bytes with the first lowest, so 1, 2, 3, 4 become 0x04030201. The last
            // byte is widened before its shift because 24 places could reach the sign bit of an
            // int.
            const std::uint32_t after = static_cast<std::uint32_t>(drawn[at]) | drawn[at + 1] << 8 |
                                        drawn[at + 2] << 16 | static_cast<std::uint32_t>(drawn[at + 3]) << 24;
            if (before == after) continue;
            if (!InsideAMarker(icons, x, y)) {
                ++changedElsewhere;
                continue;
            }
            EXPECT_EQ(after >> 24, before >> 24) << "the picture keeps its alpha";
            for (std::size_t i = 0; i < icons.size(); ++i) {
                // Where markers overlap, one changed pixel counts for each of them.
                if (std::abs(x - icons[i].x) <= 8 && std::abs(y - icons[i].y) <= 8) ++changedNear[i];
            }
        }
    }
    EXPECT_EQ(changedElsewhere, 0);
    // Checked per marker, so one missing marker can't hide behind the others; its box holds 256
    // pixels, and at least 17 must differ.
    for (std::size_t i = 0; i < icons.size(); ++i)
        EXPECT_GT(changedNear[i], 16) << "marker " << i << " of kind " << icons[i].kind << " is drawn";
}

}  // namespace
}  // namespace tessera
