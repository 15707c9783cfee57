// A replay watched through the game's interface: a game is played and ended, which saves its
// replay, and the replay is played back as the program plays one. The viewer's clicks, boxes and
// keys must send no command: the watched game takes none, and the recorded player's selection
// stays as it was recorded.

#include <gtest/gtest.h>

#include "command_recorders.h"
#include "replay_watch_fixture.h"

#include <string>
#include <vector>

#include "entry/game_start.h"
#include "game/game.h"
#include "game/player.h"
#include "net/net_session.h"
#include "object/command_message.h"
#include "platform/objects/event_dispatch.h"
#include "sim/units/placement/unit_ground_placement.h"
#include "ui/frames/frame_input.h"
#include "ui/frames/frame_runtime.h"
#include "ui/game/game_ui.h"
#include "ui/game/world/world_events.h"

namespace tessera {
namespace {

constexpr std::uint8_t kInterfaceActions[] = {16, 17, 18, 22, 23, 24};

class GameReplayInputCrossTest : public testing::ReplayWatchTest {
  protected:
    void TearDown() override {
        for (const std::uint8_t action : kInterfaceActions)
            UnregisterCommandListener(action, &heard_, kGameRecord);
        ReplayWatchTest::TearDown();
    }
    static void Mouse(const std::uint32_t code, const float x, const float y, const std::uint32_t button) {
        testing::SendMouseEvent(code, x, y, button);
    }
    static void Key(const std::uint32_t code, const std::uint32_t key) {
        FrameKeyEvent event(code, key);
        DispatchFrameEvent(event);
    }

    testing::ActionRecorder heard_;
};

TEST_F(GameReplayInputCrossTest, AWatchedReplaySelectsNothingAndSendsNoOrder) {
    WatchRecordedReplay();
    if (HasFatalFailure()) return;
    for (const std::uint8_t action : kInterfaceActions)
        RegisterCommandListener(action, 0, &heard_, kGameRecord);
    Unit* const unit = MakeUnit(0, 0, 0);
    ASSERT_NE(unit, nullptr);
    Run(5);

    const Vector3 feet = GetUnitViewPosition(*unit).point;
    float x = 0.0f;
    float y = 0.0f;
    ASSERT_TRUE(root_->view().worldView()->ProjectToScreen({feet.x, feet.y, feet.z + 40.0f}, x, y));
    // A click on the unit, a box around it, a right click beside it, Ctrl+1 and 1.
    Mouse(kMouseMoveEvent, x, y, 0);
    Mouse(kMouseDownEvent, x, y, kLeftMouseButton);
    Mouse(kMouseUpEvent, x, y, kLeftMouseButton);
    Run(3);
    EXPECT_EQ(root_->view().GetObservedWidget(), unit->Handle()) << "the clicked unit is observed instead";
    Mouse(kMouseMoveEvent, x - 0.05f, y - 0.05f, 0);
    Mouse(kMouseDownEvent, x - 0.05f, y - 0.05f, kLeftMouseButton);
    Mouse(kMouseMoveEvent, x + 0.05f, y + 0.05f, 0);
    Mouse(kMouseUpEvent, x + 0.05f, y + 0.05f, kLeftMouseButton);
    Mouse(kMouseMoveEvent, x + 0.1f, y - 0.1f, 0);
    Mouse(kMouseDownEvent, x + 0.1f, y - 0.1f, kRightMouseButton);
    Mouse(kMouseUpEvent, x + 0.1f, y - 0.1f, kRightMouseButton);
    Key(kKeyDownEvent, 1);
    Key(kKeyDownEvent, '1');
    Key(kKeyUpEvent, '1');
    Key(kKeyUpEvent, 1);
    Key(kKeyDownEvent, '1');
    Key(kKeyUpEvent, '1');
    Run(50);

    EXPECT_TRUE(heard_.actions.empty())
        << "first action heard: " << int(heard_.actions.empty() ? 0 : heard_.actions[0]);
    EXPECT_TRUE(GetGame()->GetPlayer(0)->GetSelection().IsEmpty());
    EXPECT_TRUE(GetGame()->GetPlayer(0)->GetSelection().GroupUnits(0).empty());
}

}  // namespace
}  // namespace tessera
