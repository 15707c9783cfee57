// A game played by the program records its replay, and the program started on that replay in
// another process plays it back to the same game time and state; a damaged replay ends the start
// with an error that says what is wrong with it.

#include <gtest/gtest.h>

#include <cstdlib>
#include <filesystem>
#include <string>
#include <vector>

#include "host_process.h"
#include "platform/support/test_temp_dir.h"

namespace tessera {
namespace {

namespace app = platform::app;
using testing::HostProcess;

std::vector<std::string> FileRun(const std::string& file, int frames) {
    return {"-datadir", testing::DemoDataFolder(), "-launch-text", file, "-frames", std::to_string(frames), "-loglevel", "info"};
}

// The "game end" line's game time, state digest and desyncs, empty when the game did not end.
std::string GameEnd(const std::string& log) {
    const std::string mark = "game end: game time ";
    const std::size_t at = log.find(mark);
    if (at == std::string::npos) return "";
    const std::size_t end = log.find('\n', at);
    return log.substr(at + mark.size(), end == std::string::npos ? std::string::npos : end - at - mark.size());
}

TEST(ReplayHostTest, ARecordedGamePlaysBackInAnotherProcessToTheSameState) {
    platform::support::TestTempDir folder;
    HostProcess recorder;
    recorder.SetEnv("XDG_DATA_HOME", folder.path());
    ASSERT_EQ(recorder.Run(TESSERA_HOST_PATH, FileRun("maps\\demo.tmap", 120)), app::kExitNormal) << recorder.Stderr();
    const std::string last = folder / "tessera/LastReplay.trpl";
    ASSERT_NE(recorder.Stderr().find("the replay is saved to " + last), std::string::npos) << recorder.Stderr();
    const std::string recorded = GameEnd(recorder.Stderr());
    ASSERT_FALSE(recorded.empty()) << recorder.Stderr();
    ASSERT_NE(recorded.rfind("0 ", 0), 0u) << "the game ran: " << recorded;

    const std::string replay = folder / "recorded.trpl";
    std::filesystem::copy_file(last, replay);
    HostProcess viewer;
    viewer.SetEnv("XDG_DATA_HOME", folder.path());
    // Longer than the recording: the replay stops at the recorded game's end.
    ASSERT_EQ(viewer.Run(TESSERA_HOST_PATH, FileRun(replay, 400)), app::kExitNormal) << viewer.Stderr();
    EXPECT_EQ(GameEnd(viewer.Stderr()), recorded) << viewer.Stderr();
    EXPECT_EQ(viewer.Stderr().find("[error]"), std::string::npos) << viewer.Stderr();
    EXPECT_EQ(viewer.Stderr().find("the replay is saved"), std::string::npos) << "a replay is not recorded again";
}

TEST(ReplayHostTest, ADamagedReplayEndsTheStartSayingWhatIsWrong) {
    platform::support::TestTempDir folder;
    std::string truncatedHead("Tessera replay\0\0", 16);
    truncatedHead += std::string("\0\0\1\0\x82\x11\0\0", 8);
    const struct {
        const char* name;
        std::string content;
        const char* reason;
    } cases[] = {
        {"text.trpl", "a text as long as a replay's head, but no replay", "it is not a replay"},
        {"empty.trpl", "", "it is too short for a replay"},
        {"cut.trpl", truncatedHead, "it is too short for a replay"},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.name);
        const std::string path = folder.Write(c.name, c.content);
        HostProcess host;
        host.SetEnv("XDG_DATA_HOME", folder.path());
        EXPECT_EQ(host.Run(TESSERA_HOST_PATH, FileRun(path, 30)), app::kExitStartFailed) << host.Stderr();
        EXPECT_NE(host.Stderr().find("the replay " + path + " cannot be played: " + c.reason), std::string::npos)
            << host.Stderr();
    }
    HostProcess missing;
    EXPECT_EQ(missing.Run(TESSERA_HOST_PATH, FileRun(folder / "missing.trpl", 30)), app::kExitStartFailed);
    EXPECT_NE(missing.Stderr().find("cannot be played: it cannot be opened"), std::string::npos) << missing.Stderr();
}

}  // namespace
}  // namespace tessera
