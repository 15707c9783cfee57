// Two participants, each in its own process, play one game over the TCP provider on 127.0.0.1:
// the host serves the turns, both send commands, and each compares the other's checksum of every
// turn with its own.
#include <gtest/gtest.h>

#include <csignal>
#include <cstdio>
#include <memory>
#include <string>
#include <vector>

#include "host_process.h"
#include "loopback_port.h"
#include "server_process.h"
#include "service_test_support.h"

namespace tessera {
namespace {

using testing::FreeLoopbackPort;
using testing::HostProcess;

struct PeerResult {
    unsigned turns = 0, time = 0, checksum = 0, random = 0, state = 0, compared = 0, desyncs = 0, first = 0,
             refused = 0, flipped = 0, textsHeard = 0, textsQueued = 0;
    std::string shared;  // all but the last line
};

struct Game {
    PeerResult host;
    PeerResult guest;
};

bool Parse(const std::string& text, PeerResult& r) {
    const std::size_t last = text.rfind("compared=");
    if (last == std::string::npos) return false;
    r.shared = text.substr(0, last);
    return std::sscanf(text.c_str(), "turns=%u time=%u checksum=%x random=%x state=%x", &r.turns, &r.time,
                       &r.checksum, &r.random, &r.state) == 5 &&
           std::sscanf(text.c_str() + last,
                       "compared=%u desyncs=%u first=%u refused=%u flipped=%u texts=%u/%u", &r.compared,
                       &r.desyncs, &r.first, &r.refused, &r.flipped, &r.textsHeard, &r.textsQueued) == 7;
}

// Runs one game of `turns` turns; the flip turn changes the host's state after that turn. The
// extra argument is "fight" (both play the demo map with two enemy footmen fighting) or a
// discovery port (the guest finds the game on the local network's list instead of being told the
// port).
void Play(unsigned turns, unsigned hostFlipTurn, bool forge, Game& game, std::string extra = {},
          std::string* guestLog = nullptr, std::string* hostLog = nullptr) {
    std::string port = std::to_string(FreeLoopbackPort());
    const std::string count = std::to_string(turns);
    auto host = std::make_unique<HostProcess>();
    HostProcess guest;
    // Different frame lengths and command paces.
    std::vector<std::string> hostArgs = {"host", port, count, "16", "7", std::to_string(hostFlipTurn), "0"};
    const bool discovery = !extra.empty() && extra != "fight";
    if (!extra.empty()) hostArgs.push_back(extra);
    // The free port may be taken by another test before the host listens on it (the host then
    // ends at once, status 4): a new host tries another.
    ASSERT_TRUE(host->Start(TESSERA_SESSION_PEER_PATH, hostArgs));
    for (int retry = 0; retry < 3 && !host->WaitForOutput("session_peer: listening") &&
                        host->Wait(std::chrono::seconds(5)) == 4;
         ++retry) {
        port = std::to_string(FreeLoopbackPort());
        hostArgs[1] = port;
        host = std::make_unique<HostProcess>();
        ASSERT_TRUE(host->Start(TESSERA_SESSION_PEER_PATH, hostArgs));
    }
    ASSERT_TRUE(host->WaitForOutput("session_peer: listening")) << host->Stderr();
    std::vector<std::string> guestArgs = {"join", discovery ? "1" : port, count, "41", "12345",
                                          "0",    forge ? "1" : "0"};
    if (!extra.empty()) guestArgs.push_back(extra);
    ASSERT_TRUE(guest.Start(TESSERA_SESSION_PEER_PATH, guestArgs));
    ASSERT_EQ(guest.Wait(std::chrono::seconds(240)), 0) << guest.Stderr();
    ASSERT_EQ(host->Wait(std::chrono::seconds(60)), 0) << host->Stderr();
    ASSERT_TRUE(Parse(host->Stdout(), game.host)) << host->Stdout();
    ASSERT_TRUE(Parse(guest.Stdout(), game.guest)) << guest.Stdout();
    if (guestLog != nullptr) *guestLog = guest.Stderr();
    if (hostLog != nullptr) *hostLog = host->Stderr();
}

TEST(SessionLockstep, TwoProcessesOverTcpPlayAThousandTurnsInStep) {
    Game game;
    ASSERT_NO_FATAL_FAILURE(Play(1000, 0, true, game));
    EXPECT_EQ(game.host.shared, game.guest.shared) << "checksums, random streams and game state alike";
    EXPECT_EQ(game.host.turns, 1000u);
    EXPECT_GT(game.host.time, 0u);
    EXPECT_NE(game.host.random, 0u);
    EXPECT_GE(game.host.compared, 990u) << "the other's checksum of every turn reached each side";
    EXPECT_GE(game.guest.compared, 990u);
    EXPECT_EQ(game.host.desyncs, 0u);
    EXPECT_EQ(game.guest.desyncs, 0u);
    EXPECT_EQ(game.host.refused, 3u) << "the guest's forged turn, player messages and player-left";
    // Each side sent every text command, and the random stream more of them; no handler ran.
    for (const PeerResult* const side : {&game.host, &game.guest}) {
        EXPECT_EQ(side->textsQueued, 19u);
        EXPECT_EQ(side->textsHeard, 0u) << "a network game drops the text commands";
    }
}

TEST(SessionLockstep, TwoProcessesPlayAFightOnTheDemoMapInStepToItsEnd) {
    Game game;
    ASSERT_NO_FATAL_FAILURE(Play(900, 0, false, game, "fight"));
    EXPECT_EQ(game.host.shared, game.guest.shared) << "lives, checksums, random streams and game state alike";
    const std::size_t fight = game.host.shared.find("fight=");
    ASSERT_NE(fight, std::string::npos) << game.host.shared;
    unsigned first = 0, second = 0, died = 0;
    ASSERT_EQ(std::sscanf(game.host.shared.c_str() + fight, "fight=%x/%x died=%u", &first, &second, &died),
              3);
    EXPECT_GT(died, 0u) << "one of the footmen died within the game";
    EXPECT_GE(game.host.compared, 890u) << "the other's checksum of every turn reached each side";
    EXPECT_GE(game.guest.compared, 890u);
    EXPECT_EQ(game.host.desyncs, 0u);
    EXPECT_EQ(game.guest.desyncs, 0u);
}

TEST(SessionLockstep, AGuestFindsTheGameOnTheListSetsItsRaceAndBothPlayAThousandTurns) {
    Game game;
    std::string guestLog;
    std::string hostLog;
    // The UDP port is as free as the TCP port the helper finds.
    ASSERT_NO_FATAL_FAILURE(
        Play(1000, 0, false, game, std::to_string(FreeLoopbackPort()), &guestLog, &hostLog));
    EXPECT_NE(guestLog.find("found peer game at 127.0.0.1:"), std::string::npos) << guestLog;
    EXPECT_NE(guestLog.find("1 of 2 places taken"), std::string::npos) << guestLog;
    EXPECT_NE(guestLog.find("setup of 2 slots seen, own race 32"), std::string::npos) << guestLog;
    EXPECT_NE(hostLog.find("applied the guest's race 2"), std::string::npos) << hostLog;
    EXPECT_NE(guestLog.find("the host's setup shows race 2"), std::string::npos) << guestLog;
    EXPECT_EQ(game.host.shared, game.guest.shared);
    EXPECT_EQ(game.host.turns, 1000u);
    EXPECT_GE(game.guest.compared, 990u);
    EXPECT_EQ(game.host.desyncs + game.guest.desyncs, 0u);
}

TEST(SessionLockstep, TwoProcessesMeetThroughTheOnlineServicePlayThroughItsRelayAndReportTheResult) {
    online::TemporaryFolder folder;
    online::ServerProcess server;
    ASSERT_TRUE(server.Start(TESSERA_ONLINE_PATH, folder.Path())) << server.Log();
    const std::string port = std::to_string(server.Port());
    HostProcess host;
    HostProcess guest;
    ASSERT_TRUE(host.Start(TESSERA_SESSION_PEER_PATH,
                           {"host", port, "1000", "16", "7", "0", "0", "online", server.Fingerprint()}));
    ASSERT_TRUE(host.WaitForOutput("session_peer: listening")) << host.Stderr() << server.Log();
    ASSERT_TRUE(guest.Start(TESSERA_SESSION_PEER_PATH,
                            {"join", port, "1000", "41", "12345", "0", "0", "online", server.Fingerprint()}));
    ASSERT_EQ(guest.Wait(std::chrono::seconds(240)), 0) << guest.Stderr() << server.Log();
    ASSERT_EQ(host.Wait(std::chrono::seconds(60)), 0) << host.Stderr() << server.Log();
    Game game;
    ASSERT_TRUE(Parse(host.Stdout(), game.host)) << host.Stdout();
    ASSERT_TRUE(Parse(guest.Stdout(), game.guest)) << guest.Stdout();
    EXPECT_NE(host.Stderr().find("chatted in Lobby"), std::string::npos) << host.Stderr();
    EXPECT_NE(guest.Stderr().find("found and joined game"), std::string::npos) << guest.Stderr();
    EXPECT_EQ(game.host.shared, game.guest.shared) << "checksums, random streams and game state alike";
    EXPECT_EQ(game.host.turns, 1000u);
    EXPECT_GE(game.host.compared, 990u);
    EXPECT_GE(game.guest.compared, 990u);
    EXPECT_EQ(game.host.desyncs + game.guest.desyncs, 0u);
    // Both reported; the service recorded the result and both see it on the ladder.
    const char* const ladder = "ladder=hostplayer:1:0:10,guestplayer:0:1:-10,";
    EXPECT_NE(host.Stdout().find(ladder), std::string::npos) << host.Stdout();
    EXPECT_NE(guest.Stdout().find(ladder), std::string::npos) << guest.Stdout();
    EXPECT_EQ(server.Stop(SIGTERM), 0);
    EXPECT_NE(server.Log().find("game 1: result recorded"), std::string::npos) << server.Log();
}

TEST(SessionLockstep, AChangedByteInOneProcessIsADesyncAtThatTurn) {
    Game game;
    ASSERT_NO_FATAL_FAILURE(Play(200, 120, false, game));
    ASSERT_GE(game.host.flipped, 120u);
    // The first checksum after the change is the first to differ, on both sides.
    EXPECT_EQ(game.host.first, game.host.flipped + 1);
    EXPECT_EQ(game.guest.first, game.host.flipped + 1);
    EXPECT_GT(game.host.desyncs, 0u);
    EXPECT_NE(game.host.state, game.guest.state);
}

}  // namespace
}  // namespace tessera
