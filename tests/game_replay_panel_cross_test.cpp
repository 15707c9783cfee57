// The replay control panel as the program shows it: only while a replay is watched, with the
// elapsed time of the playback, and buttons that change its speed and freeze its clock.
#include <gtest/gtest.h>

#include "replay_watch_fixture.h"

#include "net/net_session.h"
#include "ui/frames/definitions/definition_registry.h"
#include "ui/frames/frame_runtime.h"
#include "ui/frames/slider_frame.h"
#include "ui/frames/text_frame.h"
#include "ui/game/dialogs/replay_clock.h"
#include "ui/game/dialogs/replay_panel.h"

namespace tessera {
namespace {

class ReplayPanelCrossTest : public testing::ReplayWatchTest {
  protected:
    void BeforeGameStarts() override { ASSERT_EQ(LoadFrameDefinitionFiles(nullptr), 1); }
    void TearDown() override {
        ReplayWatchTest::TearDown();
        ReleaseUIDefinitions();
    }
};

TEST_F(ReplayPanelCrossTest, TheWatchedReplayShowsItsTimeAndTheButtonsChangeItsSpeedAndClock) {
    EXPECT_EQ(root_->replayPanel(), nullptr) << "a game that is played has no replay panel";
    const std::string replay = RecordReplay();
    ASSERT_TRUE(StartReplayGame(replay.c_str()));
    root_ = GetGameUI(0, 0);
    ASSERT_NE(root_, nullptr);
    ReplayPanel* const panel = root_->replayPanel();
    ASSERT_NE(panel, nullptr);
    EXPECT_GT(panel->timeBar()->maximum(), 0.0f) << "the bar spans the replay's length";

    Run(30);
    ASSERT_GT(NetGetGameTime(), 0u);
    EXPECT_EQ(panel->timeText()->GetText(false),
              FormatReplayTime(SplitReplayTime(NetGetGameTime(), LoadReplayClockFactors())));
    EXPECT_EQ(panel->speedText()->GetText(false), "Speed x1");

    panel->HandleEvent(replay_event::kFaster);
    Run(3);
    EXPECT_EQ(NetGetTimeMultiplier(), 2u);
    EXPECT_EQ(panel->speedText()->GetText(false), "Speed x2");
    panel->HandleEvent(replay_event::kSlower);
    panel->HandleEvent(replay_event::kSlower);
    Run(3);
    EXPECT_EQ(NetGetTimeMultiplier(), 1u) << "the slowest speed is 1";

    panel->HandleEvent(replay_event::kPause);
    EXPECT_TRUE(panel->IsPaused());
    const std::uint32_t frozen = NetGetGameTime();
    Run(10);
    EXPECT_EQ(NetGetGameTime(), frozen);
    panel->HandleEvent(replay_event::kPause);
    EXPECT_FALSE(panel->IsPaused());
    Run(10);
    EXPECT_GT(NetGetGameTime(), frozen);
}

}  // namespace
}  // namespace tessera
