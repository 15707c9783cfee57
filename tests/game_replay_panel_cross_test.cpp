// The replay control panel as the program shows it: only while a replay is watched, with the
// elapsed time of the playback, and buttons that change its speed and freeze its clock.
#include <gtest/gtest.h>

#include <algorithm>
#include <vector>

#include "replay_watch_fixture.h"

#include "game/game.h"
#include "game/player.h"
#include "net/net_session.h"
#include "ui/frames/definitions/definition_registry.h"
#include "ui/frames/frame_keys.h"
#include "ui/frames/frame_runtime.h"
#include "ui/frames/popup_menu_frame.h"
#include "ui/frames/slider_frame.h"
#include "ui/frames/text_frame.h"
#include "ui/game/dialogs/replay_clock.h"
#include "ui/game/dialogs/replay_panel.h"
#include "ui/game/panels/resource_bar.h"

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
    EXPECT_EQ(root_->dialogs().replayPanel(), nullptr) << "a game that is played has no replay panel";
    const std::string replay = RecordReplay();
    ASSERT_TRUE(StartReplayGame(replay.c_str()));
    root_ = GetGameUI();
    ASSERT_NE(root_, nullptr);
    ReplayPanel* const panel = root_->dialogs().replayPanel();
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

// The player menu lists who takes part, the recorded player chosen; choosing another, or the
// allies key, shows the game through that player's eyes.
TEST_F(ReplayPanelCrossTest, ThePlayerMenuAndTheAlliesKeyShowTheGameThroughAnotherPlayersEyes) {
    const std::string replay = RecordReplay();
    ASSERT_TRUE(StartReplayGame(replay.c_str()));
    root_ = GetGameUI();
    ASSERT_NE(root_, nullptr);
    ReplayPanel* const panel = root_->dialogs().replayPanel();
    ASSERT_NE(panel, nullptr);
    ASSERT_NE(panel->playerMenu(), nullptr);
    Run(5);
    Game* const game = GetGame();
    ASSERT_NE(game, nullptr);
    // The recorded single-player game had one player: a second one takes part as in a game
    // against another, and one who left is not listed.
    const int recorded = static_cast<int>(game->LocalPlayerIndex());
    game->GetPlayer((recorded + 3) % kPlayingSlotCount)->SetPlayingState(PlayingState::kPlaying);
    game->GetPlayer((recorded + 5) % kPlayingSlotCount)->SetPlayingState(PlayingState::kLeft);
    panel->FillPlayerMenu(true);
    std::vector<int> playing;
    for (int p = 0; p < kPlayingSlotCount; ++p)
        if (game->GetPlayer(p)->IsPlaying()) playing.push_back(p);
    ASSERT_EQ(playing.size(), 2u);
    for (std::size_t i = 0; i < playing.size(); ++i) EXPECT_EQ(panel->menuPlayers()[i], playing[i]) << i;
    EXPECT_EQ(panel->menuPlayers()[playing.size()], -1);
    EXPECT_EQ(panel->viewedPlayer(), recorded);
    EXPECT_EQ(panel->menuPlayers()[static_cast<std::size_t>(panel->playerMenu()->selectedIndex())], recorded);

    const int other = playing[0] == recorded ? playing[1] : playing[0];
    const auto entry = std::find(playing.begin(), playing.end(), other) - playing.begin();
    ASSERT_TRUE(panel->playerMenu()->SelectItem(static_cast<std::int32_t>(entry), true));
    EXPECT_EQ(game->LocalPlayerIndex(), other);
    EXPECT_EQ(panel->viewedPlayer(), other);
    ASSERT_NE(root_->panels().resourceBar(), nullptr);
    EXPECT_EQ(root_->panels().resourceBar()->observedPlayer(), other);
    Run(5);

    // The allies key steps on to the next player who takes part, wrapping.
    FrameKeyEvent key;
    key.code = kKeyDownEvent;
    key.key = static_cast<std::uint32_t>(root_->menuKeys()[1]);
    root_->OnKeyDown(key);
    const auto next = (std::find(playing.begin(), playing.end(), other) - playing.begin() + 1) %
                      static_cast<std::ptrdiff_t>(playing.size());
    EXPECT_EQ(game->LocalPlayerIndex(), playing[static_cast<std::size_t>(next)]);
    EXPECT_EQ(panel->viewedPlayer(), playing[static_cast<std::size_t>(next)]) << "the menu follows the key";
}

}  // namespace
}  // namespace tessera
