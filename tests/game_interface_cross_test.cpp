// The in-game interface over a single-player game on the demo map, started as the program starts
// it: the root is the current root frame, the arrow keys and the wheel reach the camera through
// the frame layer's input routing and move it within the map's camera bounds, a press on a unit
// in the world view becomes world events, and without a game the facade does nothing.

#include <gtest/gtest.h>

#include "single_player_game_fixture.h"

#include <utility>
#include <vector>

#include "game/game.h"
#include "model/model_resources.h"
#include "platform/app/input_events.h"
#include "platform/objects/event_dispatch.h"
#include "sim/units/core/unit.h"
#include "sim/units/lifecycle/unit_creation.h"
#include "sim/units/placement/unit_ground_placement.h"
#include "ui/frames/focus_scopes.h"
#include "ui/frames/frame_input.h"
#include "ui/frames/frame_runtime.h"
#include "ui/frames/frame_tree.h"
#include "ui/frames/frame_update.h"
#include "ui/frontend/start/provider_game_start.h"
#include "ui/game/game_ui.h"
#include "ui/game/game_ui_facade.h"
#include "ui/game/world/world_events.h"
#include "world/map/map_caches.h"
#include "world/map/map_info.h"
#include "world/terrain/terrain.h"
#include "world/world_facade.h"

namespace tessera {
namespace {

namespace app = platform::app;

// Records the world view's events.
class EventRecorder final : public platform::objects::EventListener {
  public:
    int OnEvent(std::int32_t, platform::objects::Event* event) override {
        codes.push_back(event->code);
        if (const auto* const hover = dynamic_cast<const WorldHoverEvent*>(event)) {
            hovers.emplace_back(hover->agent, hover->entering);
        }
        return 1;
    }
    std::vector<std::uint32_t> codes;
    std::vector<std::pair<ObjectHandle, bool>> hovers;
};

class GameInterfaceCrossTest : public testing::SinglePlayerGameTest {
  protected:
    void SetUp() override {
        SinglePlayerGameTest::SetUp();
        // The units show their models, which the world view's picks test.
        StartModelResources();
        StartFrameTree();
    }
    void TearDown() override {
        EndSinglePlayerGame();
        StopFrameTree();
        SinglePlayerGameTest::TearDown();
        // After the units, whose models it holds.
        StopModelResources();
    }
    // A point of a unit's body, a little above the feet of its model.
    static Vector3 BodyPoint(const Unit& unit) {
        const Vector3 feet = GetUnitViewPosition(unit).point;
        return {feet.x, feet.y, feet.z + 40.0f};
    }
    // One pass of the interface, as the frame layer's screen layer runs it.
    static void Pass(const float seconds) { UpdateFrames(seconds); }
    static void Key(const std::uint32_t code, const std::uint32_t key) {
        FrameKeyEvent event(code, key);
        DispatchFrameEvent(event);
    }
    static void Mouse(const std::uint32_t code, const float x, const float y, const std::uint32_t button,
                      const std::int32_t wheel = 0) {
        FrameMouseEvent event(code);
        event.x = x;
        event.y = y;
        event.buttonMask = button;
        event.heldMask = code == kMouseDownEvent ? button : 0;
        event.wheel = wheel;
        DispatchFrameEvent(event);
    }
};

TEST_F(GameInterfaceCrossTest, ArrowKeysAndTheWheelMoveTheCameraWithinTheMapsBounds) {
    ASSERT_TRUE(StartSinglePlayerGame(map_.c_str()));
    GameUI* const root = GetGameUI();
    ASSERT_NE(root, nullptr);
    EXPECT_EQ(GetRootFrame(), root);
    const WorldRect box = GetWorld()->CameraBounds().GetCameraBoundsBox();
    Pass(0.02f);
    const Vector3 start = root->view().camera().GetTarget();
    // It starts over player 0's start location.
    std::vector<MapPlayer> players;
    ASSERT_NE(GetCachedMapInfo(map_.c_str(), nullptr, &players, nullptr, nullptr), 0);
    ASSERT_FALSE(players.empty());
    ASSERT_EQ(players[0].number, 0);
    const Vector3 home = root->view().camera().ClampToBounds({players[0].startX, players[0].startY, 0.0f});
    EXPECT_NEAR(start.x, home.x, 1.0f);
    EXPECT_NEAR(start.y, home.y, 1.0f);
    // Down first, so that up has room to move.
    Key(kKeyDownEvent, app::kInterfaceKeyDown);
    for (int frame = 0; frame < 200; ++frame) Pass(0.05f);
    Key(kKeyUpEvent, app::kInterfaceKeyDown);
    EXPECT_NEAR(root->view().camera().TargetPoint().y, box.minY, 1.0f);
    const Vector3 low = root->view().camera().GetTarget();

    // Up scrolls forward (north at the standard rotation) until the bounds stop it.
    Key(kKeyDownEvent, app::kInterfaceKeyUp);
    for (int frame = 0; frame < 10; ++frame) Pass(0.02f);
    const Vector3 moved = root->view().camera().GetTarget();
    EXPECT_GT(moved.y, low.y + 100.0f);
    for (int frame = 0; frame < 200; ++frame) Pass(0.05f);
    Key(kKeyUpEvent, app::kInterfaceKeyUp);
    EXPECT_LE(root->view().camera().TargetPoint().y, box.maxY + 0.5f);
    EXPECT_GE(root->view().camera().TargetPoint().y, box.maxY - 1.0f);

    Key(kKeyDownEvent, app::kInterfaceKeyLeft);
    for (int frame = 0; frame < 200; ++frame) Pass(0.05f);
    Key(kKeyUpEvent, app::kInterfaceKeyLeft);
    EXPECT_NEAR(root->view().camera().TargetPoint().x, box.minX, 1.0f);

    // The wheel over the world view steps the zoom.
    Mouse(kMouseMoveEvent, 0.4f, 0.35f, 0);
    Pass(0.02f);
    Mouse(kMouseWheelEvent, 0.4f, 0.35f, 0, 120);
    EXPECT_EQ(root->view().camera().ZoomLevel(), 1);
    EXPECT_TRUE(root->view().camera().IsFieldChanging(GameCamera::kDistance));

    EndSinglePlayerGame();
    EXPECT_EQ(GetGameUI(), nullptr);
    EXPECT_EQ(GetRootFrame(), GetInterfaceRoot());
}

TEST_F(GameInterfaceCrossTest, APressOnAUnitPostsAClickThenAGroundPress) {
    ASSERT_TRUE(StartSinglePlayerGame(map_.c_str()));
    GameUI* const root = GetGameUI();
    ASSERT_NE(root, nullptr);
    const WorldRect box = GetWorld()->CameraBounds().GetCameraBoundsBox();
    Real x = 0.5f * (box.minX + box.maxX);
    Real y = 0.5f * (box.minY + box.maxY);
    Real facing = 0;
    Unit* const unit = CreateUnit(0, CodeFromString("kfot"), x, y, facing, 0, 0, 0);
    ASSERT_NE(unit, nullptr);
    root->view().camera().JumpTo(x, y);
    for (int frame = 0; frame < 5; ++frame) Pass(0.02f);

    EventRecorder recorder;
    WorldFrame* const view = root->view().worldView();
    for (const std::uint32_t code : {kWorldObjectClickEvent, kWorldGroundPressEvent}) {
        view->RegisterHandler(code, &recorder, 0);
    }
    UIRect rect;
    ASSERT_TRUE(view->GetRect(rect));
    const float cx = 0.5f * (rect.left + rect.right);
    const float cy = 0.5f * (rect.bottom + rect.top);
    PickRequest pick;
    pick.wants = kPickWantsObjects | kPickWantsGround;
    ASSERT_EQ(view->PickAt(cx, cy, pick, true, true), kPickObject) << pick.outPoint.x << "," << pick.outPoint.y;
    EXPECT_EQ(pick.outAgent, unit->Handle());

    Mouse(kMouseMoveEvent, cx, cy, 0);
    Pass(0.0f);
    Mouse(kMouseDownEvent, cx, cy, kLeftMouseButton);
    Mouse(kMouseUpEvent, cx, cy, kLeftMouseButton);
    EXPECT_EQ(recorder.codes, (std::vector<std::uint32_t>{kWorldObjectClickEvent, kWorldGroundPressEvent}));
    recorder.codes.clear();
    Mouse(kMouseDownEvent, cx, cy, kRightMouseButton);
    Mouse(kMouseUpEvent, cx, cy, kRightMouseButton);
    EXPECT_EQ(recorder.codes, (std::vector<std::uint32_t>{kWorldObjectClickEvent}));
    platform::objects::GetSubscriptionTable().DropListener(&recorder);
}

TEST_F(GameInterfaceCrossTest, MovingFromUnitToUnitLeavesOneAndEntersTheOther) {
    ASSERT_TRUE(StartSinglePlayerGame(map_.c_str()));
    GameUI* const root = GetGameUI();
    ASSERT_NE(root, nullptr);
    WorldFrame* const view = root->view().worldView();
    for (int frame = 0; frame < 3; ++frame) Pass(0.02f);
    UIRect rect;
    ASSERT_TRUE(view->GetRect(rect));
    const float y = 0.5f * (rect.bottom + rect.top);
    const float xs[2] = {rect.left + 0.3f * rect.Width(), rect.left + 0.7f * rect.Width()};
    std::vector<Unit*> units;
    for (int i = 0; i < 2; ++i) {
        PickRequest ground;
        ground.wants = kPickWantsGround;
        ASSERT_EQ(view->PickAt(xs[i], y, ground, true, true), kPickGround);
        Real x = ground.outPoint.x;
        Real gy = ground.outPoint.y;
        Real facing = 0;
        units.push_back(CreateUnit(0, CodeFromString("kfot"), x, gy, facing, 0, 0, 0));
        ASSERT_NE(units.back(), nullptr);
    }
    EventRecorder recorder;
    view->RegisterHandler(kWorldObjectHoverEvent, &recorder, 0);
    // Onto the first unit, onto the second (a little above their feet, where the ray meets their
    // models), then onto bare ground far from both.
    Pass(0.02f);
    float points[3][2] = {{}, {}, {rect.left + 0.5f * rect.Width(), rect.bottom + 0.9f * rect.Height()}};
    for (int i = 0; i < 2; ++i) {
        ASSERT_TRUE(view->ProjectToScreen(BodyPoint(*units[i]), points[i][0], points[i][1]));
    }
    for (const auto& point : points) {
        Pass(0.2f);
        Mouse(kMouseMoveEvent, point[0], point[1], 0);
    }
    using Hover = std::pair<ObjectHandle, bool>;
    EXPECT_EQ(recorder.hovers, (std::vector<Hover>{{units[0]->Handle(), true},
                                                   {units[0]->Handle(), false},
                                                   {units[1]->Handle(), true},
                                                   {units[1]->Handle(), false}}));
    platform::objects::GetSubscriptionTable().DropListener(&recorder);
}

TEST_F(GameInterfaceCrossTest, TheRootsFramesComeFromTheDemoDefinitions) {
    ASSERT_EQ(LoadFrameDefinitionFiles(nullptr), 1);
    ASSERT_TRUE(StartSinglePlayerGame(map_.c_str()));
    GameUI* const root = GetGameUI();
    ASSERT_NE(root, nullptr);
    ASSERT_NE(root->consoleFrame()->name(), nullptr);
    EXPECT_STREQ(root->consoleFrame()->name(), "GameConsole");
    EndSinglePlayerGame();
    ReleaseUIDefinitions();
}

TEST_F(GameInterfaceCrossTest, WithoutAnInterfaceTheFacadeMakesNoneAndDoesNothing) {
    // No game: nothing is made, whatever is asked.
    EXPECT_FALSE(IsPlacementModeCurrent());
    EXPECT_EQ(GetGameUI(), nullptr);
    Vector3 target{1, 2, 3};
    GetCameraTarget(target);
    EXPECT_EQ(target, (Vector3{0, 0, 0}));

    ASSERT_TRUE(StartSinglePlayerGame(map_.c_str()));
    ASSERT_NE(GetGameUI(), nullptr);
    // The interface made at the launch ends: the game runs on without one, and the facade's
    // questions find nothing and make nothing.
    frontend::EndLaunchedGameInterface();
    ASSERT_EQ(GetGameUI(), nullptr);
    ASSERT_NE(GetGame(), nullptr);
    struct Question {
        const char* name;
        void (*call)();
    };
    const Question questions[] = {
        {"RequestUIRefresh", [] { RequestUIRefresh(0); }},
        {"MarkQueuePanelDirtyNow", [] { MarkQueuePanelDirtyNow(); }},
        {"IsPlacementModeCurrent", [] { EXPECT_FALSE(IsPlacementModeCurrent()); }},
        {"IsTargetModeCurrent", [] { EXPECT_FALSE(IsTargetModeCurrent()); }},
        {"SelectionControllerReselect", [] { SelectionControllerReselect(false); }},
        {"SelectionControllerUpdateMarks", [] { SelectionControllerUpdateMarks(); }},
        {"FloatingTextShown", [] { EXPECT_FALSE(FloatingTextShown()); }},
        {"ApplyMouseScrollOption", [] { EXPECT_FALSE(ApplyMouseScrollOption(0.5f)); }},
    };
    for (const Question& question : questions) {
        question.call();
        EXPECT_EQ(GetGameUI(), nullptr) << question.name;
    }
    GetCameraTarget(target);
    EXPECT_EQ(target, (Vector3{0, 0, 0}));
    // The game's close, with its interface already gone, ends cleanly.
    EndSinglePlayerGame();
    EXPECT_EQ(GetGameUI(), nullptr);
}

}  // namespace
}  // namespace tessera
