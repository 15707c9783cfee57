// File frames: the outline box painted into its square, the solid and image modes with their
// fall-backs, and what rebuilds the quad.
#include "ui/frames/file_frame.h"

#include <gtest/gtest.h>

#include <string>

#include "gfx/textures.h"
#include "gfx/tga_fixture.h"
#include "platform/support/test_temp_dir.h"
#include "ui/frames/frame_quad_model_test_support.h"
#include "ui/frames/frame_test_support.h"

namespace tessera {
namespace {

using platform::objects::RefPtr;

// The painted texels on the square's first row, first column and middle row.
struct Bands {
    int firstRow = 0;
    int firstColumn = 0;
    int middleRow = 0;
};

// Pixels are stored row by row, so a texel sits at row * side + column. The vector must hold side
// * side entries, as nothing here checks its size.
Bands Measure(const std::vector<std::uint32_t>& pixels, const std::uint32_t colour) {
    Bands bands;
    const int side = kOutlineTextureSize;
    for (int i = 0; i < side; ++i) {
        bands.firstRow += pixels[static_cast<std::size_t>(i)] == colour ? 1 : 0;
        bands.firstColumn += pixels[static_cast<std::size_t>(i * side)] == colour ? 1 : 0;
        bands.middleRow += pixels[static_cast<std::size_t>(side / 2 * side + i)] == colour ? 1 : 0;
    }
    return bands;
}

TEST(OutlineTexture, BandsFollowTheThicknessAndTheFramesShape) {
    constexpr std::uint32_t colour = 0xC0102030u;
    struct Case {
        const char* what;
        std::int32_t thickness;
        float widthToHeight;
        // Painted texels across the middle row: both side bands.
        int middleRow;
    };
    // Each side band is thickness times widthToHeight texels wide but at least one, and middleRow
    // counts both: 2 * 1.0 gives 4, while 2 * 0.1 is under one texel and still gives 2. A
    // thickness of zero or less also leaves one column on each side.
    const Case cases[] = {
        {"square", 2, 1.0f, 4},
        // Twice as wide as high: side bands twice as many texels wide as the top and bottom ones.
        {"twice as wide", 2, 2.0f, 8},
        {"narrow keeps one column", 2, 0.1f, 2},
        {"no thickness", 0, 1.0f, 2},
        {"negative thickness", -5, 1.0f, 2},
        // Beyond the square: every band stops at its edge, the whole square is painted.
        {"thicker than the square", 1000, 1.0f, 64},
        {"side bands past the square", 2, 100.0f, 64},
        {"ratio past every integer", 2, 1e30f, 64},
    };
    for (const Case& c : cases) {
        const std::vector<std::uint32_t> pixels = PaintOutline(colour, c.thickness, c.widthToHeight);
        // This stops the test before Measure indexes into a vector of the wrong size.
        ASSERT_EQ(pixels.size(), 64u * 64u) << c.what;
        const Bands bands = Measure(pixels, colour);
        EXPECT_EQ(bands.middleRow, c.middleRow) << c.what;
        EXPECT_EQ(bands.firstColumn, 64) << c.what << ": the left band runs down the whole height";
        // Without top and bottom bands the first row holds only the side bands.
        EXPECT_EQ(bands.firstRow, c.thickness > 0 ? 64 : c.middleRow) << c.what;
        // Inside the bands the square stays transparent black.
        EXPECT_EQ(pixels[32 * 64 + 32], c.middleRow >= 64 ? colour : 0u) << c.what;
    }
    // The bottom band mirrors the top one.
    const std::vector<std::uint32_t> pixels = PaintOutline(colour, 3, 1.0f);
    // With a thickness of 3 the bottom band covers rows 61 to 63, so row 60 is the first clear
    // one; the next pair checks the same for the right band's columns.
    EXPECT_EQ(pixels[61 * 64 + 32], colour);
    EXPECT_EQ(pixels[60 * 64 + 32], 0u);
    EXPECT_EQ(pixels[32 * 64 + 61], colour);
    EXPECT_EQ(pixels[32 * 64 + 60], 0u);
}

class FileFrameTest : public testing::TextFrameFixture {
  protected:
    // The frame comes back already placed, so the first Update can build its quad. Within the
    // fixture this method's name hides the Frame type.
    RefPtr<FileFrame> Frame(const UIRect& rect) {
        auto frame = RefPtr<FileFrame>::Adopt(FileFrame::Create(root_.Get(), 0, 0));
        PlaceAt(*frame, rect);
        return frame;
    }
    // PreDraw is where a pending rebuild runs, so changes show in the model only after this call.
    static void Update(FileFrame& frame) { frame.PreDraw(0.0f, 0.0f, UIRect{0.0f, 0.0f, 0.6f, 0.8f}); }
    // Null stands for no model, for a count of quads other than one, and for a texture of another
    // type; the missing-image cases rely on the first.
    static const Texture* TextureOf(const FileFrame& frame) {
        const std::vector<testing::BuiltQuad> quads = testing::QuadsOf(frame.quadModel());
        if (quads.size() != 1) return nullptr;
        return dynamic_cast<const Texture*>(quads[0].texture);
    }
};

TEST_F(FileFrameTest, AnOutlineIsOneQuadOverTheFrameWithItsPaintedSquare) {
    // The frame is created by hand because the fixture's helper would place it at once, and the
    // first check needs it without a rectangle.
    const auto frame = RefPtr<FileFrame>::Adopt(FileFrame::Create(root_.Get(), 0, 0));
    frame->SetColor(0xFF00FFFFu);
    frame->SetOutlineThickness(3);
    frame->SetOutset(0.01f);
    Update(*frame);
    EXPECT_EQ(frame->quadModel(), nullptr) << "nothing before the layout resolved";
    // Twice as wide as high.
    PlaceAt(*frame, {0.1f, 0.1f, 0.2f, 0.3f});
    Update(*frame);
    const Texture* const texture = TextureOf(*frame);
    ASSERT_NE(texture, nullptr);
    EXPECT_EQ(texture->width(), kOutlineTextureSize);
    // The frame is 0.2 wide and 0.1 high, hence the ratio of 2.0.
    EXPECT_EQ(texture->pixels(), PaintOutline(0xFF00FFFFu, 3, 2.0f));
    const std::vector<testing::BuiltQuad> quads = testing::QuadsOf(frame->quadModel());
    ASSERT_EQ(quads.size(), 1u);
    const FrameQuad& quad = quads[0].quad;
    // The outset of 0.01 widens the quad on all four sides: 0.2 + 0.01 gives 0.21 and 0.1 + 0.01
    // gives 0.11.
    EXPECT_FLOAT_EQ(quad.left, -0.01f);
    EXPECT_FLOAT_EQ(quad.bottom, -0.01f);
    EXPECT_FLOAT_EQ(quad.right, 0.21f);
    EXPECT_FLOAT_EQ(quad.top, 0.11f);
    EXPECT_NE(texture->deviceTexture(), nullptr);
}

TEST_F(FileFrameTest, TheQuadLiesAtTheFramesDepthAndFollowsItsAlpha) {
    const auto frame = Frame({0.1f, 0.1f, 0.2f, 0.2f});
    frame->SetMode(kFileFrameSolid);
    frame->SetDepth(0.05f);
    frame->SetAlpha(64, true);
    Update(*frame);
    std::vector<testing::BuiltQuad> quads = testing::QuadsOf(frame->quadModel());
    ASSERT_EQ(quads.size(), 1u);
    EXPECT_EQ(quads[0].z, 0.05f);
    // The test sets no blend mode, so this is the frame's default.
    EXPECT_EQ(quads[0].blendCode, 2);
    // The top byte of the colour holds the alpha.
    EXPECT_EQ(quads[0].colour >> 24, 64u) << "the new quad starts at the frame's alpha";
    frame->SetAlpha(200, true);
    // There is no Update in between: OnAlphaChanged reaches the existing model directly.
    quads = testing::QuadsOf(frame->quadModel());
    EXPECT_EQ(quads[0].colour >> 24, 200u) << "and follows it from then on";
    // A rebuild replaces the quad's model instead of adding to it.
    const ModelRef before(frame->quadModel());
    PlaceAt(*frame, {0.1f, 0.1f, 0.3f, 0.3f});
    Update(*frame);
    EXPECT_NE(frame->quadModel(), before.Get());
    quads = testing::QuadsOf(frame->quadModel());
    ASSERT_EQ(quads.size(), 1u);
    EXPECT_FLOAT_EQ(quads[0].quad.right, 0.2f);
}

TEST_F(FileFrameTest, AnOutlineOfAFrameWithoutHeightOrWidthIsNotBuilt) {
    // The first rectangle has no height, which ModeTexture turns away before dividing. The second
    // has no width, so its ratio is 0 / 0.2 = 0, and it must end without a model too.
    for (const UIRect& rect : {UIRect{0.2f, 0.1f, 0.2f, 0.3f}, UIRect{0.1f, 0.2f, 0.3f, 0.2f}}) {
        const auto frame = Frame(rect);
        Update(*frame);
        EXPECT_EQ(frame->quadModel(), nullptr);
    }
}

TEST_F(FileFrameTest, ImagesFallBackToGreenAndToTheOtherExtensionAndBaseNamesFindTheirFile) {
    platform::support::TestTempDir dir;
    // All four pixels are equal, so reading one is enough to recognise the image.
    const std::string tga =
        dir.Write("mark.tga", testing::MakeTga(2, 2, std::vector<std::uint32_t>(4, 0xFF123456u)));
    struct Case {
        const char* what;
        std::string name;
        std::uint32_t firstPixel;  // 0: no texture
    };
    const Case cases[] = {
        {"no name shows green", "", kMissingImageColour},
        {"found as named", tga, 0xFF123456u},
        // Only the TGA exists: the second try swaps the extension.
        {"named with the other extension", dir / "mark.kvg", 0xFF123456u},
        {"missing under both", dir / "gone.tga", 0},
        {"neither extension", dir / "mark.png", 0},
        // The data's icon paths carry no extension.
        {"a base name finds its image", dir / "mark", 0xFF123456u},
        {"a base name of no image", dir / "gone", 0},
    };
    for (const Case& c : cases) {
        // Each case needs a new frame: setting a name, or the same mode again, requests no
        // rebuild, so a reused frame would keep the previous image.
        const auto frame = Frame({0.1f, 0.1f, 0.2f, 0.2f});
        frame->SetMode(kFileFrameImage);
        // The name may follow the mode because the file is loaded only in the rebuild that Update
        // runs.
        frame->SetFileName(c.name.c_str());
        Update(*frame);
        const Texture* const texture = TextureOf(*frame);
        EXPECT_EQ(texture != nullptr, c.firstPixel != 0) << c.what;
        if (texture != nullptr) {
            EXPECT_EQ(GetImagePixel(texture), c.firstPixel) << c.what;
        }
    }
}

TEST_F(FileFrameTest, OnlyARealChangeRebuildsAndTheNameWaitsForTheNextRebuild) {
    const auto frame = Frame({0.1f, 0.1f, 0.2f, 0.2f});
    frame->SetMode(kFileFrameSolid);
    frame->SetColor(0xFF0000FFu);
    Update(*frame);
    ASSERT_NE(TextureOf(*frame), nullptr);
    EXPECT_EQ(GetImagePixel(TextureOf(*frame)), 0xFF0000FFu);
    // Repeating the current colour and mode must leave the flag down.
    frame->SetColor(0xFF0000FFu);
    frame->SetMode(kFileFrameSolid);
    EXPECT_FALSE(frame->needsRebuild());
    frame->SetFileName("elsewhere.tga");
    EXPECT_FALSE(frame->needsRebuild());
    frame->SetMode(7);
    EXPECT_TRUE(frame->needsRebuild());
    Update(*frame);
    // The solid quad built earlier is gone as well, since a rebuild drops the old model before it
    // asks for a texture.
    EXPECT_EQ(frame->quadModel(), nullptr) << "an unknown mode has no texture";
}

}  // namespace
}  // namespace tessera
