// The host program and the library as a user starts them.
#include <sys/stat.h>

#include <gtest/gtest.h>

#include <algorithm>
#include <cstdio>
#include <cstdlib>
#include <filesystem>
#include <string>
#include <vector>

#include "host_process.h"

namespace tessera {
namespace {

using testing::HostProcess;
using testing::LoggedSteps;

// Runs the host program as a separate process and judges it from outside, by its exit code, its
// error output and the steps it logs there. InOrder compares the logged steps with the expected
// start and stop lists, tolerating other steps in between, so new steps can be logged without
// breaking the tests. The exported symbols are checked on the library file itself, with no host
// started. The demo data is found through TESSERA_SOURCE_DIR, or under the working folder when
// that is not set.
std::string DemoData() {
    const char* const source = std::getenv("TESSERA_SOURCE_DIR");
    return std::string(source != nullptr ? source : ".") + "/data";
}

// True when `expected` appears in `steps` in this order (other steps may come between).
bool InOrder(const std::vector<std::string>& steps, const std::vector<std::string>& expected) {
    // The search resumes just after the previous match, so order counts: in A, X, B the list A, B
    // is found, but B, A is not, as nothing follows B. An empty list is always found.
    auto at = steps.begin();
    for (const std::string& step : expected) {
        at = std::find(at, steps.end(), step);
        if (at == steps.end()) return false;
        ++at;
    }
    return true;
}

// One step of each phase, start to end.
const std::vector<std::string> kStartSteps = {
    "IsOtherInstanceRunning", "OpenDataArchives",    "CreateMainDevice",        "RegisterStartStopCallbacks",
    "RunApplicationLoop",     "PrepareWorldFacade",  "CreateGameContext",       "LoadGameConstants",
    "CreateTypeRegistry",     "StartDisplayHooks",   "SetDefaultFonts",         "NetSessionCreate",
    "StartGameText",          "ApplyStartupOptions", "ScreenManager::SwitchTo", "SetMainThreadIdentity"};
// Shared by the run that ends by its frame count and the one ended by a signal: both must stop
// through the same order.
const std::vector<std::string> kStopSteps = {"ClearMainThreadIdentity",
                                             "EndLaunchedGameInterface",
                                             "SoundShutdown",
                                             "NetSessionDestroy",
                                             "StopGameText",
                                             "DestroyTypeRegistry",
                                             "ReleaseGameConstants",
                                             "DestroyGameContext",
                                             "ClearNamedFrames",
                                             "SaveOptions",
                                             "GameShutdown",
                                             "CloseDataArchives",
                                             "DestroyRenderDevice",
                                             "UnregisterApplication"};

TEST(HostTest, AScriptedRunOnTheDemoDataStartsRunsAndStops) {
    HostProcess host;
    ASSERT_TRUE(
        host.Start(TESSERA_HOST_PATH, {"-datadir", DemoData(), "-frames", "100", "-loglevel", "debug"}));
    EXPECT_EQ(host.Wait(), 0) << host.Stderr();
    const std::vector<std::string> steps = LoggedSteps(host.Stderr());
    EXPECT_TRUE(InOrder(steps, kStartSteps)) << host.Stderr();
    EXPECT_TRUE(InOrder(steps, kStopSteps)) << host.Stderr();
    // InOrder passes over repeated steps, so a second shutdown would go unnoticed without this
    // count.
    EXPECT_EQ(std::count(steps.begin(), steps.end(), "GameShutdown"), 1);
}

TEST(HostTest, InterruptEndsARunningGameThroughTheStopOrder) {
    HostProcess host;
    ASSERT_TRUE(host.Start(TESSERA_HOST_PATH, {"-datadir", DemoData(), "-loglevel", "debug"}));
    // This is the last of the start steps. Without a frame count the program keeps running, so the
    // signal arrives in a fully started game; an earlier one could meet a half-done start.
    ASSERT_TRUE(host.WaitForOutput("step: SetMainThreadIdentity")) << host.Stderr();
    host.Signal(SIGINT);
    EXPECT_EQ(host.Wait(), 0) << host.Stderr();
    EXPECT_TRUE(InOrder(LoggedSteps(host.Stderr()), kStopSteps)) << host.Stderr();
}

TEST(HostTest, TheLibraryExportsOnlyTheEntriesOfTheGameAndTheEditor) {
    const std::string command = std::string("nm -D --defined-only ") + TESSERA_LIBRARY_PATH;
    FILE* const pipe = popen(command.c_str(), "r");
    ASSERT_NE(pipe, nullptr);
    std::vector<std::string> symbols;
    char line[512];
    while (std::fgets(line, sizeof line, pipe) != nullptr) {
        std::string text(line);
        while (!text.empty() && (text.back() == '\n' || text.back() == '\r')) text.pop_back();
        // Each nm line ends in the symbol's name, so the part after the last space is kept:
        // "0000000000001139 T GameMain" gives "GameMain".
        const std::size_t space = text.rfind(' ');
        symbols.push_back(space == std::string::npos ? text : text.substr(space + 1));
    }
    // A failed nm must not pass for a library with few exports, so its exit status is checked
    // before the names.
    ASSERT_EQ(pclose(pipe), 0);
    // The comparison is exact, order included; nm sorts by name unless told otherwise, which puts
    // EditorMain first.
    EXPECT_EQ(symbols, (std::vector<std::string>{"EditorMain", "GameMain"}));
}

TEST(HostTest, AMissingLibraryIsAClearErrorAndAFailedExit) {
    HostProcess host;
    // The program alone in a folder: no library beside it nor one folder up.
    const std::string lonely = host.home() / "bin/tessera";
    // The folder has to exist first, as copy_file creates no parent folders.
    std::filesystem::create_directories(host.home() / "bin");
    std::filesystem::copy_file(TESSERA_HOST_PATH, lonely);
    ASSERT_TRUE(host.Start(lonely, {"-frames", "1"}));
    EXPECT_NE(host.Wait(), 0);
    // The message must name the library that was not found, since a failed exit alone could have
    // another cause.
    EXPECT_NE(host.Stderr().find("libtessera.so"), std::string::npos) << host.Stderr();
}

}  // namespace
}  // namespace tessera
