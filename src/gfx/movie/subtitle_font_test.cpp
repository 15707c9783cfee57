/*
 * Draws short strings with two fonts from the fuzz corpus into a small picture in memory. One test
 * checks that a sound font leaves pixels behind, the other that a damaged one is handled quickly.
 */
#include "gfx/movie/subtitle_font.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <chrono>
#include <cstdint>
#include <cstdlib>
#include <string>
#include <vector>

namespace tessera::movie {
namespace {

constexpr int kWidth = 64;
constexpr int kHeight = 24;

std::string FontFile(const char* name) {
    const char* const root = std::getenv("TESSERA_SOURCE_DIR");
    return std::string(root != nullptr ? root : ".") + "/fuzz/corpus/subtitle_font/" + name;
}

// The tests start from an all-zero picture, so a nonzero byte can come from drawing alone.
bool AnyPixelDrawn(const std::vector<std::uint8_t>& picture) {
    return std::any_of(picture.begin(), picture.end(), [](std::uint8_t byte) { return byte != 0; });
}

TEST(SubtitleFontTest, AFontDrawsItsLettersIntoThePicture) {
    const SubtitleFont font(FontFile("ab_g_subset.ttf"), 16);
    ASSERT_FALSE(font.empty());
    EXPECT_GT(font.Measure(U"Ab g"), 0);
    std::vector<std::uint8_t> picture(static_cast<std::size_t>(kWidth) * kHeight * 4, 0);
    font.DrawCentered(U"Ab g", 0, picture.data(), kWidth, kHeight);
    EXPECT_TRUE(AnyPixelDrawn(picture));
}

// The damaged font gives a glyph a box of millions of pixels: rendering it took tens of seconds.
TEST(SubtitleFontTest, AGlyphLargerThanThePictureIsNotRendered) {
    const SubtitleFont font(FontFile("huge_glyph.ttf"), 43);
    // Without this check a font that failed to open would draw nothing and pass the time limit for
    // the wrong reason.
    ASSERT_FALSE(font.empty());
    std::vector<std::uint8_t> picture(static_cast<std::size_t>(kWidth) * kHeight * 4, 0);
    const auto start = std::chrono::steady_clock::now();
    font.DrawCentered(U"Ab g\u00e9", 0, picture.data(), kWidth, kHeight);
    // The limit lies far below the tens of seconds a full rendering takes, yet leaves slack for a
    // slow machine.
    EXPECT_LT(std::chrono::steady_clock::now() - start, std::chrono::seconds(3));
}

}  // namespace
}  // namespace tessera::movie
