#include "editor/app/map_test_launcher.h"

#include <gtest/gtest.h>
#include <signal.h>
#include <sys/wait.h>
#include <unistd.h>

#include <algorithm>
#include <chrono>
#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <iterator>
#include <string>
#include <thread>

#include "base/editor_support/editor_preferences.h"
#include "base/fixed_names.h"
#include "editor/app/editor_command_ids.h"
#include "editor/app/editor_main_window.h"
#include "editor/document/document_names.h"
#include "editor/document/document_test_fixture.h"
#include "editor/document/editor_workspace.h"
#include "editor/document/map_document.h"
#include "editor/triggers/script_check.h"
#include "platform/app/command_line.h"
#include "platform/app/headless_window_system.h"
#include "platform/app/single_instance.h"
#include "platform/app/window_system.h"
#include "platform/app/windows.h"
#include "platform/support/test_temp_dir.h"

namespace tessera {
namespace {

namespace fs = std::filesystem;
namespace app = platform::app;

std::string Bytes(const std::string& path) {
    std::ifstream in(path, std::ios::binary);
    return {std::istreambuf_iterator<char>(in), std::istreambuf_iterator<char>()};
}

// The demo map open in a workspace; the base directory (where the test folder goes) and the
// single-instance locks in a folder of the test's own, and a program that ends at once as the game.
class MapTestLauncherTest : public testing_support::DemoDocumentTest {
  protected:
    void SetUp() override {
        DemoDocumentTest::SetUp();
        ASSERT_FALSE(folder_.path().empty());
        const std::string data = folder_ / "data";
        fs::create_directories(data);
        const char* const argv[] = {"tessera-editor", "-datadir", data.c_str(), "-window"};
        ASSERT_TRUE(app::ParseCommandLine(4, argv).ok);
        if (const char* const runtime = std::getenv("XDG_RUNTIME_DIR")) savedRuntime_ = runtime;
        const std::string locks = folder_ / "run";
        fs::create_directories(locks);
        setenv("XDG_RUNTIME_DIR", locks.c_str(), 1);
        map_ = testing_support::SourcePath("data/maps/demo.tmap");
        ASSERT_TRUE(workspace_.LoadMap(map_.c_str()));
        SetEditorPrefText(kEditorPrefGameProgram, "/bin/true");
    }
    void TearDown() override {
        if (savedRuntime_.empty()) {
            unsetenv("XDG_RUNTIME_DIR");
        } else {
            setenv("XDG_RUNTIME_DIR", savedRuntime_.c_str(), 1);
        }
        app::ResetCommandLine();
        // Running the test checks the map's script, and the check keeps its list and name.
        ResetScriptCheck();
        DemoDocumentTest::TearDown();
    }
    // Waits for the started game to end, as the main window's timer does.
    static bool ReapWithin(MapTestLauncher& launcher, const std::chrono::seconds limit) {
        const auto deadline = std::chrono::steady_clock::now() + limit;
        while (std::chrono::steady_clock::now() < deadline) {
            if (launcher.ReapEndedGame()) return true;
            std::this_thread::sleep_for(std::chrono::milliseconds(20));
        }
        return false;
    }

    platform::support::TestTempDir folder_;
    std::string savedRuntime_;
    std::string map_;
    EditorWorkspace workspace_;
};

TEST_F(MapTestLauncherTest, TheGameGetsTheTestMapAsItsOwnArgumentsWithTheEditorsDataAndWindow) {
    const std::string test = MapTestLauncher::TestMapPath();
    EXPECT_EQ(test, folder_ / (std::string("data/maps/test/") + kTestMapName));
    const std::vector<std::string> expected{
        "/games/it has spaces/tessera", "-datadir", folder_ / "data", "-window", "-launch-text",
        "/maps/a map; rm -rf x.tmap"};
    // Each argument stays one word whatever it holds: nothing reads them as a command line.
    EXPECT_EQ(MapTestLauncher::GameArguments(expected[0], expected.back()), expected);
}

TEST_F(MapTestLauncherTest, AnUnchangedMapIsCopiedAndTheGameStartsAndIsReapedWhenItEnds) {
    MapTestLauncher launcher;
    const MapTestResult result = launcher.Run(workspace_);
    ASSERT_EQ(result.outcome, MapTestOutcome::kStarted) << result.detail;
    EXPECT_TRUE(launcher.IsGameRunning());
    EXPECT_EQ(Bytes(result.detail), Bytes(map_)) << "the map file itself, copied";
    EXPECT_FALSE(workspace_.IsModified());
    ASSERT_TRUE(ReapWithin(launcher, std::chrono::seconds(20)));
    EXPECT_FALSE(launcher.IsGameRunning());
    EXPECT_FALSE(launcher.ReapEndedGame()) << "reaped once";
    // A second test run replaces the test map and starts the game again.
    EXPECT_EQ(launcher.Run(workspace_).outcome, MapTestOutcome::kStarted);
    EXPECT_TRUE(ReapWithin(launcher, std::chrono::seconds(20)));
}

TEST_F(MapTestLauncherTest, AChangedMapIsSavedThereAndStaysModified) {
    workspace_.MarkModified();
    MapTestLauncher launcher;
    const MapTestResult result = launcher.Run(workspace_);
    ASSERT_EQ(result.outcome, MapTestOutcome::kStarted) << result.detail;
    EXPECT_TRUE(workspace_.IsModified()) << "the test copy is not the user's save";
    EXPECT_EQ(workspace_.MapFileName(), map_) << "the workspace keeps its own file";
    EditorWorkspace reread;
    EXPECT_TRUE(reread.LoadMap(result.detail.c_str()));
    EXPECT_TRUE(ReapWithin(launcher, std::chrono::seconds(20)));
}

TEST_F(MapTestLauncherTest, EachFailedStepStopsBeforeTheGameStarts) {
    MapTestLauncher launcher;
    SetEditorPrefText(kEditorPrefGameProgram, (folder_ / "no-such-game").c_str());
    MapTestResult result = launcher.Run(workspace_);
    EXPECT_EQ(result.outcome, MapTestOutcome::kNoGameProgram);
    EXPECT_EQ(result.detail, folder_ / "no-such-game");
    EXPECT_FALSE(fs::exists(MapTestLauncher::TestMapPath())) << "nothing placed";

    // The test folder's place is taken by a file: the map cannot go there.
    SetEditorPrefText(kEditorPrefGameProgram, "/bin/true");
    std::ofstream(folder_ / "data/maps") << "a file";
    result = launcher.Run(workspace_);
    EXPECT_EQ(result.outcome, MapTestOutcome::kNotPlaced);
    EXPECT_FALSE(launcher.IsGameRunning());
    fs::remove(folder_ / "data/maps");

    // A script the game would refuse: the map is placed, but the game is not started on it.
    workspace_.GetDocument()->SetKeptPart(document_names::kScriptSuffix, "function ( end end\n");
    workspace_.MarkModified();
    result = launcher.Run(workspace_);
    EXPECT_EQ(result.outcome, MapTestOutcome::kScriptErrors);
    EXPECT_EQ(result.detail, MapTestLauncher::TestMapPath());
    EXPECT_FALSE(launcher.IsGameRunning());
}

TEST_F(MapTestLauncherTest, AGameAlreadyRunningIsLeftAlone) {
    int ready[2];
    ASSERT_EQ(pipe(ready), 0);
    const pid_t game = fork();
    ASSERT_GE(game, 0);
    if (game == 0) {
        // Stands for a game started by hand: it holds the game's single-instance name.
        const char answer = app::ClaimSingleInstance(fixed_names::kInstanceName) == 1 ? 'y' : 'n';
        (void)!write(ready[1], &answer, 1);
        pause();
        _exit(0);
    }
    char answer = 0;
    ASSERT_EQ(read(ready[0], &answer, 1), 1);
    MapTestLauncher launcher;
    const MapTestOutcome outcome = launcher.Run(workspace_).outcome;
    kill(game, SIGKILL);
    waitpid(game, nullptr, 0);
    close(ready[0]);
    close(ready[1]);
    ASSERT_EQ(answer, 'y');
    EXPECT_EQ(outcome, MapTestOutcome::kGameRunning);
    EXPECT_FALSE(fs::exists(MapTestLauncher::TestMapPath()));
}

// The test-map command in the editor's main window: once the game runs the editor steps aside.
class MapTestCommandTest : public MapTestLauncherTest {};

TEST_F(MapTestCommandTest, AStartedGameMinimisesTheEditorsWindow) {
    auto system = std::make_unique<app::HeadlessWindowSystem>(app::HeadlessOptions{});
    app::HeadlessWindowSystem& windows = *system;
    app::SetWindowSystem(std::move(system));
    app::WindowCreateInfo info;
    info.procedure = &app::DefaultWindowProcedure;
    const app::WindowHandle native = windows.CreateWindow(info);
    ASSERT_NE(native, nullptr);
    windows.ShowWindow(native, app::WindowShow::kNormal);
    app::SetAppWindow(native);
    {
        EditorMainWindow main;
        ASSERT_TRUE(main.OpenMapFile(map_.c_str()));
        EXPECT_TRUE(main.Dispatcher().SendCommand(command_ids::kCommandTestMap));
        EXPECT_EQ(windows.GetShowState(native), app::WindowShow::kMinimized);
    }
    app::SetAppWindow(nullptr);
    app::ResetWindowSystem();
}

}  // namespace
}  // namespace tessera
