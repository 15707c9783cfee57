/*
 * Checks the texture sizing, the alpha blend and the median, blur and noise filters on images
 * small enough to work out by hand. Expected pixels are packed 32-bit values with alpha in the top
 * byte, then red, green and blue. Sizing and blending run as plain tests; the filters run under a
 * fixture that records progress reports in a static list and resets the random generator around
 * each test, so no report or random state passes from one to the next.
 */
#include "base/image_filters.h"

#include <gtest/gtest.h>

#include <cmath>
#include <string>
#include <vector>

#include "base/c_random.h"

namespace tessera {
namespace {

using Pixels = std::vector<std::uint32_t>;

// Packs one value into red, green and blue under the given alpha: Gray(100) is 0x7F646464. The
// value must stay within 0 to 255, or its bits spill into the next channel.
std::uint32_t Gray(const std::uint32_t value, const std::uint32_t alpha = 0x7F) {
    return alpha << 24 | value << 16 | value << 8 | value;
}

struct ProgressCall {
    std::string title;
    int percent;
};

// A static list, because the progress callback captures nothing and can reach no fixture member.
std::vector<ProgressCall>& ProgressCalls() {
    static std::vector<ProgressCall> calls;
    return calls;
}

class ImageFiltersTest : public ::testing::Test {
  protected:
    void SetUp() override {
        ProgressCalls().clear();
        SetFilterProgress([](const char* title, const int percent, const char*) {
            ProgressCalls().push_back({title, percent});
        });
        ResetCRandomGenerator();
    }
    void TearDown() override {
        SetFilterProgress(nullptr);
        ResetCRandomGenerator();
    }
};

// Each side rounds up to a power of two, held between 8 and 512, and the short side is at least an
// eighth of the long one: 16 x 200 rounds to 16 x 256, and 256 / 8 lifts the width to 32.
TEST(ChooseTextureSizeTest, PowersOfTwoWithinLimitsAndAspect) {
    struct Case {
        int width;
        int height;
        int outWidth;
        int outHeight;
    };
    const Case cases[] = {
        {1, 1, 8, 8},      {0, -5, 8, 8},     {9, 8, 16, 8},      {100, 30, 128, 32}, {1000, 600, 512, 512},
        {8, 512, 64, 512}, {512, 8, 512, 64}, {16, 200, 32, 256}, {500, 17, 512, 64}, {64, 64, 64, 64},
    };
    for (const Case& c : cases) {
        int w = 0;
        int h = 0;
        ChooseTextureSize(c.width, c.height, w, h);
        EXPECT_EQ(w, c.outWidth) << c.width << "x" << c.height;
        EXPECT_EQ(h, c.outHeight) << c.width << "x" << c.height;
    }
}

TEST(BlendImageOverTest, BlendsTheCommonRectangleAndKeepsDestinationAlpha) {
    // 3 x 2 under 2 x 3: only the 2 x 2 corner is shared, rows step by each image's own width.
    Pixels dst = {0x11AABBCCu, 0x22000000u, 0x55123456u, 0x33000000u, 0x44FFFFFFu, 0x66654321u};
    const Pixels src = {0xFF102030u, 0x00FFFFFFu, 0x80FF0000u, 0x80000000u, 0xFFFFFFFFu, 0xFFFFFFFFu};
    BlendImageOver(3, 2, dst.data(), 2, 3, src.data());
    // Alpha 0xFF replaces the colour and 0 leaves it. At 0x80, red over black gives 255 * 128 /
    // 255 = 0x80, and black over white leaves 255 * 127 / 255 = 0x7F.
    EXPECT_EQ(dst, (Pixels{0x11102030u, 0x22000000u, 0x55123456u, 0x33800000u, 0x447F7F7Fu, 0x66654321u}));
}

TEST_F(ImageFiltersTest, TheMedianRemovesALoneOutlierAndLeavesTheCentreOut) {
    Pixels image(25, Gray(100));
    image[12] = Gray(250);
    ApplyImageFilters(image.data(), 5, 5, {.medianRadius = 1});
    EXPECT_EQ(image, Pixels(25, Gray(100)));

    // Each pixel's only neighbour is the other one: they trade places.
    Pixels pair = {Gray(10, 1), Gray(200, 2)};
    ApplyImageFilters(pair.data(), 2, 1, {.medianRadius = 1});
    EXPECT_EQ(pair, (Pixels{Gray(200, 1), Gray(10, 2)}));

    // A one-pixel image has no neighbour: the pixel stays.
    Pixels single = {0x12345678u};
    ApplyImageFilters(single.data(), 1, 1, {.medianRadius = 3});
    EXPECT_EQ(single[0], 0x12345678u);

    // Per channel: blue, green and red take their own medians.
    Pixels channels = {0xFF010203u, 0xFF0A0B0Cu, 0xFF050505u, 0xFF000000u};
    ApplyImageFilters(channels.data(), 2, 2, {.medianRadius = 1});
    EXPECT_EQ(channels[3], 0xFF050505u);  // neighbours 01/0A/05 -> 05, 02/0B/05 -> 05, 03/0C/05 -> 05
}

TEST_F(ImageFiltersTest, TheBlurKeepsAFlatImageAndSpreadsAnImpulseEvenly) {
    Pixels flat(30, Gray(77, 0x20));
    ApplyImageFilters(flat.data(), 6, 5, {.blurAmount = 1.0f});
    EXPECT_EQ(flat, Pixels(30, Gray(77, 0x20)));

    Pixels impulse(49, Gray(0));
    impulse[24] = Gray(255);
    ApplyImageFilters(impulse.data(), 7, 7, {.blurAmount = 1.0f});
    const auto at = [&impulse](const int x, const int y) {
        return impulse[static_cast<std::size_t>(y * 7 + x)];
    };
    // Whole pixels can be compared as numbers here: with alpha kept at 0x7F on both sides, the
    // grey value decides.
    EXPECT_LT(at(3, 3), Gray(255));
    EXPECT_GT(at(2, 3), Gray(0));
    // Every pixel comes from the unfiltered image, so the spread is symmetric.
    EXPECT_EQ(at(2, 3), at(4, 3));
    EXPECT_EQ(at(3, 2), at(3, 4));
    EXPECT_EQ(at(2, 3), at(3, 2));
    EXPECT_EQ(at(1, 1), at(5, 5));
    EXPECT_GT(at(2, 3), at(2, 2));
    EXPECT_EQ(at(0, 0) >> 24, 0x7Fu);
}

TEST_F(ImageFiltersTest, BlurWeightsAreAGaussianOfTheAmount) {
    EXPECT_EQ(BlurRadius(0.0f), 0);
    EXPECT_EQ(BlurRadius(1.0f), 3);
    // Fits three times the amount with the fraction dropped: 1.5 becomes 1.
    EXPECT_EQ(BlurRadius(0.5f), 1);
    EXPECT_GT(BlurRadius(1e30f), 0);  // an absurd amount is bounded, not undefined
    EXPECT_DOUBLE_EQ(BlurWeight(0, 2.0f), 1.0);
    // The first argument is a squared distance: exp(-8 / (2 * 2 * 2)) is exp(-1).
    EXPECT_NEAR(BlurWeight(8, 2.0f), std::exp(-1.0), 1e-12);
    EXPECT_GT(BlurWeight(1, 4.0f), BlurWeight(1, 1.0f));
}

TEST_F(ImageFiltersTest, NoiseScalesEachPixelWithinTheAmountAndLimitsTo255) {
    // Blue 100, green 50, red 250.
    Pixels image(64, 0x33FA3264u);
    // An amount of 20 means a factor from 0.8 to 1.2: blue stays within 80 to 120, red would reach
    // 300 and is cut at 255.
    ApplyImageFilters(image.data(), 8, 8, {.noiseAmount = 20.0f});
    bool changed = false;
    bool clipped = false;
    for (const std::uint32_t pixel : image) {
        const std::uint32_t blue = pixel & 0xFF;
        const std::uint32_t green = (pixel >> 8) & 0xFF;
        const std::uint32_t red = (pixel >> 16) & 0xFF;
        EXPECT_EQ(pixel >> 24, 0x33u);
        EXPECT_GE(blue, 80u);
        EXPECT_LE(blue, 120u);
        EXPECT_GE(red, 200u);
        EXPECT_LE(red, 255u);
        // One factor per pixel for all three channels.
        EXPECT_NEAR(static_cast<double>(green), blue / 2.0, 1.0);
        // The range checks would also pass on an untouched image, so these flags prove that noise
        // was applied and that the limit was hit.
        changed = changed || blue != 100;
        clipped = clipped || red == 255;
    }
    EXPECT_TRUE(changed);
    EXPECT_TRUE(clipped);
    EXPECT_TRUE(ProgressCalls().empty());
}

TEST_F(ImageFiltersTest, ProgressShowsEveryEightRowsForEachNeighbourhoodFilter) {
    Pixels image(3 * 20, Gray(9));
    ApplyImageFilters(image.data(), 3, 20, {.medianRadius = 1, .blurAmount = 0.5f});
    std::vector<int> percents;
    for (const ProgressCall& call : ProgressCalls()) {
        EXPECT_EQ(call.title, kFilterProgressTitle);
        percents.push_back(call.percent);
    }
    // Reports come at rows 0, 8 and 16 of 20, which is 0, 40 and 80 percent, once for each of the
    // two filters.
    EXPECT_EQ(percents, (std::vector<int>{0, 40, 80, 0, 40, 80}));
}

TEST_F(ImageFiltersTest, NothingRunsWithoutParametersOrPixels) {
    Pixels image = {Gray(1), Gray(200), Gray(3)};
    // A negative amount counts as off, like zero.
    ApplyImageFilters(image.data(), 3, 1, {.medianRadius = 0, .blurAmount = 0.0f, .noiseAmount = -5.0f});
    EXPECT_EQ(image, (Pixels{Gray(1), Gray(200), Gray(3)}));
    ApplyImageFilters(nullptr, 3, 1, {.medianRadius = 1});
    ApplyImageFilters(image.data(), 0, 1, {.medianRadius = 1});
    EXPECT_TRUE(ProgressCalls().empty());
}

}  // namespace
}  // namespace tessera
