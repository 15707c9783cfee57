// The main menu's Last Replay row in the running program: its dialog of switches comes first; a
// last replay recorded by another build asks in the version dialog, whose cancel keeps to the
// menu and whose accept plays it back; leaving the replay brings back the main menu.
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "front_end_road_fixture.h"

#include "entry/entry_test_support.h"
#include "net/net_session.h"
#include "platform/support/test_temp_dir.h"
#include "ui/frames/control_frame.h"
#include "ui/frames/frame_input.h"
#include "ui/frames/frame_registry.h"
#include "ui/frames/text_frame.h"
#include "ui/frontend/menus/main_menu_screen.h"
#include "ui/frontend/replays/replay_options_dialog.h"
#include "ui/frontend/replays/replay_version_dialog.h"
#include "ui/frontend/screen_manager.h"
#include "ui/frontend/screen_table.h"
#include "ui/game/game_ui.h"
#include "ui/game/menu/game_menu_services.h"

namespace tessera {
namespace {

// Walks the running program from the main menu through a replay and back, one frame at a time.
// StepFrames is hooked into the frames of RunGameMain and moves a Phase forward when its condition
// comes true, noting what it sees in a LastReplayRoad; the test body checks those notes after the
// program has ended. The fixture has to write the replay file and set gRoad before the hook goes
// in, because the step function uses that pointer unchecked. A phase whose condition never comes
// true holds the walk there, and the notes then fail the checks.
constexpr int kFrameLimit = 3000;
constexpr std::uint32_t kOtherBuild = 4483;

enum class Phase { kMenu, kAsked, kWatching, kBack, kDone };

// The defaults are the failing answers, so a phase that is never reached fails its check:
// watchedTime, for instance, stays 0, below the 1000 asked for.
struct LastReplayRoad {
    Phase phase = Phase::kMenu;
    int frames = 0;
    bool optionsShown = false;
    std::vector<std::string> versionTexts;
    bool menuAfterCancel = false;
    std::uint32_t watchedTime = 0;
    bool backInMenu = false;
};
LastReplayRoad* gRoad = nullptr;

// Null means "not yet" to the step function: with another row current, key input off or the menu
// busy, the walk waits a frame instead of clicking.
MainMenuScreen* Menu() {
    ScreenManager* const manager = FindScreenManager();
    if (manager == nullptr || manager->currentRow() != kFirstScreenRow ||
        (GetInputEnable() & kInputKeys) == 0)
        return nullptr;
    auto* const menu = dynamic_cast<MainMenuScreen*>(manager->currentScreen());
    return menu != nullptr && !menu->busy() ? menu : nullptr;
}

// A name without a frame, or whose frame is no control, makes this do nothing; the phases notice
// by what has or has not opened.
void Click(const char* const name) {
    if (auto* const control = dynamic_cast<ControlFrame*>(GetFrameByName(name, 0))) control->FireClick(1);
}

int StepFrames(std::int32_t, platform::objects::Event*) {
    LastReplayRoad& run = *gRoad;
    ++run.frames;
    switch (run.phase) {
        case Phase::kMenu: {
            MainMenuScreen* const menu = Menu();
            if (menu == nullptr || run.frames < 3) return 1;
            Click(MainMenuScreen::kLastReplayButtonName);
            ReplayOptionsDialog* const options = menu->lastReplay().optionsDialog();
            run.optionsShown = options != nullptr && options->IsVisible();
            // Without the dialog the phase stays kMenu and a later frame clicks again. The texts
            // below are read in one pass only, so their count ends as 4, or 0 when no version
            // dialog came.
            if (options == nullptr) return 1;
            options->Accept();
            if (ReplayVersionDialog* const version = menu->lastReplay().versionDialog()) {
                for (int n = 0; n < 4; ++n) run.versionTexts.push_back(version->text(n)->GetText(false));
                version->Cancel();
            }
            run.phase = Phase::kAsked;
            return 1;
        }
        case Phase::kAsked: {
            // Looks only on frames 10, 20, 30 and so on: a cancel on frame 3 is judged on frame
            // 10, which leaves time for a wrongly started game to show.
            if (run.frames % 10 != 0) return 1;
            MainMenuScreen* const menu = Menu();
            run.menuAfterCancel = menu != nullptr && !menu->lastReplay().open() && GetGameUI() == nullptr;
            if (menu == nullptr) return 1;
            Click(MainMenuScreen::kLastReplayButtonName);
            if (menu->lastReplay().optionsDialog() != nullptr) menu->lastReplay().optionsDialog()->Accept();
            if (menu->lastReplay().versionDialog() != nullptr) menu->lastReplay().versionDialog()->Accept();
            run.phase = Phase::kWatching;
            return 1;
        }
        case Phase::kWatching: {
            GameUI* const ui = GetGameUI();
            // The game interface must also be the root frame, and the game clock must have reached
            // 1000, so a replay that opens but does not advance never leaves this phase.
            if (ui == nullptr || GetRootFrame() != ui || NetGetGameTime() < 1000) return 1;
            run.watchedTime = NetGetGameTime();
            const GameMenuServices& services = GetGameMenuServices();
            services.EndGame();
            run.phase = Phase::kBack;
            return 1;
        }
        case Phase::kBack:
            if (Menu() == nullptr) return 1;
            run.backInMenu = GetGameUI() == nullptr;
            run.phase = Phase::kDone;
            return 1;
        case Phase::kDone:
            if (Menu() != nullptr) Click(MainMenuScreen::kQuitButtonName);
            return 1;
    }
    return 1;
}

class LastReplayRoadTest : public testing::FrontEndRoadTest {
  protected:
    void SetUp() override {
        FrontEndRoadTest::SetUp();
        SaveEnv("XDG_DATA_HOME", temp_.path());
        // The last game, as another build recorded it.
        std::filesystem::create_directories(std::filesystem::path(NetLastReplayPath()).parent_path());
        ASSERT_EQ(testing::WriteDemoReplayOfBuild(NetLastReplayPath(), kOtherBuild), "");
        gRoad = &run_;
        WalkEveryFrame(StepFrames);
    }
    void TearDown() override {
        // The base tears down first, while gRoad still points at run_, so a step called during
        // that time would find its state.
        FrontEndRoadTest::TearDown();
        gRoad = nullptr;
    }
    platform::support::TestTempDir temp_;
    LastReplayRoad run_;
};

TEST_F(LastReplayRoadTest, TheMenuAsksAboutAnotherBuildPlaysTheLastReplayAndComesBack) {
    ASSERT_EQ(RunGameMain({"-frames", std::to_string(kFrameLimit)}), 0);
    EXPECT_TRUE(run_.optionsShown) << "the switches' dialog comes first";
    ASSERT_EQ(run_.versionTexts.size(), 4u) << "another build's replay asks first";
    EXPECT_EQ(run_.versionTexts[1], "build 4483");
    EXPECT_EQ(run_.versionTexts[3], "build 4482");
    EXPECT_TRUE(run_.menuAfterCancel) << "cancelling the question keeps to the menu";
    EXPECT_GE(run_.watchedTime, 1000u) << "accepting it plays the replay";
    EXPECT_TRUE(run_.backInMenu) << "leaving the replay brings back the main menu";
    EXPECT_EQ(run_.phase, Phase::kDone);
}

}  // namespace
}  // namespace tessera
