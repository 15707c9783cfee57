// Text drawn through the OpenGL device, headless over EGL, against its golden image.
#include <gtest/gtest.h>

#include <cstdlib>
#include <string>

#include "gfx/device_facade.h"
#include "gfx/gl/gl_device_factory.h"
#include "gfx/golden_image.h"
#include "gfx/text/text_engine.h"
#include "gfx/text/text_test_fixture.h"
#include "platform/app/egl_offscreen.h"
#include "platform/app/egl_test_support.h"
#include "platform/app/headless_window_system.h"

namespace tessera::text {
namespace {

namespace app = platform::app;

class TextOnGlTest : public ::testing::Test {
  protected:
    void SetUp() override {
        TESSERA_SKIP_WITHOUT_EGL();
        auto system = std::make_unique<app::HeadlessWindowSystem>(app::HeadlessOptions{.openGl = true});
        system_ = system.get();
        app::SetWindowSystem(std::move(system));
        ResetDeviceFacade();
        static const RenderDeviceMaker devices{gl::CreatePlatformRenderDevice};
        RenderDevicePort::Install(devices);
        EnumerateDisplayModes(kDeviceOpenGl);
        device_ = CreateRenderDevice(kDeviceOpenGl, nullptr, -1, 0, 0);
        ASSERT_NE(device_, nullptr);
    }
    void TearDown() override {
        StopTextEngine();
        ResetDeviceFacade();
        app::ResetWindowSystem();
    }
    DeviceScreenshot Capture() {
        RequestScreenshot();
        PresentFrame(1);
        return *GetScreenshot();
    }
    static std::vector<int> PixelAt(const DeviceScreenshot& shot, const int x, const int y) {
        const std::uint8_t* const p = shot.pixels.data() + (static_cast<std::size_t>(y) * shot.width + x) * 4;
        return {p[0], p[1], p[2]};
    }
    app::HeadlessWindowSystem* system_ = nullptr;
    RenderDevice* device_ = nullptr;
};

TEST_F(TextOnGlTest, ColouredShadowedWrappedTextMatchesItsGoldenImage) {
    system_->SetWindowBounds(device_->GetWindow(), 0, 0, 192, 96);
    PresentFrame(0);
    SetBackgroundColor(0xFF304060u);
    Capture();
    StartTextEngine();
    ASSERT_EQ(GetScreenPixelWidth(), 192);
    ASSERT_EQ(GetScreenPixelHeight(), 96);
    TextFont* font = nullptr;
    ASSERT_NE(CreateTextFont(testing::DemoFontPath().c_str(), &font, 0.2f, 0), 0);
    SetViewport(0.0f, 1.0f, 0.0f, 1.0f, 0.0f, 1.0f);
    const float position[3] = {0.05f, 0.0f, 0.0f};
    const std::uint32_t white = 0xFFFFFFFFu;
    TextBlock* block = nullptr;
    ASSERT_EQ(CreateTextBlock(font, "|cFFFF5030Red|r and |cFF40FF60green|r words wrap", 0.2f, position, 0.9f, 0.95f, 0.0f,
                              &block, 0, 0, 0, &white, 0.0f),
              1);
    const float offset[2] = {0.01f, -0.02f};
    EnableTextShadow(block, offset, 0xFF000000u);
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
            red |= bgr[2] > 200 && bgr[1] < 120 && bgr[0] < 100;
            green |= bgr[1] > 200 && bgr[2] < 120;
            shadow |= bgr[0] < 0x30 && bgr[1] < 0x20 && bgr[2] < 0x20;
        }
    }
    EXPECT_TRUE(red);
    EXPECT_TRUE(green);
    EXPECT_TRUE(shadow);
    DestroyTextBlock(&block);
}

}  // namespace
}  // namespace tessera::text
