/*
 * Drives the front-end screen manager by row number and compares what it shows, plays and logs
 * with calls and lines recorded by the fixture. SetUp loads a handful of screen definitions and
 * swaps one row's class for a recorder, so tests can see which events reach a screen. Audio
 * expectations are ordered lists, so most tests clear the list after the arranging switch and then
 * check a single step. The last test leaves the manager aside and scans a real temporary folder.
 */
#include "ui/frontend/screen_manager.h"

#include <gtest/gtest.h>

#include <filesystem>
#include <fstream>

#include "base/ini_registry.h"
#include "platform/support/test_temp_dir.h"
#include "ui/frames/definitions/definition_registry.h"
#include "ui/frontend/frontend_test_support.h"
#include "ui/frontend/maps/map_folder_scan.h"
#include "ui/frontend/screen_table.h"

namespace tessera {
namespace {

using platform::objects::Event;

// Row 6, the campaign row. Tests that need a listener switch here, because SetUp replaces this
// row's class.
constexpr int kRecordingRow = kOwnBackdropRow;
// Together with kTokenDeath this selects the "Main Death" sequence in the backdrop tests.
constexpr std::uint32_t kWord = kTokenMainMenu;

// A screen of the row without a class of its own, which hears what reaches its listener.
class RecordingScreen final : public LayoutFrame, public platform::objects::EventListener {
  public:
    // CreateScreenFrame builds a screen from its parent alone, so this one-argument constructor is
    // what lets the recorder be registered.
    explicit RecordingScreen(Frame* parent) : LayoutFrame(parent, 0, 0) {}
    int OnEvent(std::int32_t value, Event*) override {
        heard.push_back(value);
        return 1;
    }
    std::vector<std::int32_t> heard;
};

// LoadingScreen is left out on purpose of the tests: kGameLaunchRow points at that name and so
// stands for a screen that cannot be built. MainMenu carries its QuitButton because the screen is
// refused without it.
constexpr const char* kScreens = R"(
Define "Frame" "AnyKeyScreen" { }
Define "Frame" "MainMenu" { Define "Button" "QuitButton" { } }
Define "Frame" "CampaignScreen" { }
Define "Frame" "ScoreScreen" { }
Define "ModelFrame" "ScreenModel" { }
)";

class ScreenManagerTest : public testing::FrontEndFixture {
  protected:
    void SetUp() override {
        FrontEndFixture::SetUp();
        Load(kScreens);
        // The own-backdrop row's screen is a recorder here: registered after the manager has
        // registered the program's screens.
        GetScreenManager();
        // The record takes its name from the table, so it lands on the same key as the row's own
        // class. The 2 is the audio row, as in the table entry for row 6.
        static const CreatorRecord recording{GetScreenTableRow(kRecordingRow).name,
                                             CreateScreenFrame<RecordingScreen>, 2};
        RegisterFrameCreators(&recording, 1);
    }
    // Null when no screen is shown or the current one is of another class. The pointer goes stale
    // once the manager replaces the screen, so fetch it again after a switch.
    RecordingScreen* Recording() {
        return dynamic_cast<RecordingScreen*>(GetScreenManager()->currentScreen());
    }
};

TEST_F(ScreenManagerTest, ASwitchToTheCurrentRowNeedsForceToRebuild) {
    ScreenManager& manager = *GetScreenManager();
    manager.SwitchTo(kAnyKeyRow, 0);
    const LayoutFrame* const first = manager.currentScreen();
    ASSERT_NE(first, nullptr);
    EXPECT_EQ(manager.currentRow(), kAnyKeyRow);
    manager.SwitchTo(kAnyKeyRow, 0);
    EXPECT_EQ(manager.currentScreen(), first);
    manager.SwitchTo(kAnyKeyRow, 1);
    EXPECT_NE(manager.currentScreen(), nullptr);
    EXPECT_NE(manager.currentScreen(), first);
    EXPECT_EQ(manager.currentRow(), kAnyKeyRow);
}

// LoadingScreen's audio row is 1, which would stop the music and end the ambience. An empty call
// list therefore shows that a switch which fails leaves the audio of the previous screen alone.
TEST_F(ScreenManagerTest, AMissingDefinitionIsLoggedShowsNoScreenAndKeepsTheMusic) {
    ScreenManager& manager = *GetScreenManager();
    manager.SwitchTo(kFirstScreenRow, 0);
    ASSERT_NE(manager.currentScreen(), nullptr);
    audio.calls.clear();
    console.lines.clear();
    manager.SwitchTo(kGameLaunchRow, 0);
    EXPECT_EQ(manager.currentRow(), kNoScreenRow);
    EXPECT_EQ(manager.currentScreen(), nullptr);
    // The streamed front() is evaluated only when the expectation fails, that is when the list has
    // an element.
    EXPECT_TRUE(audio.calls.empty()) << audio.calls.front();
    EXPECT_EQ(GetScreenAmbienceName(), "WindLoop");
    // An ASSERT, since the next line indexes the first entry.
    ASSERT_EQ(console.lines.size(), 1u);
    EXPECT_NE(console.lines[0].find(GetScreenTableRow(kGameLaunchRow).name), std::string::npos);
}

TEST_F(ScreenManagerTest, ARequiredChildMissingRefusesTheScreen) {
    // SetUp already loaded a complete MainMenu, so the registry is emptied first. The creators are
    // registered again before loading, and the new MainMenu has no QuitButton.
    ClearDefinitionRegistry();
    RegisterScreenCreators();
    Load(R"(Define "Frame" "MainMenu" { })");
    GetScreenManager()->SwitchTo(kFirstScreenRow, 0);
    EXPECT_EQ(GetScreenManager()->currentRow(), kNoScreenRow);
}

TEST_F(ScreenManagerTest, EachRowPlaysItsAudioRow) {
    ScreenManager& manager = *GetScreenManager();
    manager.SwitchTo(kFirstScreenRow, 0);
    EXPECT_EQ(audio.calls,
              (std::vector<std::string>{"music FrontEndMusic", "create WindLoop", "start ambience"}));
    audio.calls.clear();
    // An empty music key keeps the music; no ambience lets the running one fade.
    manager.SwitchTo(kAnyKeyRow, 0);
    EXPECT_EQ(audio.calls, (std::vector<std::string>{"release ambience fading"}));
    audio.calls.clear();
    // This row's audio index is -1, so it has no audio row at all, and the music is expected to
    // fade out. The ambience already ended in the previous step, hence the single call.
    manager.SwitchTo(kScreenModelRow, 0);
    EXPECT_EQ(audio.calls, (std::vector<std::string>{"stop music fading"}));
}

TEST_F(ScreenManagerTest, TheRunningAmbienceIsNotRestartedForTheSameName) {
    SetScreenAmbience("WindLoop");
    audio.calls.clear();
    SetScreenAmbience("WindLoop");
    EXPECT_TRUE(audio.calls.empty());
    SetScreenAmbience("RainLoop");
    EXPECT_EQ(audio.calls,
              (std::vector<std::string>{"release ambience fading", "create RainLoop", "start ambience"}));
}

TEST_F(ScreenManagerTest, TheAmbienceFollowsTheSoundSwitchesWhileAScreenIsShown) {
    constexpr unsigned kStreams = 0x400;
    ScreenManager& manager = *GetScreenManager();
    manager.SwitchTo(kFirstScreenRow, 0);
    audio.calls.clear();
    OnSoundSettingsChanged(0x20, 0, nullptr);
    EXPECT_TRUE(audio.calls.empty()) << "other switches leave it alone";
    OnSoundSettingsChanged(kStreams, 0, nullptr);
    EXPECT_EQ(audio.calls, (std::vector<std::string>{"release ambience"}));
    audio.calls.clear();
    OnSoundSettingsChanged(kStreams, 1, nullptr);
    EXPECT_EQ(audio.calls, (std::vector<std::string>{"create WindLoop", "start ambience"}));
    // This switch fails and leaves no screen, while the wind started above is still running.
    // Turning the switch on must then fade it out instead of starting it again.
    manager.SwitchTo(kGameLaunchRow, 0);
    audio.calls.clear();
    OnSoundSettingsChanged(kStreams, 1, nullptr);
    EXPECT_EQ(audio.calls, (std::vector<std::string>{"release ambience fading"})) << "no screen, no ambience";
}

TEST_F(ScreenManagerTest, ThePostGameRowKeepsTheIniSection) {
    GetIniRegistry().SetCurrentSection("Elsewhere");
    const IniSectionNode* const before = GetIniRegistry().GetCurrentSection();
    GetScreenManager()->SwitchTo(kPostGameRow, 0);
    EXPECT_EQ(GetIniRegistry().GetCurrentSection(), before);
}

TEST_F(ScreenManagerTest, EqualLengthsArmFrameOneAndItsEndReachesTheScreen) {
    // Lengths are in milliseconds and the answer is in seconds: 500 becomes 0.5. Both frames play
    // the same sequence, so neither is longer, and the end of frame 1 is the one that counts.
    testing::BackdropSequences() = {{"Main Death", 500, true}, {"Stand", 1000, false}};
    ScreenManager& manager = *GetScreenManager();
    manager.SwitchTo(kRecordingRow, 0);
    RecordingScreen* const screen = Recording();
    ASSERT_NE(screen, nullptr);
    SceneModelInstance* const left = GiveBackdropModel(manager, 1);
    SceneModelInstance* const right = GiveBackdropModel(manager, 2);
    const std::uint32_t death[2] = {kWord, kTokenDeath};
    EXPECT_FLOAT_EQ(manager.PlayBackgroundAnimation(kAllBackgroundFrames, death, 2, 0, screen, 24), 0.5f);
    EXPECT_EQ(manager.pending().row, kRecordingRow);
    // The right model ends first and must not be reported. Only the left one delivers the 24
    // passed to PlayBackgroundAnimation.
    right->OnSequenceEnd();
    EXPECT_TRUE(screen->heard.empty());
    left->OnSequenceEnd();
    EXPECT_EQ(screen->heard, (std::vector<std::int32_t>{24}));
    // Told once.
    left->OnSequenceEnd();
    EXPECT_EQ(screen->heard.size(), 1u);
}

TEST_F(ScreenManagerTest, AnAnimationEndAfterTheScreenChangedIsDropped) {
    testing::BackdropSequences() = {{"Main Death", 500, true}};
    ScreenManager& manager = *GetScreenManager();
    manager.SwitchTo(kRecordingRow, 0);
    // The reference keeps the old recorder alive past the forced switch, so its list can still be
    // read afterwards.
    const platform::objects::RefPtr<RecordingScreen> old(Recording());
    SceneModelInstance* const right = GiveBackdropModel(manager, 2);
    const std::uint32_t death[2] = {kWord, kTokenDeath};
    manager.PlayBackgroundAnimation(2, death, 2, 0, old.Get(), 24);
    // The same row is rebuilt, so the row number alone cannot tell the old screen from the new
    // one. Neither may hear the 24.
    manager.SwitchTo(kRecordingRow, 1);
    right->OnSequenceEnd();
    EXPECT_TRUE(old->heard.empty());
    EXPECT_TRUE(Recording()->heard.empty());
    EXPECT_EQ(manager.pending().screen, nullptr);
}

TEST_F(ScreenManagerTest, BackdropAnimationsWithoutAFrameOrSequenceAnswerZero) {
    ScreenManager& manager = *GetScreenManager();
    manager.SwitchTo(kRecordingRow, 0);
    const std::uint32_t death[2] = {kWord, kTokenDeath};
    // No model was given to the backdrop here, so nothing plays, and nothing may stay pending for
    // an end that would not come.
    EXPECT_EQ(manager.PlayBackgroundAnimation(kAllBackgroundFrames, death, 2, 0, Recording(), 24), 0.0f);
    EXPECT_EQ(manager.pending().screen, nullptr);
    EXPECT_EQ(manager.PlayBackgroundAnimation(7, death, 2, 0, Recording(), 24), 0.0f);
    manager.DestroyBackgroundFrames();
    EXPECT_EQ(manager.GetBackgroundFrame(1), nullptr);
    EXPECT_EQ(manager.PlayBackgroundAnimation(1, death, 2, 0, Recording(), 24), 0.0f);
    // Destroyed frames count as not idle.
    EXPECT_FALSE(manager.AreBackgroundFramesIdle(kAllBackgroundFrames));
}

TEST_F(ScreenManagerTest, RestoreShowsTheReturnRowOnceAndOnlyWhenSet) {
    ScreenManager& manager = *GetScreenManager();
    manager.RestoreFrontEnd();
    EXPECT_EQ(manager.currentRow(), kNoScreenRow);
    manager.SwitchTo(kFirstScreenRow, 0);
    // The return row is set before the release and is used up by the restore, which puts it back
    // to kNoScreenRow. The first restore above had no row to return to and showed nothing.
    SetReturnScreenRow(kFirstScreenRow);
    manager.ReleaseScreens(false);
    EXPECT_EQ(manager.GetBackgroundFrame(0), nullptr);
    manager.RestoreFrontEnd();
    EXPECT_EQ(manager.currentRow(), kFirstScreenRow);
    EXPECT_NE(manager.GetBackgroundFrame(0), nullptr);
    EXPECT_EQ(GetReturnScreenRow(), kNoScreenRow);
}

TEST_F(ScreenManagerTest, TheTransferBlockIsFreedByTheManager) {
    // The block counts through a reference to a local of the test, so the manager has to be shut
    // down before that local goes out of scope.
    struct Counted : ScreenTransfer {
        explicit Counted(int& count) : alive(count) { ++alive; }
        ~Counted() override { --alive; }
        int& alive;
    };
    int alive = 0;
    GetScreenManager()->SetTransfer(std::make_unique<Counted>(alive), 5);
    EXPECT_EQ(GetScreenManager()->transferRow(), 5);
    EXPECT_EQ(alive, 1);
    ShutdownScreenManager();
    EXPECT_EQ(alive, 0);
}

TEST_F(ScreenManagerTest, TheAnyKeyScreenLeavesForTheFirstScreenOnce) {
    ScreenManager& manager = *GetScreenManager();
    // The first pass leaves by key and the second by mouse, each starting from a fresh any-key
    // screen.
    for (const bool mouse : {false, true}) {
        manager.SwitchTo(kAnyKeyRow, 0);
        FrameKeyEvent key(kKeyDownEvent, 65);
        FrameMouseEvent click(kMouseDownEvent);
        if (mouse) {
            manager.FireEvent(click);
        } else {
            manager.FireEvent(key);
        }
        EXPECT_EQ(manager.currentRow(), kFirstScreenRow);
        const LayoutFrame* const menu = manager.currentScreen();
        // The any-key screen is gone: further presses reach nobody.
        manager.FireEvent(key);
        manager.FireEvent(click);
        EXPECT_EQ(manager.currentScreen(), menu);
    }
}

TEST(MapFolderScan, CachesAtMost255MapsAndGoesThreeLevelsDeep) {
    namespace fs = std::filesystem;
    platform::support::TestTempDir dir;
    const fs::path root(dir.path());
    fs::path deep = root;
    // Five nested levels hold one map each. With a depth limit of 3, only levels 1 to 3 are read,
    // giving 3 files; the hidden folder's map would make it 4.
    for (int level = 1; level <= 5; ++level) {
        deep /= "level" + std::to_string(level);
        fs::create_directories(deep);
        std::ofstream(deep / "deep.tmap") << "x";
    }
    fs::create_directories(root / ".hidden");
    std::ofstream(root / ".hidden" / "hidden.tmap") << "x";
    std::ofstream(root / "notes.txt") << "x";
    std::vector<std::string> read;
    const auto reader = [&read](const std::string& path) { read.push_back(path); };
    MapScanCounts counts = ScanMapFolder(root.string(), reader);
    EXPECT_EQ(counts.files, 3);
    EXPECT_EQ(counts.deepest, 3);
    for (const std::string& path : read) EXPECT_EQ(path.find("hidden"), std::string::npos) << path;
    // The upper-case extension must match too. With the 3 nested maps there are 303 candidates,
    // and the scan stops at 255.
    for (int n = 0; n < 300; ++n) std::ofstream(root / ("map" + std::to_string(n) + ".TMAP")) << "x";
    read.clear();
    counts = ScanMapFolder(root.string(), reader);
    EXPECT_EQ(counts.files, 255);
    EXPECT_EQ(read.size(), 255u);
}

}  // namespace
}  // namespace tessera
