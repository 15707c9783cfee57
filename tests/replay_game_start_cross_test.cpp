// A replay starts as every game does: its game is hosted on the observer record, whose stream
// starts the recorded game on the live record, and the launch turns the recorded setup into the
// players. The viewer's switches reach the watched game through the observer record.
#include <gtest/gtest.h>

#include <algorithm>
#include <string>
#include <vector>

#include "replay_watch_fixture.h"

#include "base/step_trace.h"
#include "entry/game_start.h"
#include "game/game.h"
#include "game/player.h"
#include "net/net_session.h"
#include "net/replay_switches.h"
#include "sim/units/core/unit.h"
#include "sim/units/events/unit_interface_queries.h"
#include "sim/units/visuals/unit_decals.h"
#include "sim/units/visuals/unit_tint.h"
#include "ui/frontend/setup/game_description.h"
#include "ui/frontend/start/provider_game_start.h"

namespace tessera {
namespace {

class ReplayGameStartCrossTest : public testing::ReplayWatchTest {
  protected:
    void TearDown() override {
        NetSetReplaySwitches(false, false, false);
        ReplayWatchTest::TearDown();
    }
};

// The steps in the order they happened, only those named.
std::vector<std::string> StepsAmong(const std::vector<std::string>& names) {
    std::vector<std::string> steps;
    for (const std::string& step : GetStepTrace())
        if (std::find(names.begin(), names.end(), step) != names.end()) steps.push_back(step);
    return steps;
}

TEST_F(ReplayGameStartCrossTest, AReplayStartsOnTheGameStartRoadWithTheRecordedPlayers) {
    const std::string replay = RecordReplay();
    ASSERT_FALSE(replay.empty());
    ClearStepTrace();
    ASSERT_TRUE(StartReplayGame(replay.c_str()));

    // The observer record's start and launch, which serves the stream; then the live record's
    // start and launch from the stream, and the handover to the game's interface.
    EXPECT_EQ(
        StepsAmong({"HostGame", "HostReplayGame", "StartGameByProvider", "OnGameLaunch", "OnGameLaunched"}),
        (std::vector<std::string>{"HostReplayGame", "StartGameByProvider", "OnGameLaunch",
                                  "StartGameByProvider", "OnGameLaunch", "OnGameLaunched"}));
    EXPECT_TRUE(NetIsReplayRecordActive());
    EXPECT_TRUE(frontend::IsProviderReplayRunning());
    EXPECT_TRUE(IsSinglePlayerGameRunning());
    ASSERT_NE(GetGame(), nullptr);
    EXPECT_EQ(GetGame()->LocalPlayerIndex(), 0) << "the recorded player's view";
    EXPECT_EQ(GetGame()->GetPlayer(0)->Name(), "Player") << "the name the recording gives its slot";
    EXPECT_FALSE(GetGame()->ReplayRevealsAll());

    // The stream's end keeps the watched game up; the viewer's leave ends it.
    Run(400);
    EXPECT_NE(GetGame(), nullptr);
    EXPECT_TRUE(IsSinglePlayerGameRunning());
    EndSinglePlayerGame();
    EXPECT_FALSE(frontend::IsProviderReplayRunning());
    EXPECT_FALSE(IsSinglePlayerGameRunning());
    EXPECT_EQ(GetGame(), nullptr);

    // A played game after it is no replay.
    ASSERT_TRUE(StartSinglePlayerGame("maps\\demo.tmap"));
    EXPECT_FALSE(frontend::IsProviderReplayRunning());
    EXPECT_FALSE(NetIsReplayRecordActive());
}

TEST_F(ReplayGameStartCrossTest, TheViewersSwitchesReachTheWatchedGameThroughTheObserverRecord) {
    const std::string replay = RecordReplay();
    ASSERT_FALSE(replay.empty());
    struct Case {
        bool observer;
        bool reveal;
    };
    for (const Case c : {Case{false, false}, Case{false, true}, Case{true, false}, Case{true, true}}) {
        SCOPED_TRACE(::testing::Message() << "observer " << c.observer << ", reveal " << c.reveal);
        NetSetReplaySwitches(c.observer, c.reveal, false);
        ASSERT_TRUE(StartReplayGame(replay.c_str()));
        ASSERT_NE(GetGame(), nullptr);
        EXPECT_EQ(NetGetObserverView(), c.reveal);
        EXPECT_EQ(GetGame()->ReplayRevealsAll(), c.reveal);
        frontend::GameEntry entry;
        frontend::GameDescription live;
        ASSERT_TRUE(NetGetGameDescription(entry, kGameRecord));
        ASSERT_TRUE(frontend::ReadGameEntry(entry, live));
        EXPECT_EQ((live.extraBits & 1) != 0, c.observer) << "the live record's observer switch";
        EndSinglePlayerGame();
    }
}

// The units code hears from the running game whether a replay plays: a watched replay makes no
// hover decal and, with the reveal switch, takes the local sight's lights off the units; a played
// game does neither.
TEST_F(ReplayGameStartCrossTest, AWatchedReplayHidesWhatAPlayedGameShows) {
    const std::string replay = RecordReplay();
    ASSERT_FALSE(replay.empty());
    struct Case {
        const char* name;
        bool replay;
        bool reveal;
        bool hoverDecal;
        bool visibleLocally;
    };
    const Case cases[] = {
        {"a played game", false, false, true, true},
        {"a replay", true, false, false, true},
        {"a replay with the reveal switch", true, true, false, false},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        NetSetReplaySwitches(false, c.reveal, false);
        ASSERT_TRUE(c.replay ? StartReplayGame(replay.c_str()) : StartSinglePlayerGame("maps\\demo.tmap"));
        EXPECT_EQ(IsReplayPlaying(), c.replay);
        Unit* const unit = MakeUnit(0, 0, 0);
        ASSERT_NE(unit, nullptr);
        Run(5);
        ASSERT_NE(unit->visibleMask & (1u << GetGame()->LocalPlayerIndex()), 0u)
            << "the local player sees it";
        EXPECT_EQ(IsUnitVisibleLocally(*unit), c.visibleLocally);
        ShowHighlightDecal(*unit, true, true);
        EXPECT_EQ(unit->highlightDecal >= 0, c.hoverDecal);
        EndSinglePlayerGame();
        EXPECT_FALSE(IsReplayPlaying()) << "the answer goes with the game";
    }
}

}  // namespace
}  // namespace tessera
