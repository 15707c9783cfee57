/*
 * Drives the widget image functions against a recording toolkit in place of a real one. A widget
 * handle here is the address of a Slot on the test's stack: the functions ask the toolkit for the
 * slot's size and state, and hand back pixels or a reset, which the slot keeps for the
 * expectations. Fixture teardown releases the noise patterns, the string table and the image
 * system, because these outlive a single call and would reach into the next test.
 */
#include "gfx/widget_images.h"

#include <gtest/gtest.h>

#include <cstring>
#include <map>
#include <string>

#include "base/game_text.h"
#include "base/key_value_file.h"
#include "gfx/textures.h"
#include "gfx/tga_fixture.h"
#include "platform/support/test_temp_dir.h"

namespace tessera {
namespace {

// The toolkit's side: image slots of given sizes, and what each widget was given.
class RecordingToolkit final : public WidgetImageToolkit {
  public:
    // Stands for one widget. Width and height are fixed by the test, image holds the last pixels
    // set, and resets counts ResetImage calls without touching the image, so a test can tell a
    // reset from a replaced picture.
    struct Slot {
        Slot(const int w, const int h) : width(w), height(h) {}
        int width = 0;
        int height = 0;
        bool state = false;
        std::vector<std::uint32_t> image;
        int resets = 0;
    };
    bool ImageSize(const WidgetHandle widget, int& width, int& height) override {
        // The handle is cast back without a check, so a test may pass only Slot addresses or null
        // where the function under test skips null.
        const Slot& slot = *static_cast<Slot*>(widget);
        width = slot.width;
        height = slot.height;
        // A slot of width 0 reports that it has no size.
        return slot.width > 0;
    }
    void SetImage(const WidgetHandle widget, const int width, const int height,
                  const std::uint32_t* pixels) override {
        // Copies the pixels and replaces the whole vector, so its length shows the size of the
        // latest picture, not of an earlier, larger one.
        static_cast<Slot*>(widget)->image.assign(pixels, pixels + static_cast<std::size_t>(width * height));
    }
    void ResetImage(const WidgetHandle widget) override { ++static_cast<Slot*>(widget)->resets; }
    bool State(const WidgetHandle widget) override { return static_cast<Slot*>(widget)->state; }
    std::uint32_t BackgroundColour() override { return background; }
    // White with alpha 0x80; the expected value of the composited picture is worked out from this
    // colour.
    std::uint32_t background = 0x80FFFFFFu;
};

class WidgetImages : public ::testing::Test {
  protected:
    void TearDown() override {
        ReleaseNoisePatterns();
        ReleaseStringTable();
        StopImages();
    }
    // Game text for the editor's pictures.
    static void UseGameText(const std::string& text) {
        // A fatal assertion returns from the function it stands in and needs a void one, which is
        // why the text is not returned or chained.
        LoadStringTable();
        ASSERT_NE(StringTable::Get(), nullptr);
        StringTable::Get()->Parse(text.c_str(), text.size());
    }
    RecordingToolkit toolkit;
};

TEST_F(WidgetImages, APictureIsFittedMarkedAndCompositedForBothWidgets) {
    RecordingToolkit::Slot first{4, 4};
    RecordingToolkit::Slot second{2, 2};
    const std::vector<std::uint32_t> red(2 * 2, 0xFFFF0000u);
    // The target is the first widget's size; without fit the picture keeps its own.
    CopyImageToWidgets(toolkit, 2, 2, red.data(), {&first, &second}, {.fit = true});
    EXPECT_EQ(first.image, std::vector<std::uint32_t>(16, 0xFFFF0000u));
    EXPECT_EQ(second.image, first.image);
    CopyImageToWidgets(toolkit, 2, 2, red.data(), {nullptr, &second}, {});
    // Four pixels are the picture's own 2 x 2; the sixteen from the fitted copy above are gone.
    EXPECT_EQ(second.image.size(), 4u);

    // A replacing border of 1 on a 4 x 4 picture leaves the middle four.
    CopyImageToWidgets(toolkit, 2, 2, red.data(), {&first, nullptr},
                       {.fit = true, .borderWidth = 1, .borderColour = 0xFF0000FFu, .borderReplaces = true});
    EXPECT_EQ(first.image[0], 0xFF0000FFu);
    // Index 5 is row 1, column 1 of a picture 4 wide (1 * 4 + 1), the first pixel inside the
    // border; index 0 is a corner.
    EXPECT_EQ(first.image[5], 0xFFFF0000u);

    // The tint wins over the border while the second widget's state is on (a tint colour of
    // alpha 0 without game text: the picture stays).
    second.state = true;
    // On a 2 x 2 picture a border of 1 covers every pixel, so red left anywhere shows that the
    // border was not drawn.
    CopyImageToWidgets(toolkit, 2, 2, red.data(), {&second, &second},
                       {.tint = true, .borderWidth = 1, .borderColour = 0xFF0000FFu, .borderReplaces = true});
    EXPECT_EQ(second.image, red);

    // Composited: half-transparent blue over the half-transparent white background.
    const std::vector<std::uint32_t> blue(4, 0x800000FFu);
    CopyImageToWidgets(toolkit, 2, 2, blue.data(), {&second, nullptr}, {.composite = true});
    // Red and green: 255 * (1 - 128/255) = 127 = 0x7F. Blue: 128 + 127 = 255 = 0xFF. The alpha
    // stays at the background's 0x80.
    EXPECT_EQ(second.image[0], 0x807F7FFFu) << "a = 128/255 of blue over white, the background's alpha";
}

TEST_F(WidgetImages, LoadsResetTheFirstWidgetWhenNothingLoadsAndFillsTakeTheWidgetsSize) {
    const platform::support::TestTempDir dir;
    dir.Write("green.tga", testing::MakeTga(2, 1, {0xFF00FF00u, 0xFF00FF00u}));
    RecordingToolkit::Slot slot{4, 2};
    // The path carries no extension; the loader finds green.tga from the base name. Fitting
    // stretches 2 x 1 to the slot's 4 x 2, hence eight pixels.
    ASSERT_TRUE(LoadImageIntoWidget(toolkit, (dir / "green").c_str(), &slot, {.fit = true}));
    EXPECT_EQ(slot.image, std::vector<std::uint32_t>(8, 0xFF00FF00u));
    EXPECT_FALSE(LoadImageIntoWidget(toolkit, (dir / "missing").c_str(), &slot, {}));
    EXPECT_EQ(slot.resets, 1);
    EXPECT_EQ(slot.image.size(), 8u) << "the old picture stays";
    RecordingToolkit::Slot second{1, 1};
    EXPECT_FALSE(LoadImageIntoSecondWidget(toolkit, (dir / "missing").c_str(), &second, {}));
    EXPECT_EQ(second.resets, 0) << "only a first widget is reset";

    FillWidgetImage(toolkit, &slot, 0xFF123456u);
    EXPECT_EQ(slot.image, std::vector<std::uint32_t>(8, 0xFF123456u));

    const TextureRef texture = LoadTextureByBaseName((dir / "green").c_str(), nullptr, 0);
    ASSERT_TRUE(texture);
    RecordingToolkit::Slot preview{3, 3};
    ASSERT_TRUE(LoadTextureIntoWidget(toolkit, texture.Get(), &preview, {.fit = true}, nullptr));
    EXPECT_EQ(preview.image, std::vector<std::uint32_t>(9, 0xFF00FF00u));
    EXPECT_FALSE(LoadTextureIntoWidget(toolkit, nullptr, &preview, {}, nullptr));
}

TEST_F(WidgetImages, NoisePatternsAreTheNamedPictureOnlyAtSixteenSquareAndStayMade) {
    const platform::support::TestTempDir dir;
    dir.Write("fine.tga", testing::MakeTga(16, 16, std::vector<std::uint32_t>(256, 0xFF224466u)));
    dir.Write("big.tga", testing::MakeTga(32, 32, std::vector<std::uint32_t>(1024, 0xFF224466u)));
    UseGameText("[EditorImages]\nNoisePattern1=" + (dir / "fine") + "\nNoisePattern2=" + (dir / "big") +
                "\n");
    const std::vector<std::uint32_t>& one = GetNoisePattern(1);
    EXPECT_EQ(one, std::vector<std::uint32_t>(256, 0xFF224466u));
    // The reference from the first call is still read after this one, so making a second pattern
    // must not move the first.
    const std::vector<std::uint32_t>& two = GetNoisePattern(2);
    ASSERT_EQ(two.size(), 256u);
    EXPECT_NE(two, one) << "a 32 x 32 picture is not used";
    for (const std::uint32_t p : two) EXPECT_EQ(p >> 24, 0xFFu);
    // A copy, because comparing the returned reference with itself would hold even if the pattern
    // had been made anew.
    const std::vector<std::uint32_t> kept = two;
    EXPECT_EQ(GetNoisePattern(2), kept) << "made once";
    EXPECT_TRUE(GetNoisePattern(3).empty());
}

}  // namespace
}  // namespace tessera
