// The program's road to a replay: the single-player menu's View Replay lists the last game's
// replay first and the replays folder after it; a replay of another build is refused with the
// version text (the list stays), the last replay plays back through the game's interface, and
// leaving it from the in-game menus brings back the single-player menu.
#include <gtest/gtest.h>

#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <iterator>
#include <string>
#include <vector>

#include "front_end_road_fixture.h"

#include "entry/entry_test_support.h"
#include "net/net_session.h"
#include "net/replay_stream.h"
#include "platform/support/test_temp_dir.h"
#include "ui/frames/control_frame.h"
#include "ui/frames/definitions/definition_registry.h"
#include "ui/frames/frame_from_definition.h"
#include "ui/frames/frame_input.h"
#include "ui/frames/frame_registry.h"
#include "ui/frames/text_frame.h"
#include "ui/frontend/campaign/campaign_progress_store.h"
#include "ui/frontend/controls/file_list_frame.h"
#include "ui/frontend/controls/list_box_frame.h"
#include "ui/frontend/controls/message_popup.h"
#include "ui/frontend/menus/main_menu_screen.h"
#include "ui/frontend/menus/single_player_menu.h"
#include "ui/frontend/options/countdown_dialog.h"
#include "ui/frontend/replays/replay_load_screen.h"
#include "ui/frontend/replays/replay_screen_names.h"
#include "ui/frontend/replays/replay_watch.h"
#include "ui/frontend/screen_manager.h"
#include "ui/frontend/screen_table.h"
#include "ui/game/game_ui.h"
#include "ui/game/menu/game_menu_services.h"

namespace tessera {
namespace {

namespace objects = platform::objects;
namespace fs = std::filesystem;
namespace names = replay_screen_names;

// Walks the running program one frame at a time and judges it afterwards. The fixture lays out two
// replay files and hands StepFrames to the frame loop; while RunGameMain runs the program,
// StepFrames, a state machine on ReplayRoad::phase, clicks and records what it sees through gRun.
// A phase whose screen is not ready tries again next frame, so a stalled road ends in a phase
// other than kDone. A second test needs no program: it gives CheckReplayFile altered copies of the
// same recording.
constexpr int kFrameLimit = 3000;
constexpr int kSinglePlayerRow = 4;
constexpr int kReplayRow = 13;
constexpr std::uint32_t kOtherBuild = 4483;
constexpr const char* kOtherBuildName = "other build";

enum class Phase { kMenu, kSinglePlayer, kProfileMade, kList, kAsked, kWatching, kBack, kDone };

struct ReplayRoad {
    Phase phase = Phase::kMenu;
    int frames = 0;
    std::vector<std::string> missing;
    bool replayButtonOn = false;
    std::vector<std::string> listed;
    std::string playerCount;
    // Starts true, as does maySave, because the test expects false of both: a walk that never gets
    // that far then fails instead of passing on a default.
    bool otherBuildStarted = true;
    std::string question;
    bool listAfterEscape = false;
    bool lastReplayStarted = false;
    bool replayPanelShown = false;
    bool maySave = true;
    std::uint32_t watchedTime = 0;
    bool backInMenu = false;
    bool gameGone = false;
};
ReplayRoad* gRun = nullptr;

// Gathers every missing name instead of stopping at the first, so that one run reports them all.
void CheckBoundNames(ReplayRoad& run) {
    char text[260];
    for (const char* const name :
         {names::kNoFileString, names::kUnreadableString, names::kMapMissingString, names::kOtherBuildString,
          names::kStartFailedString, names::kLastReplayString})
        if (GetDefinitionString(name, text, sizeof text) == 0) run.missing.push_back(name);
    if (FindDefinition(GetScreenTableRow(kReplayRow).name) == nullptr)
        run.missing.push_back(GetScreenTableRow(kReplayRow).name);
    // The countdown confirmation opens from its definition, counting from 15.
    const LayoutFramePtr countdown = CreateFrameFromDefinition("CountdownDialog", nullptr, 0, 0);
    // A definition that makes no frame and one that makes a frame of another type both end as a
    // null dialog and are listed as missing; only a frame that was made is closed.
    const auto* const dialog = dynamic_cast<const CountdownDialog*>(countdown.Get());
    if (dialog == nullptr || dialog->countdownText()->GetText(false) != "15")
        run.missing.push_back("CountdownDialog");
    if (countdown != nullptr) countdown->Close(true);
}

// Gives null while another row is current, while key input is off, or when the screen is not of
// the asked type. Callers take null as "not yet" and look again next frame.
template <typename Screen>
Screen* Current(const int row) {
    ScreenManager* const manager = FindScreenManager();
    if (manager == nullptr || manager->currentRow() != row || (GetInputEnable() & kInputKeys) == 0)
        return nullptr;
    return dynamic_cast<Screen*>(manager->currentScreen());
}

// The menu once its panels have come in, as a user waits for them.
SinglePlayerMenu* IdleSinglePlayerMenu() {
    SinglePlayerMenu* const menu = Current<SinglePlayerMenu>(kSinglePlayerRow);
    return menu != nullptr && !menu->busy() && !menu->leaving() ? menu : nullptr;
}

// Does nothing when the name finds no control, so a missing button shows up as a phase that stops
// moving. It does not look at whether the control is enabled; the replay button's phase records
// that itself.
void Click(const char* const name) {
    if (auto* const control = dynamic_cast<ControlFrame*>(GetFrameByName(name, 0))) control->FireClick(1);
}

// A popup that exists but is hidden counts as none, so text left from an earlier message is not
// taken for a new refusal.
std::string PopupText() {
    const MessagePopupFrame* const popup = GetMessagePopup();
    if (popup == nullptr || !popup->IsVisible() || popup->textFrame() == nullptr) return {};
    return popup->textFrame()->GetText(false);
}

// Does at most one phase's work a frame: the switch runs once, and a phase set here acts on the
// next call.
int StepFrames(std::int32_t, objects::Event*) {
    ReplayRoad& run = *gRun;
    ++run.frames;
    switch (run.phase) {
        case Phase::kMenu: {
            MainMenuScreen* const menu = Current<MainMenuScreen>(kFirstScreenRow);
            if (menu == nullptr || menu->busy() || run.frames < 3) return 1;
            CheckBoundNames(run);
            Click(MainMenuScreen::kSinglePlayerButtonName);
            run.phase = Phase::kSinglePlayer;
            return 1;
        }
        case Phase::kSinglePlayer: {
            SinglePlayerMenu* const menu = IdleSinglePlayerMenu();
            if (menu == nullptr) return 1;
            menu->nameBox()->SetText("Tester", true);
            menu->CreateProfile();
            run.phase = Phase::kProfileMade;
            return 1;
        }
        case Phase::kProfileMade: {
            if (IdleSinglePlayerMenu() == nullptr) return 1;
            auto* const button = dynamic_cast<ControlFrame*>(GetFrameByName("SinglePlayerReplayButton", 0));
            run.replayButtonOn = button != nullptr && button->IsEnabled();
            Click("SinglePlayerReplayButton");
            run.phase = Phase::kList;
            return 1;
        }
        case Phase::kList: {
            ReplayLoadScreen* const screen = Current<ReplayLoadScreen>(kReplayRow);
            if (screen == nullptr) return 1;
            frontend::FileListFrame* const list = screen->list();
            for (std::int32_t i = 0; i < list->ItemCount(); ++i)
                if (const auto* const entry = dynamic_cast<const frontend::FileListEntry*>(list->GetItem(i)))
                    run.listed.push_back(entry->data.name);
            // Read before the selection moves below, so it belongs to the entry the screen opened
            // with.
            run.playerCount = screen->playerCount()->GetText(false);
            list->SetSelectedIndex(list->FindEntryByName(kOtherBuildName), true);
            run.otherBuildStarted = screen->Start();
            // Taken in the same frame as the refusal and before the popup is closed, as PopupText
            // gives nothing for a hidden one.
            run.question = PopupText();
            // Escape closes the refusal.
            CloseMessagePopup(GetMessagePopup() != nullptr ? GetMessagePopup()->escapeResult() : 0, true);
            run.phase = Phase::kAsked;
            return 1;
        }
        case Phase::kAsked: {
            // Frames later nothing has started: the list is still there.
            ReplayLoadScreen* const screen = Current<ReplayLoadScreen>(kReplayRow);
            // Acts only on frame counts divisible by ten: a refusal on frame 57 is looked at on
            // frame 60, one on frame 60 at frame 70. If the list is not there then, the answer is
            // recorded as false and taken anew ten frames later.
            if (run.frames % 10 != 0) return 1;
            run.listAfterEscape = screen != nullptr && GetGameUI() == nullptr;
            if (screen == nullptr) return 1;
            screen->list()->SetSelectedIndex(0, true);
            run.lastReplayStarted = screen->Start();
            run.phase = Phase::kWatching;
            return 1;
        }
        case Phase::kWatching: {
            GameUI* const ui = GetGameUI();
            // A game time of 2000 ms shows the replay running on, not merely opened, and the
            // interface must be the root frame before its panel is looked for.
            if (ui == nullptr || GetRootFrame() != ui || NetGetGameTime() < 2000) return 1;
            run.replayPanelShown = ui->dialogs().replayPanel() != nullptr;
            run.watchedTime = NetGetGameTime();
            const GameMenuServices& services = GetGameMenuServices();
            // Asked while the replay still runs; after EndGame the next phase expects the services
            // to be back at their default.
            run.maySave = services.MaySave();
            services.EndGame();
            run.phase = Phase::kBack;
            return 1;
        }
        case Phase::kBack:
            if (IdleSinglePlayerMenu() == nullptr) return 1;
            run.backInMenu = true;
            run.gameGone = GetGameUI() == nullptr && GameMenuServicePort::IsDefault();
            Click("SinglePlayerBackButton");
            run.phase = Phase::kDone;
            return 1;
        case Phase::kDone:
            // The phase stays here, and quit is clicked on each frame the main menu is ready until
            // the program ends.
            if (Current<MainMenuScreen>(kFirstScreenRow) != nullptr) Click(MainMenuScreen::kQuitButtonName);
            return 1;
    }
    return 1;
}

class ReplayWatchRoadTest : public testing::FrontEndRoadTest {
  protected:
    void SetUp() override {
        FrontEndRoadTest::SetUp();
        // Set before NetLastReplayPath is asked below, so that the replay is laid in the test's
        // folder, not the user's.
        SaveEnv("XDG_DATA_HOME", temp_.path());
        // The last game's replay, and the same game as another build recorded it.
        const fs::path recorded =
            testing::SourceRoot() / "fuzz" / "corpus" / "replay_file" / "demo_game.trpl";
        fs::create_directories(fs::path(NetLastReplayPath()).parent_path());
        fs::copy_file(recorded, NetLastReplayPath(), fs::copy_options::overwrite_existing);
        const fs::path folder = fs::path(data_.path()) / "replays";
        fs::create_directories(folder);
        // The file's stem is the name the list shows, which is how FindEntryByName picks this
        // replay later.
        ASSERT_EQ(
            testing::WriteDemoReplayOfBuild(folder / (std::string(kOtherBuildName) + ".trpl"), kOtherBuild),
            "");
        // The pointer is set before the walk is registered, since StepFrames uses gRun without a
        // null check.
        gRun = &run_;
        WalkEveryFrame(StepFrames);
    }
    void TearDown() override {
        FrontEndRoadTest::TearDown();
        gRun = nullptr;
    }
    platform::support::TestTempDir temp_;
    ReplayRoad run_;
};

TEST_F(ReplayWatchRoadTest, ViewReplayRefusesAnotherBuildPlaysTheLastReplayAndComesBackToTheMenu) {
    ASSERT_EQ(RunGameMain({"-frames", std::to_string(kFrameLimit)}), 0);
    for (const std::string& name : run_.missing) ADD_FAILURE() << "missing " << name;
    EXPECT_TRUE(run_.replayButtonOn) << "View Replay leads to a built screen";
    EXPECT_EQ(run_.listed, (std::vector<std::string>{"Last Replay", kOtherBuildName}));
    EXPECT_EQ(run_.playerCount, "1") << "the recorded player of the last replay";
    EXPECT_FALSE(run_.otherBuildStarted);
    EXPECT_NE(run_.question.find("build 4483"), std::string::npos) << run_.question;
    EXPECT_NE(run_.question.find("build 4482"), std::string::npos) << run_.question;
    EXPECT_TRUE(run_.listAfterEscape) << "the refusal keeps to the list";
    EXPECT_TRUE(run_.lastReplayStarted);
    EXPECT_TRUE(run_.replayPanelShown) << "the replay plays through the game's interface";
    EXPECT_GE(run_.watchedTime, 2000u);
    EXPECT_FALSE(run_.maySave) << "a replay is not saved as a game";
    EXPECT_TRUE(run_.backInMenu) << "leaving the replay brings back the single-player menu";
    EXPECT_TRUE(run_.gameGone);
    EXPECT_EQ(run_.phase, Phase::kDone);
}

// A recorded replay's bytes with another head value and build word.
std::string WithHead(std::string bytes, const std::uint32_t value, const std::uint32_t build) {
    // Writes both words low byte first, the build straight after the value: 4481 is 0x1181, so its
    // bytes are 81 11 00 00. The string is a copy, so the caller's recording stays whole; it must
    // hold at least eight bytes after the head text.
    for (int i = 0; i < 4; ++i) {
        bytes[kReplayHeadTextBytes + i] = static_cast<char>((value >> (8 * i)) & 0xFF);
        bytes[kReplayHeadTextBytes + 4 + i] = static_cast<char>((build >> (8 * i)) & 0xFF);
    }
    return bytes;
}

// Files that are not replays, or are cut short, are refused with a reason; another build's or
// version's replay is refused before its map is looked for; a replay whose map does not open here
// (no data folder is mounted) names the map it needs.
TEST(ReplayFileCheck, RefusesWhatDoesNotReadAndNamesAMissingMap) {
    const platform::support::TestTempDir folder;
    const fs::path recorded = testing::SourceRoot() / "fuzz" / "corpus" / "replay_file" / "demo_game.trpl";
    std::ifstream in(recorded, std::ios::binary);
    // The extra parentheses around the first iterator keep this from being read as a function
    // declaration.
    const std::string whole((std::istreambuf_iterator<char>(in)), std::istreambuf_iterator<char>());
    // Also stops the test when the recording did not open, and makes the 20-byte case a real cut.
    ASSERT_GT(whole.size(), 64u);
    struct Case {
        const char* name;
        std::string bytes;
        frontend::ReplayCheck check;
    };
    // The untouched recording gets past the build check and on to the map, so the changed heads
    // alone account for kOtherBuild; 4481 and 4483 try a build below and one above.
    const Case cases[] = {
        {"text.trpl", "not a replay at all, just some words", frontend::ReplayCheck::kUnreadable},
        {"empty.trpl", "", frontend::ReplayCheck::kUnreadable},
        {"head only.trpl", whole.substr(0, 20), frontend::ReplayCheck::kUnreadable},
        {"whole.trpl", whole, frontend::ReplayCheck::kMapMissing},
        {"build 4481.trpl", WithHead(whole, kReplayHeadValue, 4481), frontend::ReplayCheck::kOtherBuild},
        {"build 4483.trpl", WithHead(whole, kReplayHeadValue, 4483), frontend::ReplayCheck::kOtherBuild},
        {"version 2.trpl", WithHead(whole, 0x20000, 4482), frontend::ReplayCheck::kOtherBuild},
    };
    for (const Case& c : cases) {
        const fs::path path = fs::path(folder.path()) / c.name;
        // The unnamed stream closes at the end of this statement, so the bytes are in the file
        // before the check opens it.
        std::ofstream(path, std::ios::binary) << c.bytes;
        const frontend::ReplayFacts facts = frontend::CheckReplayFile(path.string());
        EXPECT_EQ(facts.check, c.check) << c.name;
        if (c.check == frontend::ReplayCheck::kUnreadable) {
            EXPECT_FALSE(facts.reason.empty()) << c.name;
        }
    }
    const frontend::ReplayFacts absent =
        frontend::CheckReplayFile((fs::path(folder.path()) / "gone.trpl").string());
    EXPECT_EQ(absent.check, frontend::ReplayCheck::kUnreadable);
    EXPECT_FALSE(absent.reason.empty());
    // Uses the file the loop left behind: its map does not open, yet the map's path is still
    // given.
    const frontend::ReplayFacts readable =
        frontend::CheckReplayFile((fs::path(folder.path()) / "whole.trpl").string());
    EXPECT_EQ(readable.mapPath, "maps\\demo.tmap");
}

}  // namespace
}  // namespace tessera
