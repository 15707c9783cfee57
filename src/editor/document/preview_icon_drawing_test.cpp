#include <gtest/gtest.h>

#include <array>
#include <cstdint>
#include <vector>

#include "editor/document/preview_icons.h"

namespace tessera {
namespace {

constexpr int kSide = 16;

// A marker image whose pixel holds its column in blue and its row in green, fully opaque, so a
// drawn pixel tells which of the image's pixels it came from.
PreviewIconImages::Image Numbered() {
    PreviewIconImages::Image image(kSide * kSide);
    for (int row = 0; row < kSide; ++row)
        for (int col = 0; col < kSide; ++col)
            image[static_cast<std::size_t>(row * kSide + col)] =
                0xFF000000u | static_cast<std::uint32_t>(row + 1) << 8 | static_cast<std::uint32_t>(col + 1);
    return image;
}

// A picture of width x height pixels (blue, green, red, alpha bytes), all zero but alpha 0x40.
std::vector<std::uint8_t> Picture(const int width, const int height) {
    std::vector<std::uint8_t> pixels(static_cast<std::size_t>(width * height * 4), 0);
    for (std::size_t at = 3; at < pixels.size(); at += 4) pixels[at] = 0x40;
    return pixels;
}

const std::uint8_t* PixelAt(const std::vector<std::uint8_t>& pixels, const int width, const int x,
                            const int y) {
    return &pixels[static_cast<std::size_t>((y * width + x) * 4)];
}

TEST(PreviewIconDrawing, AMarkerIsCentredOnItsPointAndShiftedInsideOnlyAtTheNearEdges) {
    const PreviewIconImages images({Numbered(), {}, {}});
    struct Case {
        int x, y;
        // The picture's pixel of the marker's first column and row, and the last column drawn.
        int left, top, lastColumn;
    };
    constexpr int kWidth = 256;
    for (const Case& c : {Case{100, 60, 92, 52, 107},
                          // Past the near edges the marker is moved in, whole.
                          Case{3, 2, 0, 0, 15}, Case{-40, 60, 0, 52, 15},
                          // At the far edge its columns from the picture's width on are left out.
                          Case{250, 60, 242, 52, 255}}) {
        SCOPED_TRACE(testing::Message() << "marker at " << c.x << ", " << c.y);
        std::vector<std::uint8_t> pixels = Picture(kWidth, 128);
        DrawPreviewIcons({{0, c.x, c.y, kUntintedIconColour}}, kWidth, 128, pixels.data(), images);
        const std::uint8_t* const first = PixelAt(pixels, kWidth, c.left, c.top);
        EXPECT_EQ(first[0], 1) << "the image's first column";
        EXPECT_EQ(first[1], 1) << "the image's first row";
        EXPECT_EQ(first[3], 0x40) << "the picture keeps its alpha";
        EXPECT_EQ(PixelAt(pixels, kWidth, c.lastColumn, c.top)[0], c.lastColumn - c.left + 1);
        if (c.left > 0) {
            EXPECT_EQ(PixelAt(pixels, kWidth, c.left - 1, c.top)[0], 0);
        }
        if (c.lastColumn + 1 < kWidth) {
            EXPECT_EQ(PixelAt(pixels, kWidth, c.lastColumn + 1, c.top)[0], 0);
        }
    }
}

TEST(PreviewIconDrawing, AMarkerByTheBottomEdgeLosesItsLowerRows) {
    const PreviewIconImages images({Numbered(), {}, {}});
    std::vector<std::uint8_t> pixels = Picture(32, 32);
    DrawPreviewIcons({{0, 16, 30, kUntintedIconColour}}, 32, 32, pixels.data(), images);
    EXPECT_EQ(PixelAt(pixels, 32, 8, 22)[1], 1);
    EXPECT_EQ(PixelAt(pixels, 32, 8, 31)[1], 10) << "rows from the picture's height on are left out";
}

TEST(PreviewIconDrawing, TheColourTintsAndTheAlphaBlendsUnlessTheMarkerIsUntinted) {
    PreviewIconImages::Image white(kSide * kSide, 0xFFFFFFFFu);
    PreviewIconImages::Image halfGrey(kSide * kSide, 0x80C8C8C8u);
    const PreviewIconImages images({white, halfGrey, {}});
    struct Case {
        std::int32_t kind;
        std::uint32_t colour;
        std::uint8_t blue, green, red;
    };
    // The picture below is blue 100, green 0, red 0.
    for (const Case& c : {Case{0, kUntintedIconColour, 255, 255, 255},
                          // Red of full alpha: each byte times the colour's over 255.
                          Case{0, 0xFFFF0000u, 0, 0, 255},
                          // Alpha 0x80 (a = 128 / 255) mixes the icon over the picture.
                          Case{1, kUntintedIconColour, 150, 100, 100},
                          // Half alpha in the colour halves the icon's alpha again.
                          Case{0, 0x80FFFFFFu, 177, 128, 128}}) {
        SCOPED_TRACE(testing::Message() << "kind " << c.kind << " colour " << std::hex << c.colour);
        std::vector<std::uint8_t> pixels = Picture(16, 16);
        for (std::size_t at = 0; at < pixels.size(); at += 4) pixels[at] = 100;
        DrawPreviewIcons({{c.kind, 8, 8, c.colour}}, 16, 16, pixels.data(), images);
        const std::uint8_t* const pixel = PixelAt(pixels, 16, 5, 5);
        // The blend drops the fraction: within one of the exact mix.
        EXPECT_NEAR(pixel[0], c.blue, 1);
        EXPECT_NEAR(pixel[1], c.green, 1);
        EXPECT_NEAR(pixel[2], c.red, 1);
        EXPECT_EQ(pixel[3], 0x40);
    }
}

TEST(PreviewIconDrawing, KindsWithoutAnImageUnknownKindsAndMarkersPastTheFarEdgeDrawNothing) {
    const PreviewIconImages images({Numbered(), {}, {}});
    std::vector<std::uint8_t> pixels = Picture(16, 16);
    const std::vector<std::uint8_t> before = pixels;
    DrawPreviewIcons({{1, 8, 8, kUntintedIconColour},
                      {2, 8, 8, 0xFFFF0000u},
                      {3, 8, 8, 0},
                      {-1, 8, 8, 0},
                      {0, 40, 8, kUntintedIconColour}},
                     16, 16, pixels.data(), images);
    EXPECT_EQ(pixels, before);
    DrawPreviewIcons({{0, 8, 8, kUntintedIconColour}}, 0, 16, pixels.data(), images);
    DrawPreviewIcons({{0, 8, 8, kUntintedIconColour}}, 16, 16, nullptr, images);
    EXPECT_EQ(pixels, before) << "an empty picture takes nothing";
}

}  // namespace
}  // namespace tessera
