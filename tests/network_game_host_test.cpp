// The program hosts a network game of the demo map from its command line and a second copy of it
// joins over TCP on 127.0.0.1: both play the game in lock-step, each comparing the other's
// checksums. A join that finds no host, and a host that cannot take its port, say so.
#include <gtest/gtest.h>

#include <chrono>
#include <csignal>
#include <cstdio>
#include <filesystem>
#include <string>
#include <thread>
#include <vector>

#include "host_process.h"
#include "loopback_port.h"
#include "platform/app/host_args.h"
#include "platform/support/test_temp_dir.h"

namespace tessera {
namespace {

namespace app = platform::app;
using testing::FreeLoopbackPort;
using testing::HostProcess;

std::vector<std::string> ProgramArgs(std::vector<std::string> network, int frames) {
    std::vector<std::string> args = {
        "-datadir", testing::DemoDataFolder(), "-frames", std::to_string(frames), "-loglevel", "info"};
    args.insert(args.end(), network.begin(), network.end());
    return args;
}

struct GameEnd {
    unsigned time = 0, desyncs = 0, compared = 0;
};

bool ReadGameEnd(const std::string& log, GameEnd& end) {
    const std::size_t line = log.find("game end: game time ");
    const std::size_t compared = log.find("game end: ", line + 1);
    unsigned digest = 0;
    return line != std::string::npos && compared != std::string::npos &&
           std::sscanf(log.c_str() + line, "game end: game time %u ms, state digest %x, %u desyncs",
                       &end.time, &digest, &end.desyncs) == 3 &&
           std::sscanf(log.c_str() + compared, "game end: %u checksums", &end.compared) == 1;
}

// The first "game end" line's time, digest and desyncs; empty when no game ended.
std::string GameEndLine(const std::string& log) {
    const std::string mark = "game end: game time ";
    const std::size_t at = log.find(mark);
    if (at == std::string::npos) return "";
    return log.substr(at + mark.size(), log.find('\n', at) - at - mark.size());
}

TEST(NetworkGameHostTest, AHostedGameIsJoinedAndBothPlayItInStep) {
    platform::support::TestTempDir folder;
    const std::string port = std::to_string(FreeLoopbackPort());
    HostProcess host;
    HostProcess guest;
    for (HostProcess* const side : {&host, &guest}) side->SetEnv("XDG_DATA_HOME", folder.path());
    ASSERT_TRUE(host.Start(TESSERA_HOST_PATH, ProgramArgs({"-host", "maps\\demo.tmap", "-port", port}, 700)));
    ASSERT_TRUE(host.WaitForOutput("waiting for 2 players")) << host.Stderr();
    ASSERT_TRUE(guest.Start(TESSERA_HOST_PATH, ProgramArgs({"-join", "127.0.0.1:" + port}, 400)));
    ASSERT_EQ(guest.Wait(std::chrono::seconds(120)), app::kExitNormal) << guest.Stderr();
    ASSERT_EQ(host.Wait(std::chrono::seconds(120)), app::kExitNormal) << host.Stderr();
    for (const HostProcess* const side : {&host, &guest}) {
        const std::string log = side->Stderr();
        // Only a game that was launched ends with its line.
        GameEnd end;
        ASSERT_TRUE(ReadGameEnd(log, end)) << log;
        EXPECT_GT(end.time, 0u);
        EXPECT_EQ(end.desyncs, 0u) << log;
        // Ten turns a second: the guest plays a few seconds of the game with the host.
        EXPECT_GE(end.compared, 10u) << log;
        EXPECT_EQ(log.find("[error]"), std::string::npos) << log;
    }
    EXPECT_NE(guest.Stderr().find("joined the game at 127.0.0.1:" + port), std::string::npos);
}

// The host leaves first and the joined player's game goes on without it: the replay the joined
// player keeps is of its own game, which heard the host go, and plays back to the state that game
// ended in. A terminate signal ends a running game through the program's stop order.
TEST(NetworkGameHostTest, AJoinedPlayersLastReplayPlaysToItsOwnEndAfterTheHostLeft) {
    platform::support::TestTempDir folder;
    const std::string port = std::to_string(FreeLoopbackPort());
    HostProcess host;
    HostProcess guest;
    guest.SetEnv("XDG_DATA_HOME", folder.path());
    ASSERT_TRUE(host.Start(TESSERA_HOST_PATH, ProgramArgs({"-host", "maps\\demo.tmap", "-port", port}, 300)));
    ASSERT_TRUE(host.WaitForOutput("waiting for 2 players")) << host.Stderr();
    ASSERT_TRUE(guest.Start(TESSERA_HOST_PATH, ProgramArgs({"-join", "127.0.0.1:" + port}, 100000)));
    ASSERT_EQ(host.Wait(std::chrono::seconds(120)), app::kExitNormal) << host.Stderr();
    GameEnd hostEnd;
    ASSERT_TRUE(ReadGameEnd(host.Stderr(), hostEnd)) << host.Stderr();
    // The guest plays on alone for a moment, then is terminated.
    std::this_thread::sleep_for(std::chrono::seconds(2));
    guest.Signal(SIGTERM);
    ASSERT_EQ(guest.Wait(std::chrono::seconds(60)), app::kExitNormal) << guest.Stderr();
    EXPECT_NE(guest.Stderr().find("quitting on the terminate signal"), std::string::npos) << guest.Stderr();
    const std::string live = GameEndLine(guest.Stderr());
    ASSERT_FALSE(live.empty()) << guest.Stderr();

    HostProcess viewer;
    const std::string replay = folder / "guest.trpl";
    std::filesystem::copy_file(folder / "tessera/LastReplay.trpl", replay);
    // The frame limit leaves room for a loaded machine, where the live game ran longer: the replay
    // stops at its game's end and the frames after it change nothing. The wait leaves the same room.
    ASSERT_EQ(viewer.Run(TESSERA_HOST_PATH,
                         {"-datadir", testing::DemoDataFolder(), "-launch-text", replay, "-frames", "1500",
                          "-loglevel", "info"},
                         std::chrono::seconds(180)),
              app::kExitNormal)
        << viewer.Stderr();
    EXPECT_EQ(GameEndLine(viewer.Stderr()), live) << viewer.Stderr();
}

TEST(NetworkGameHostTest, AJoinWithoutAHostAndAHostWithoutItsPortOrAMapOthersCanFindSayWhy) {
    const std::string port = std::to_string(FreeLoopbackPort());
    HostProcess guest;
    EXPECT_EQ(guest.Run(TESSERA_HOST_PATH, ProgramArgs({"-join", "127.0.0.1", "-port", port}, 120)),
              app::kExitNormal)
        << guest.Stderr();
    EXPECT_NE(guest.Stderr().find("the host at 127.0.0.1:" + port + " cannot be reached"), std::string::npos)
        << guest.Stderr();
    EXPECT_EQ(guest.Stderr().find("game end:"), std::string::npos) << "no game began";

    HostProcess outside;
    EXPECT_EQ(outside.Run(TESSERA_HOST_PATH,
                          ProgramArgs({"-host", testing::DemoDataFolder() + "/maps/demo.tmap"}, 60)),
              app::kExitStartFailed)
        << outside.Stderr();
    EXPECT_NE(outside.Stderr().find("is not named under the data folder's maps"), std::string::npos)
        << outside.Stderr();

    HostProcess first;
    HostProcess second;
    ASSERT_TRUE(
        first.Start(TESSERA_HOST_PATH, ProgramArgs({"-host", "maps\\demo.tmap", "-port", port}, 600)));
    ASSERT_TRUE(first.WaitForOutput("waiting for 2 players")) << first.Stderr();
    EXPECT_EQ(second.Run(TESSERA_HOST_PATH, ProgramArgs({"-host", "maps\\demo.tmap", "-port", port}, 60)),
              app::kExitStartFailed)
        << second.Stderr();
    EXPECT_NE(second.Stderr().find("cannot be hosted on port " + port), std::string::npos) << second.Stderr();
    first.Signal(SIGTERM);
    EXPECT_EQ(first.Wait(), app::kExitNormal) << first.Stderr();
}

}  // namespace
}  // namespace tessera
