#pragma once
// The demo data with an off-screen OpenGL device of 128 x 128 pixels, for the golden images of
// drawn frames. Skips where the machine has no off-screen display.
#include <gtest/gtest.h>

#include <memory>

#include "demo_map_fixture.h"
#include "gfx/device_facade.h"
#include "gfx/gl/gl_device_factory.h"
#include "gfx/graphics_services.h"
#include "gfx/textures.h"
#include "platform/app/egl_test_support.h"
#include "platform/app/headless_window_system.h"
#include "platform/app/windows.h"

namespace tessera::testing {

class OffscreenGlTest : public DemoMapTest {
  protected:
    void SetUp() override {
        TESSERA_SKIP_WITHOUT_EGL();
        // The base layers reach textures and drawing through the graphics services, as in the game.
        SetGraphicsServiceHooks(MakeGraphicsServiceHooks());
        DemoMapTest::SetUp();
        auto system = std::make_unique<platform::app::HeadlessWindowSystem>(
            platform::app::HeadlessOptions{.openGl = true});
        system_ = system.get();
        platform::app::SetWindowSystem(std::move(system));
        ResetDeviceFacade();
        SetRenderDeviceFactory(gl::CreatePlatformRenderDevice);
        EnumerateDisplayModes(kDeviceOpenGl);
        ASSERT_NE(CreateRenderDevice(kDeviceOpenGl, nullptr, -1, 0, 0), nullptr);
        system_->SetWindowBounds(GetRenderDevice()->GetWindow(), 0, 0, 128, 128);
        PresentFrame(0);
    }
    void TearDown() override {
        if (system_ == nullptr) return;
        DemoMapTest::TearDown();
        StopImages();
        SetGraphicsServiceHooks({});
        ResetDeviceFacade();
        platform::app::ResetWindowSystem();
    }
    platform::app::HeadlessWindowSystem* system_ = nullptr;
};

}  // namespace tessera::testing
