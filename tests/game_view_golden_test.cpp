// A single-player game on the demo map drawn off-screen on the OpenGL device through the
// interface's frame pass: the world view shows the map through the game camera, and a held arrow
// key moves the view. The first picture matches its golden image.
#include <gtest/gtest.h>

#include "single_player_game_fixture.h"

#include <cstdint>
#include <memory>

#include "gfx/device_facade.h"
#include "gfx/gl/gl_device_factory.h"
#include "gfx/golden_image.h"
#include "gfx/graphics_services.h"
#include "gfx/textures.h"
#include "platform/app/egl_offscreen.h"
#include "platform/app/egl_test_support.h"
#include "platform/app/headless_window_system.h"
#include "platform/app/input_events.h"
#include "platform/app/windows.h"
#include "ui/frames/frame_input.h"
#include "ui/frames/frame_tree.h"
#include "ui/frames/frame_update.h"
#include "sim/units/unit_creation.h"
#include "ui/game/game_ui.h"
#include "world/terrain.h"
#include "world/world_facade.h"

namespace tessera {
namespace {

namespace app = platform::app;

class GameViewGoldenTest : public testing::SinglePlayerGameTest {
  protected:
    void SetUp() override {
        TESSERA_SKIP_WITHOUT_EGL();
        SetGraphicsServiceHooks(MakeGraphicsServiceHooks());
        SinglePlayerGameTest::SetUp();
        auto system = std::make_unique<app::HeadlessWindowSystem>(app::HeadlessOptions{.openGl = true});
        system_ = system.get();
        app::SetWindowSystem(std::move(system));
        ResetDeviceFacade();
        SetRenderDeviceFactory(gl::CreatePlatformRenderDevice);
        EnumerateDisplayModes(kDeviceOpenGl);
        ASSERT_NE(CreateRenderDevice(kDeviceOpenGl, nullptr, -1, 0, 0), nullptr);
        system_->SetWindowBounds(GetRenderDevice()->GetWindow(), 0, 0, 160, 120);
        PresentFrame(0);
        StartFrameTree();
    }
    void TearDown() override {
        if (system_ == nullptr) return;
        EndSinglePlayerGame();
        StopFrameTree();
        SinglePlayerGameTest::TearDown();
        StopImages();
        SetGraphicsServiceHooks({});
        ResetDeviceFacade();
        app::ResetWindowSystem();
    }
    // One drawn frame of the interface, as its screen layer draws it; the picture when asked.
    DeviceScreenshot Frame(const float seconds, const bool capture) {
        SetBackgroundColor(0xFF000000u);
        BeginFrame();
        UpdateFrames(seconds);
        if (capture) RequestScreenshot();
        PresentFrame(1);
        return capture ? *GetScreenshot() : DeviceScreenshot{};
    }
    app::HeadlessWindowSystem* system_ = nullptr;
};

TEST_F(GameViewGoldenTest, TheCameraShowsTheDemoMapAndTheArrowKeysMoveIt) {
    ASSERT_TRUE(StartSinglePlayerGame(map_.c_str()));
    ASSERT_NE(GetGameUI(0, 0), nullptr);
    // The camera looks at the middle of the map, by the plateau's cliff; a unit of the player's
    // there reveals the ground around it, whose shading moves to its new level over a few frames.
    const WorldRect box = GetWorld()->GetCameraBoundsBox();
    Real x = 0.5f * (box.minX + box.maxX);
    Real y = 0.5f * (box.minY + box.maxY);
    GetGameUI(0, 0)->camera().JumpTo(x, y);
    Real facing = 0;
    ASSERT_NE(CreateUnit(0, CodeFromString("kfot"), x, y, facing, 0, 0, 0), nullptr);
    Frames(10);
    for (int frame = 0; frame < 30; ++frame) Frame(0.1f, false);
    const DeviceScreenshot first = Frame(0.02f, true);
    ASSERT_EQ(first.width, 160);
    EXPECT_TRUE(testing::MatchesGoldenImage(first, "demo_camera_view", 8));

    FrameKeyEvent down(kKeyDownEvent, app::kInterfaceKeyRight);
    DispatchFrameEvent(down);
    for (int frame = 0; frame < 10; ++frame) Frame(0.05f, false);
    FrameKeyEvent up(kKeyUpEvent, app::kInterfaceKeyRight);
    DispatchFrameEvent(up);
    const DeviceScreenshot moved = Frame(0.02f, true);
    ASSERT_EQ(moved.pixels.size(), first.pixels.size());
    std::size_t changed = 0;
    for (std::size_t i = 0; i < first.pixels.size(); ++i) changed += first.pixels[i] != moved.pixels[i] ? 1 : 0;
    // The grass is even: what moves is the plateau's cliff, to the left.
    EXPECT_GT(changed, first.pixels.size() / 50) << "the view moved with the camera";
}

}  // namespace
}  // namespace tessera
