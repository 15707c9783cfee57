// Text drawn through the OpenGL device, headless over EGL, against its golden image.
#include <gtest/gtest.h>

#include <cmath>
#include <cstdlib>
#include <string>

#include "gfx/device_facade.h"
#include "gfx/gl/gl_device_factory.h"
#include "gfx/golden_image.h"
#include "gfx/text/fonts.h"
#include "gfx/text/text_engine.h"
#include "gfx/text/text_test_fixture.h"
#include "gfx/text/text_types.h"
#include "platform/app/egl_offscreen.h"
#include "platform/app/egl_test_support.h"
#include "platform/app/headless_window_system.h"

namespace tessera::text {
namespace {

namespace app = platform::app;

// Gives each test its own headless window system and OpenGL device. Both pointers only observe:
// the window system belongs to the application layer once installed, and TearDown resets the
// device through the facade.
class TextOnGlTest : public ::testing::Test {
  protected:
    void SetUp() override {
        // Comes first, so that without EGL nothing has been installed when the test is skipped.
        TESSERA_SKIP_WITHOUT_EGL();
        auto system = std::make_unique<app::HeadlessWindowSystem>(app::HeadlessOptions{.openGl = true});
        // The raw pointer is taken before the move, which empties the unique_ptr; StartOnScreen
        // needs it to resize the window.
        system_ = system.get();
        app::SetWindowSystem(std::move(system));
        ResetDeviceFacade();
        static const RenderDeviceFactories devices{gl::CreatePlatformRenderDevice};
        RenderDevicePort::Install(devices);
        EnumerateDisplayModes(kDeviceOpenGl);
        device_ = CreateRenderDevice(kDeviceOpenGl, nullptr, -1, 0, 0);
        ASSERT_NE(device_, nullptr);
    }
    // Runs after a skipped or failed SetUp as well, so it touches neither member pointer. The text
    // engine stops first, while the device and window it was started on still exist.
    void TearDown() override {
        StopTextEngine();
        ResetDeviceFacade();
        app::ResetWindowSystem();
    }
    DeviceScreenshot Capture() {
        // The request has to precede the present, as the frame presented next is the one captured.
        // The result is returned by value, so a test can keep it past later frames.
        RequestScreenshot();
        PresentFrame(1);
        return *GetScreenshot();
    }
    static std::vector<int> PixelAt(const DeviceScreenshot& shot, const int x, const int y) {
        // Rows are packed at four bytes a pixel, in the order blue, green, red; the fourth byte is
        // left out.
        const std::uint8_t* const p = shot.pixels.data() + (static_cast<std::size_t>(y) * shot.width + x) * 4;
        return {p[0], p[1], p[2]};
    }
    // The window at the given size over the background, and the text engine started on it.
    void StartOnScreen(const int width, const int height, const std::uint32_t background) {
        // The window gets its size before the engine starts, and the asserts below confirm the
        // size the engine sees. They return only from this helper, which is why the tests wrap the
        // call in ASSERT_NO_FATAL_FAILURE.
        system_->SetWindowBounds(device_->GetWindow(), 0, 0, width, height);
        PresentFrame(0);
        SetBackgroundColor(background);
        Capture();
        StartTextEngine();
        ASSERT_EQ(GetScreenPixelWidth(), width);
        ASSERT_EQ(GetScreenPixelHeight(), height);
        // With a viewport one unit wide and high, ComputeTextOrigin divides by 1, so block
        // positions are fractions of the window.
        SetViewport(0.0f, 1.0f, 0.0f, 1.0f, 0.0f, 1.0f);
    }
    app::HeadlessWindowSystem* system_ = nullptr;
    RenderDevice* device_ = nullptr;
};

TEST_F(TextOnGlTest, ColouredShadowedWrappedTextMatchesItsGoldenImage) {
    ASSERT_NO_FATAL_FAILURE(StartOnScreen(192, 96, 0xFF304060u));
    TextFont* font = nullptr;
    // 0.2 of 96 rows is 19.2 pixels, below the cap of 32, so the font is not cut down.
    ASSERT_NE(CreateTextFont(testing::DemoFontPath().c_str(), &font, 0.2f, 0), 0);
    const float position[3] = {0.05f, 0.0f, 0.0f};
    const std::uint32_t white = 0xFFFFFFFFu;
    TextBlock* block = nullptr;
    ASSERT_EQ(CreateTextBlock(font, "|cFFFF5030Red|r and |cFF40FF60green|r words wrap", 0.2f, position, 0.9f, 0.95f, 0.0f,
                              &block, 0, 0, 0, &white, 0.0f),
              1);
    const float offset[2] = {0.01f, -0.02f};
    EnableTextShadow(block, offset, 0xFF000000u);
    // The text holds no line feed, so a second line can only come from wrapping at the box's
    // width.
    ASSERT_GE(block->lineCount, 2);
    DrawTextBlock(block);
    const DeviceScreenshot shot = Capture();
    EXPECT_TRUE(tessera::testing::MatchesGoldenImage(shot, "text_coloured_shadowed_wrapped", 8));
    // Somewhere red and somewhere green are drawn, and the shadow is darker than the ground.
    bool red = false;
    bool green = false;
    bool shadow = false;
    for (int y = 0; y < shot.height; ++y) {
        for (int x = 0; x < shot.width; ++x) {
            const std::vector<int> bgr = PixelAt(shot, x, y);
            // The limits leave room for blended edges around the pure colours: red text is 48, 80,
            // 255 in blue, green, red order, and green text 96, 255, 64.
            red |= bgr[2] > 200 && bgr[1] < 120 && bgr[0] < 100;
            green |= bgr[1] > 200 && bgr[2] < 120;
            // The ground is 0x60, 0x40, 0x30 in this order. Blending it with the red, green or
            // white text never brings blue below 0x30, so only the black shadow can pass.
            shadow |= bgr[0] < 0x30 && bgr[1] < 0x20 && bgr[2] < 0x20;
        }
    }
    EXPECT_TRUE(red);
    EXPECT_TRUE(green);
    EXPECT_TRUE(shadow);
    DestroyTextBlock(&block);
}

// Thin glyphs at the interface's small sizes on a 640 x 480 screen, through the interface's fonts:
// each character takes its own colour (red, green, blue in turn), and every glyph but the spaces
// must light some pixel of its colour within its own columns.
TEST_F(TextOnGlTest, EveryGlyphOfSmallInterfaceTextDraws) {
    ASSERT_NO_FATAL_FAILURE(StartOnScreen(640, 480, 0xFF000000u));
    const std::string shown = "Ili: Level 1";
    const char* const channels[3] = {"|cFFFF0000", "|cFF00FF00", "|cFF0000FF"};
    std::string coded;
    // The colour follows the index, spaces included, so neighbouring characters always differ in
    // colour. The codes themselves must add no glyphs, which the size check on the quads confirms.
    for (std::size_t i = 0; i < shown.size(); ++i) coded += channels[i % 3] + shown.substr(i, 1) + "|r";
    // Heights in interface units (0.6 is the screen's height, 480 pixels).
    const struct {
        const char* what;
        float fontHeight;
        float lineHeight;
    } cases[] = {
        {"a caption at its font's own size, 9 pixels", 0.011f, 0.011f},
        {"a 5-pixel font, whose stems are one column wide", 0.00625f, 0.00625f},
        {"the unit card's subtitle: 8-pixel lines of the 10-pixel interface font", 0.012f, 0.01f},
        {"the smallest captions: 6-pixel lines of the 10-pixel font", 0.012f, 0.008f},
    };
    const std::string path = testing::DemoFontPath();
    for (const auto& c : cases) {
        SCOPED_TRACE(c.what);
        const FontRef font = FontRef::Adopt(FontCache(path.c_str(), 0, c.fontHeight));
        ASSERT_NE(font, nullptr);
        const std::uint32_t white = 0xFFFFFFFFu;
        const float position[3] = {0.1f, 0.3f, 0.0f};
        FontStringSetup setup;
        setup.color = &white;
        setup.position = position;
        setup.lineHeight = c.lineHeight;
        setup.boxWidth = 0.6f;
        // A box exactly one line high gives a line limit of 1, so the text stays on one line
        // whatever the case's height.
        setup.boxHeight = c.lineHeight;
        setup.style = kFontAlignLeft | kFontAlignMiddle | kFontSingleLine;
        const FontStringRef string = FontStringRef::Adopt(CreateFontString(font.Get(), coded.c_str(), setup));
        const TextBlock* const block = string->GetTextBlock();
        ASSERT_NE(block, nullptr);
        ASSERT_EQ(block->lineCount, 1);
        // One batch keeps the quads in text order, so a character's index finds its quad directly.
        ASSERT_EQ(block->lines[0].batchCount, 1);
        const std::vector<float>& quads = block->lines[0].batches[0].positions;
        // Four corners of three coordinates make 12 floats a character. Spaces have quads too, or
        // the indices below would slip after the first one.
        ASSERT_EQ(quads.size(), shown.size() * 12);
        PresentFrame(0);
        string->Draw();
        const DeviceScreenshot shot = Capture();
        // originX is a fraction of the viewport while the quads are in pixels, so it is scaled
        // before the two are added.
        const float originX = std::round(block->originX * static_cast<float>(shot.width));
        for (std::size_t i = 0; i < shown.size(); ++i) {
            if (shown[i] == ' ') continue;
            // Index 0 is red, byte 2; index 1 is green, byte 1; index 2 is blue, byte 0.
            const int channel = 2 - static_cast<int>(i % 3);  // the capture's bytes are blue, green, red
            const int left = static_cast<int>(std::floor(originX + quads[i * 12]));
            // Floats 0 and 3 are the x of the quad's first two corners. Rounding outwards takes in
            // columns the glyph covers only partly, and the loop below keeps them inside the
            // image.
            const int right = static_cast<int>(std::ceil(originX + quads[i * 12 + 3]));
            int brightest = 0;
            for (int y = 0; y < shot.height; ++y) {
                for (int x = std::max(left, 0); x < std::min(right, shot.width); ++x) {
                    // Only the glyph's own channel counts. Light from a neighbour in the same
                    // columns is in another channel and cannot hide a glyph that failed to draw.
                    brightest = std::max(brightest, PixelAt(shot, x, y)[static_cast<std::size_t>(channel)]);
                }
            }
            // The ground is black, so a missing glyph leaves 0 here, while a thin stem blended to
            // a fraction of 255 still passes.
            EXPECT_GT(brightest, 24) << "'" << shown[i] << "' at character " << i << ", columns " << left
                                     << " to " << right;
        }
    }
}

}  // namespace
}  // namespace tessera::text
