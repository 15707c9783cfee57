#pragma once
// The demo data with an off-screen OpenGL device of 128 x 128 pixels, for the golden images of
// drawn frames. Skips where the machine has no off-screen display.
#include <gtest/gtest.h>

#include <memory>

#include "demo_map_fixture.h"
#include "gfx/d3d8/d3d8_device_factory.h"
#include "gfx/device_facade.h"
#include "gfx/gl/gl_device_factory.h"
#include "gfx/graphics_services.h"
#include "gfx/textures.h"
#include "platform/app/egl_test_support.h"
#include "platform/app/headless_window_system.h"
#include "platform/app/windows.h"
#include "ui/frames/frame_update.h"

namespace tessera::testing {

// An off-screen OpenGL device over a headless window, with the graphics services the game uses.
// Open after the test's data is in place, close before it goes.
class OffscreenGlDevice {
  public:
    void Install() {
        // The base layers reach textures and drawing through the graphics services, as in the game.
        GraphicsServicePort::Install(GraphicsServices());
    }
    // kind kDeviceDirect3D8 opens the Direct3D-8-shaped device over the same OpenGL display.
    void Open(const int width, const int height, const int kind = kDeviceOpenGl) {
        auto system = std::make_unique<platform::app::HeadlessWindowSystem>(
            platform::app::HeadlessOptions{.openGl = true});
        system_ = system.get();
        platform::app::SetWindowSystem(std::move(system));
        ResetDeviceFacade();
        static const RenderDeviceFactories d3d8Devices{d3d8::CreatePlatformRenderDevice};
        static const RenderDeviceFactories glDevices{gl::CreatePlatformRenderDevice};
        RenderDevicePort::Install(kind == kDeviceDirect3D8 ? d3d8Devices : glDevices);
        EnumerateDisplayModes(kind);
        ASSERT_NE(CreateRenderDevice(kind, nullptr, -1, 0, 0), nullptr);
        system_->SetWindowBounds(GetRenderDevice()->GetWindow(), 0, 0, width, height);
        PresentFrame(0);
    }
    void Close() {
        StopImages();
        GraphicsServicePort::TakeBack();
        ResetDeviceFacade();
        platform::app::ResetWindowSystem();
    }
    bool open() const { return system_ != nullptr; }
    // One frame of the interface drawn as its screen layer draws it; the picture when asked.
    static DeviceScreenshot DrawInterfaceFrame(const float seconds, const bool capture) {
        SetBackgroundColor(0xFF000000u);
        BeginFrame();
        UpdateFrames(seconds);
        if (capture) RequestScreenshot();
        PresentFrame(1);
        return capture ? *GetScreenshot() : DeviceScreenshot{};
    }

  private:
    platform::app::HeadlessWindowSystem* system_ = nullptr;
};

class OffscreenGlTest : public DemoMapTest {
  protected:
    void SetUp() override {
        TESSERA_SKIP_WITHOUT_EGL();
        device_.Install();
        DemoMapTest::SetUp();
        device_.Open(128, 128);
    }
    void TearDown() override {
        if (!device_.open()) return;
        DemoMapTest::TearDown();
        device_.Close();
    }
    OffscreenGlDevice device_;
};

}  // namespace tessera::testing
