// A single-player game on the demo map drawn off-screen (on the OpenGL device, and once on the
// Direct3D-8-shaped one) through the
// interface's frame pass: the world view shows the map through the game camera, and a held arrow
// key moves the view. The first picture matches its golden image.
#include <gtest/gtest.h>

#include "game_interface_fixture.h"
#include "offscreen_gl_fixture.h"
#include "picture_frames.h"
#include "single_player_game_fixture.h"

#include <algorithm>
#include <cstdint>
#include <cstdlib>
#include <memory>
#include <vector>

#include "gfx/device_facade.h"
#include "gfx/gl/gl_device_factory.h"
#include "gfx/golden_image.h"
#include "gfx/graphics_services.h"
#include "gfx/textures.h"
#include "model/model_resources.h"
#include "model/scene_model_instance.h"
#include "object/handle_table.h"
#include "platform/app/egl_offscreen.h"
#include "platform/app/egl_test_support.h"
#include "platform/app/headless_window_system.h"
#include "platform/app/input_events.h"
#include "platform/app/windows.h"
#include "sim/units/core/unit.h"
#include "sim/units/core/unit_queries.h"
#include "sim/units/lifecycle/unit_creation.h"
#include "sim/units/orders/order_commands.h"
#include "ui/frames/frame_input.h"
#include "ui/frames/frame_tree.h"
#include "ui/frames/frame_update.h"
#include "ui/game/command/command_card_panel.h"
#include "ui/game/game_ui.h"
#include "ui/game/input/chat_entry_box.h"
#include "ui/game/world/world_events.h"
#include "world/terrain/terrain.h"
#include "world/world_facade.h"

namespace tessera {
namespace {

namespace app = platform::app;

class GameViewGoldenTest : public testing::SinglePlayerGameTest {
  protected:
    void SetUp() override {
        TESSERA_SKIP_WITHOUT_EGL();
        device_.Install();
        SinglePlayerGameTest::SetUp();
        // The units show their models.
        StartModelResources();
        device_.Open(Width(), Height(), DeviceKind());
        StartFrameTree();
    }
    void TearDown() override {
        if (!device_.open()) return;
        EndSinglePlayerGame();
        StopFrameTree();
        SinglePlayerGameTest::TearDown();
        StopModelResources();
        device_.Close();
    }
    virtual int DeviceKind() const { return kDeviceOpenGl; }
    virtual int Width() const { return 160; }
    virtual int Height() const { return 120; }
    static DeviceScreenshot Frame(const float seconds, const bool capture) {
        return testing::OffscreenGlDevice::DrawInterfaceFrame(seconds, capture);
    }
    // The first picture of the camera over the middle of the demo map.
    DeviceScreenshot CameraView() {
        EXPECT_TRUE(StartSinglePlayerGame(map_.c_str()));
        if (GetGameUI() == nullptr) return {};
        // The camera looks at the middle of the map, by the plateau's cliff; a unit of the player's
        // there reveals the ground around it, whose shading moves to its new level over a few frames.
        const WorldRect box = GetWorld()->CameraBounds().GetCameraBoundsBox();
        Real x = 0.5f * (box.minX + box.maxX);
        Real y = 0.5f * (box.minY + box.maxY);
        GetGameUI()->view().camera().JumpTo(x, y);
        Real facing = 0;
        EXPECT_NE(CreateUnit(0, CodeFromString("kfot"), x, y, facing, 0, 0, 0), nullptr);
        Frames(10);
        for (int frame = 0; frame < 30; ++frame) Frame(0.1f, false);
        return Frame(0.02f, true);
    }
    testing::OffscreenGlDevice device_;
};

// The start of the demo map at the camera the game starts with, in a picture of a quarter of an
// 800 x 600 window.
class StartViewGoldenTest : public GameViewGoldenTest {
  protected:
    int Width() const override { return 400; }
    int Height() const override { return 300; }
};

// The game drawn through the Direct3D-8-shaped device gives the OpenGL device's picture.
class D3d8GameViewGoldenTest : public GameViewGoldenTest {
  protected:
    int DeviceKind() const override { return kDeviceDirect3D8; }
};

TEST_F(GameViewGoldenTest, TheCameraShowsTheDemoMapAndTheArrowKeysMoveIt) {
    const DeviceScreenshot first = CameraView();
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

TEST_F(GameViewGoldenTest, ADragOverTheGroundShowsTheSelectionBox) {
    ASSERT_TRUE(StartSinglePlayerGame(map_.c_str()));
    GameUI* const root = GetGameUI();
    ASSERT_NE(root, nullptr);
    for (int frame = 0; frame < 5; ++frame) Frame(0.05f, false);
    UIRect rect;
    ASSERT_TRUE(root->view().worldView()->GetRect(rect));
    const auto mouse = testing::SendMouseEvent;
    const float x0 = rect.left + 0.3f * rect.Width();
    const float y0 = rect.bottom + 0.3f * rect.Height();
    const float x1 = rect.left + 0.7f * rect.Width();
    const float y1 = rect.bottom + 0.6f * rect.Height();
    const DeviceScreenshot before = Frame(0.02f, true);
    mouse(kMouseMoveEvent, x0, y0, 0);
    mouse(kMouseDownEvent, x0, y0, kLeftMouseButton);
    mouse(kMouseMoveEvent, x1, y1, 0);
    ASSERT_TRUE(root->input().selectionController().boxLive());
    const DeviceScreenshot during = Frame(0.02f, true);
    mouse(kMouseUpEvent, x1, y1, kLeftMouseButton);
    EXPECT_FALSE(root->input().selectionController().boxLive());
    ASSERT_EQ(before.pixels.size(), during.pixels.size());
    // The outline's colour (green and blue, no red, in either channel order) where the ground was.
    std::size_t outline = 0;
    for (std::size_t i = 0; i + 3 < during.pixels.size(); i += 4) {
        const int first = during.pixels[i];
        const int third = during.pixels[i + 2];
        const bool boxColour = during.pixels[i + 1] > 200 && std::min(first, third) < 40 && std::max(first, third) > 200;
        const bool changed = during.pixels[i + 1] != before.pixels[i + 1];
        outline += boxColour && changed ? 1 : 0;
    }
    EXPECT_GT(outline, 100u) << "the two outlines of the box";
}

TEST_F(GameViewGoldenTest, ASelectedUnitsCommandButtonsAreDrawnAtTheConsolesCorner) {
    ASSERT_TRUE(StartSinglePlayerGame(map_.c_str()));
    GameUI* const root = GetGameUI();
    ASSERT_NE(root, nullptr);
    const WorldRect box = GetWorld()->CameraBounds().GetCameraBoundsBox();
    Real x = 0.5f * (box.minX + box.maxX);
    Real y = 0.5f * (box.minY + box.maxY);
    root->view().camera().JumpTo(x, y);
    Real facing = 0;
    Unit* const unit = CreateUnit(0, CodeFromString("kfot"), x, y, facing, 0, 0, 0);
    ASSERT_NE(unit, nullptr);
    Frames(5);
    const DeviceScreenshot before = Frame(0.02f, true);
    std::vector<Unit*> selection{unit};
    ASSERT_TRUE(SendSelectionChange(selection, selection_mode::kReplace));
    Frames(12);
    for (int frame = 0; frame < 3; ++frame) Frame(0.02f, false);
    const DeviceScreenshot after = Frame(0.02f, true);
    ASSERT_EQ(after.pixels.size(), before.pixels.size());
    // The buttons' plain squares in the card's corner: the console's band at the bottom right
    // changes (the portrait and the selection panel change with the selection too).
    const auto changedIn = [&](const int x0, const int x1, const int y0, const int y1) {
        std::size_t changed = 0;
        for (int row = y0; row < y1; ++row) {
            for (int column = x0; column < x1; ++column) {
                const std::size_t at = (static_cast<std::size_t>(row) * static_cast<std::size_t>(after.width) +
                                        static_cast<std::size_t>(column)) * 4;
                changed += before.pixels[at] != after.pixels[at] || before.pixels[at + 1] != after.pixels[at + 1] ? 1 : 0;
            }
        }
        return changed;
    };
    const int w = after.width;
    const int h = after.height;
    // Rows top first: the card sits in the bottom rows at the right.
    EXPECT_GT(changedIn(w * 3 / 4, w, h * 4 / 5, h), 100u) << "the command buttons are drawn";
}

// Backdrop-less coloured frames and a model frame added to the running game's interface root are
// drawn over the world, a clipping frame cutting off its child.
TEST_F(GameViewGoldenTest, AFrameTreeWithAModelFrameIsDrawnOverTheWorld) {
    const DeviceScreenshot world = CameraView();
    ASSERT_EQ(world.width, 160);
    GameUI* const root = GetGameUI();
    ASSERT_NE(root, nullptr);
    // Above the world view and the console's frames.
    constexpr std::int32_t kOverWorld = 5000;
    const auto panel = testing::AddColourFrame(*root, 1, kOverWorld, {0.25f, 0.1f, 0.5f, 0.35f});
    panel->SetOwnStyle(kFrameStyleClipsChildren);
    panel->AddStyle(kFrameStyleClipsChildren);
    testing::AddColourFrame(*panel, 2, 0, {0.2f, 0.15f, 0.3f, 0.25f});
    testing::AddColourFrame(*root, 3, kOverWorld + 1, {0.3f, 0.45f, 0.45f, 0.6f});
    const auto footman = testing::AddFootmanFrame(*root, kOverWorld + 2, {0.2f, 0.6f, 0.35f, 0.75f});
    ASSERT_NE(footman, nullptr);
    for (int frame = 0; frame < 3; ++frame) Frame(0.05f, false);
    const DeviceScreenshot shot = Frame(0.02f, true);
    ASSERT_EQ(shot.pixels.size(), world.pixels.size());
    EXPECT_TRUE(testing::MatchesGoldenImage(shot, "frame_tree_over_world", 8));

    // The model frame takes the mouse where its model is, not over the rest of its rectangle.
    const auto at = [&](const float x, const float y) {
        FrameMouseEvent move(kMouseMoveEvent);
        move.x = x;
        move.y = y;
        return FindFrameAt(*root, move);
    };
    EXPECT_EQ(at(0.675f, 0.25f), footman.Get());
    EXPECT_NE(at(0.61f, 0.33f), footman.Get());
    EXPECT_EQ(at(0.3f, 0.4f), panel.Get()) << "a coloured frame takes its whole rectangle";
}

// At the camera a game starts with, over the local player's start, the battlefield reads: the
// ground shows its tiles and their variations, and every unit of the player in the picture stands
// at least 40 pixels tall in an 800 x 600 window.
TEST_F(StartViewGoldenTest, TheDemoMapsStartShowsUnitsAPlayerCanReadOnVariedGround) {
    ASSERT_TRUE(StartSinglePlayerGame(map_.c_str()));
    GameUI* const root = GetGameUI();
    ASSERT_NE(root, nullptr);
    Frames(10);
    for (int frame = 0; frame < 30; ++frame) Frame(0.1f, false);
    const DeviceScreenshot start = Frame(0.02f, true);
    ASSERT_EQ(start.width, 400);
    EXPECT_TRUE(testing::MatchesGoldenImage(start, "demo_start_view", 8));

    // The interface is 0.6 high: 1000 pixels of an 800 x 600 window to one interface unit.
    constexpr float kPixelsPerUnit = 1000.0f;
    constexpr float kInterfaceWidth = 0.8f;
    constexpr float kInterfaceHeight = 0.6f;
    // The console's top edge, 465 pixels down an 800 x 600 window.
    constexpr float kConsoleTop = 0.135f;
    int measured = 0;
    for (const ObjectHandle handle : root->view().worldView()->GetDrawnUnits()) {
        const Unit* const unit = AsUnit(ResolveHandle(handle));
        if (unit == nullptr || unit->OwnerPlayerIndex() != 0 || IsUnitStructure(*unit)) continue;
        const auto* const model = dynamic_cast<const SceneModelInstance*>(unit->GetShownModel());
        ASSERT_NE(model, nullptr);
        Float3 max{};
        Float3 min{};
        model->GetInstanceBoundingBox(max, min);
        const Vector3 feet = model->GetPosition();
        float x = 0.0f;
        float low = 0.0f;
        float high = 0.0f;
        ASSERT_TRUE(root->view().worldView()->ProjectToScreen(feet, x, low));
        ASSERT_TRUE(root->view().worldView()->ProjectToScreen({feet.x, feet.y, feet.z + max[2]}, x, high));
        // Only the units the player sees: standing in the picture, above the console.
        if (x < 0.0f || x > kInterfaceWidth || low < kConsoleTop || low > kInterfaceHeight) continue;
        EXPECT_GE((high - low) * kPixelsPerUnit, 40.0f) << "a unit of type " << unit->typeRecord;
        ++measured;
    }
    EXPECT_GE(measured, 2) << "the start shows the player's units";

    // The ground is no single green: the middle band of the picture, above the console, holds many
    // shades.
    std::vector<std::uint32_t> shades;
    for (int row = start.height / 3; row < start.height / 2; row += 3) {
        for (int column = 0; column < start.width; column += 3) {
            const std::size_t at = (static_cast<std::size_t>(row) * static_cast<std::size_t>(start.width) +
                                    static_cast<std::size_t>(column)) *
                                   4;
            shades.push_back(static_cast<std::uint32_t>(start.pixels[at] >> 3) << 10 |
                             static_cast<std::uint32_t>(start.pixels[at + 1] >> 3) << 5 |
                             (start.pixels[at + 2] >> 3));
        }
    }
    std::sort(shades.begin(), shades.end());
    shades.erase(std::unique(shades.begin(), shades.end()), shades.end());
    EXPECT_GE(shades.size(), 40u);
}

TEST_F(D3d8GameViewGoldenTest, TheCameraShowsTheDemoMapAsTheOpenGlDeviceDoes) {
    const DeviceScreenshot first = CameraView();
    ASSERT_EQ(first.width, 160);
    // The ground's textures are fine-grained: the two devices' samplings of a texel edge may
    // differ by a few shades more than a plain picture's.
    EXPECT_TRUE(testing::MatchesGoldenImage(first, "demo_camera_view", 12));
}

TEST_F(GameViewGoldenTest, EnterOpensTheChatBoxAlongTheConsolesTopEdge) {
    ASSERT_TRUE(StartSinglePlayerGame(map_.c_str()));
    GameUI* const root = GetGameUI();
    ASSERT_NE(root, nullptr);
    Frames(5);
    for (int frame = 0; frame < 3; ++frame) Frame(0.02f, false);
    FrameKeyEvent enter(kKeyDownEvent, kKeyEnter);
    DispatchFrameEvent(enter);
    ASSERT_TRUE(root->chatBox()->shown());
    for (int frame = 0; frame < 3; ++frame) Frame(0.02f, false);
    const DeviceScreenshot open = Frame(0.02f, true);
    // Rows top first. The box lies along the console's top edge between the side margins: its
    // backdrop differs from the ground beside it, which is the ground above it (the ground's
    // texture varies a little from point to point).
    const auto green = [&](const int percentX, const int percentY) {
        const std::size_t at = (static_cast<std::size_t>(open.height * percentY / 100) *
                                    static_cast<std::size_t>(open.width) +
                                static_cast<std::size_t>(open.width * percentX / 100)) * 4;
        return static_cast<int>(open.pixels[at + 1]);
    };
    constexpr int kGroundShades = 3;
    EXPECT_NEAR(green(10, 76), green(10, 60), kGroundShades) << "the ground beside the box is plain ground";
    EXPECT_NE(green(50, 76), green(10, 76)) << "the box is drawn between the margins";
    EXPECT_NE(green(30, 76), green(10, 76));
    EXPECT_NEAR(green(50, 60), green(10, 60), kGroundShades) << "nothing above the box";
}

}  // namespace
}  // namespace tessera
