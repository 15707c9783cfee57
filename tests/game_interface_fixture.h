#pragma once
// A single-player game on the demo map with its interface: the frame tree and the models
// started, the interface root found and the camera over the middle of the map. Frames run as the
// host's loop runs them: the interface pass, then the session's 20 ms.

#include <gtest/gtest.h>

#include <string>
#include <variant>
#include <vector>

#include "command_card_test_support.h"
#include "command_recorders.h"
#include "single_player_game_fixture.h"

#include "base/vector3.h"
#include "entry/placed_model_loader.h"
#include "game/selection.h"
#include "model/model_resources.h"
#include "model/scene_model_instance.h"
#include "object/command_message.h"
#include "platform/objects/event_dispatch.h"
#include "sim/units/core/unit.h"
#include "sim/units/lifecycle/unit_creation.h"
#include "ui/frames/frame_input.h"
#include "ui/frames/frame_runtime.h"
#include "ui/frames/frame_tree.h"
#include "ui/frames/frame_update.h"
#include "ui/frontend/saves/saved_game_road.h"
#include "ui/game/game_ui.h"
#include "ui/game/input/selection_checks.h"
#include "ui/game/world/world_events.h"
#include "world/terrain/terrain.h"
#include "world/world_facade.h"

namespace tessera::testing {

// A mouse event of the code at the interface point, with the button held on a press.
inline void SendMouseEvent(const std::uint32_t code, const float x, const float y, const std::uint32_t button) {
    FrameMouseEvent event(code);
    event.x = x;
    event.y = y;
    event.buttonMask = button;
    event.heldMask = code == kMouseDownEvent ? button : 0;
    DispatchFrameEvent(event);
}

class GameInterfaceTest : public SinglePlayerGameTest {
  protected:
    void SetUp() override {
        SinglePlayerGameTest::SetUp();
        StartModelResources();
        StartFrameTree();
        BeforeGameStarts();
        ASSERT_TRUE(StartSinglePlayerGame(map_.c_str()));
        root_ = GetGameUI();
        ASSERT_NE(root_, nullptr);
        box_ = GetWorld()->CameraBounds().GetCameraBoundsBox();
        centre_ = {0.5f * (box_.minX + box_.maxX), 0.5f * (box_.minY + box_.maxY), 0.0f};
        root_->view().camera().JumpTo(centre_.x, centre_.y);
    }
    void TearDown() override {
        EndSinglePlayerGame();
        StopFrameTree();
        // The definitions a fixture loads before the game would build the next test's panels.
        ReleaseUIDefinitions();
        SinglePlayerGameTest::TearDown();
        StopModelResources();
    }
    // What a fixture prepares once the data is mounted and before the game and its root exist.
    virtual void BeforeGameStarts() {}
    // A footman (or a unit of the type) of the player at an offset from the middle of the map.
    Unit* MakeUnit(const int player, const float dx, const float dy, const char* type = "kfot") {
        Real x = centre_.x + dx;
        Real y = centre_.y + dy;
        Real facing = 0;
        return CreateUnit(player, CodeFromString(type), x, y, facing, 0, 0, 0);
    }
    void Run(const int frames) {
        for (int i = 0; i < frames; ++i) {
            UpdateFrames(0.02f);
            Frames(1);
        }
    }
    // The game saved at the path loaded as the load screen loads it, with the interface root
    // found again; false when it did not start.
    bool LoadSavedGame(const std::string& path) {
        if (frontend::LoadSelectedGame(path.c_str()) != SavedGameLoad::kStarted) return false;
        frontend::RunPendingSavedGameLoad();
        root_ = IsSinglePlayerGameRunning() ? GetGameUI() : nullptr;
        return root_ != nullptr;
    }
    // A user's left click in the middle of the frame's rectangle, through the frame input: the
    // pointer moves there, a frame passes, then the press and the release.
    static bool ClickMiddleOf(const LayoutFrame& frame, const std::uint32_t button = 1) {
        UIRect rect;
        if (!frame.GetRect(rect)) return false;
        const float x = 0.5f * (rect.left + rect.right);
        const float y = 0.5f * (rect.bottom + rect.top);
        SendMouseEvent(kMouseMoveEvent, x, y, 0);
        UpdateFrames(0.02f);
        SendMouseEvent(kMouseDownEvent, x, y, button);
        SendMouseEvent(kMouseUpEvent, x, y, button);
        return true;
    }

    // A click on the command card's shown button of the order, and the frames it takes to be sent.
    bool ClickButtonOf(const OrderId order) {
        CommandCardPanel* const card = FindCommandCardPanel(*root_);
        const CommandButton* const button = card != nullptr ? ShownCommandButton(*card, order) : nullptr;
        if (button == nullptr || !ClickMiddleOf(*button)) return false;
        Run(12);
        return true;
    }

    // The unit selected by a user's click through the selection controller, and the frames the
    // selection takes to arrive and settle.
    void ClickSelect(Unit& unit) {
        root_->input().selectionController().ClickSelect(unit, false, true);
        for (int frame = 0; frame < 100 && !LocalSelection()->Contains(unit.Handle()); ++frame) Run(1);
        ASSERT_TRUE(LocalSelection()->Contains(unit.Handle()));
        Run(15);
    }
    // A user's left click on the unit in the world view: the pointer moves over it, a frame
    // passes, then the press and the release.
    void LeftClickOn(const Unit& unit) {
        float x = 0.0f;
        float y = 0.0f;
        ASSERT_TRUE(root_->view().worldView()->ProjectToScreen(unit.position.GetPosition(), x, y));
        SendMouseEvent(kMouseMoveEvent, x, y, 0);
        Run(1);
        SendMouseEvent(kMouseDownEvent, x, y, kLeftMouseButton);
        SendMouseEvent(kMouseUpEvent, x, y, kLeftMouseButton);
    }

    GameUI* root_ = nullptr;
    WorldRect box_{};
    Vector3 centre_;
};

// A game whose units' models load as the program's start has them: the instances name their
// sequences with the animation words.
class PlacedModelGameTest : public GameInterfaceTest {
  protected:
    void BeforeGameStarts() override { RegisterPlacedModelLoader(); }
    void TearDown() override {
        GameInterfaceTest::TearDown();
        UnregisterPlacedModelLoader();
    }
    static SceneModelInstance* InstanceOf(const Unit& unit) {
        return dynamic_cast<SceneModelInstance*>(unit.GetModel());
    }
};

}  // namespace tessera::testing
