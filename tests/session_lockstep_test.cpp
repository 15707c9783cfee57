// Two participants, each in its own process, play one game over the TCP provider on 127.0.0.1:
// the host serves the turns, both send commands, and each compares the other's checksum of every
// turn with its own.
#include <gtest/gtest.h>

#include <arpa/inet.h>
#include <netinet/in.h>
#include <poll.h>
#include <sys/socket.h>
#include <unistd.h>

#include <algorithm>
#include <atomic>
#include <csignal>
#include <cstdio>
#include <filesystem>
#include <fstream>
#include <functional>
#include <memory>
#include <mutex>
#include <string>
#include <thread>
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
// extra argument is "fight" (both play the demo map with two enemy footmen fighting), "computer"
// (the fight and a third player's computer in a town of its own) or a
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
    const bool discovery = !extra.empty() && extra != "fight" && extra != "computer";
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

// The same computer player in both processes: its units are given the same orders at the same
// times and stand in the same places, and every turn's checksums agree.
TEST(SessionLockstep, TwoProcessesRunTheSameComputerPlayerAlikeOverTcp) {
    Game game;
    ASSERT_NO_FATAL_FAILURE(Play(900, 0, false, game, "computer"));
    EXPECT_EQ(game.host.shared, game.guest.shared)
        << "the computer's orders, its units' places and checksums alike";
    const std::size_t computer = game.host.shared.find("computer orders=");
    ASSERT_NE(computer, std::string::npos) << game.host.shared;
    unsigned orders = 0, units = 0;
    ASSERT_EQ(std::sscanf(game.host.shared.c_str() + computer, "computer orders=%u digest=%*x units=%u",
                          &orders, &units),
              2);
    std::printf("%s", game.host.shared.substr(computer).c_str());
    EXPECT_GT(orders, 10u) << "the computer's units were given orders";
    EXPECT_GE(units, 8u) << "the town the computer was given";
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

// Two peers through the online service in the mode ("online" or "arranged"), for the turns; each
// reaches the service on the port given (the service's own when 0); meanwhile runs once the guest
// has started.
struct OnlineGame {
    Game game;
    std::string hostOut, hostErr, guestOut, guestErr;
};
void PlayOnline(online::ServerProcess& server, const char* mode, const unsigned turns,
                const std::uint16_t hostPort, const std::uint16_t guestPort,
                const std::function<void()>& meanwhile, OnlineGame& played) {
    const std::string count = std::to_string(turns);
    HostProcess host;
    HostProcess guest;
    ASSERT_TRUE(host.Start(TESSERA_SESSION_PEER_PATH,
                           {"host", std::to_string(hostPort != 0 ? hostPort : server.Port()), count, "16",
                            "7", "0", "0", mode, server.Fingerprint()}));
    ASSERT_TRUE(host.WaitForOutput("session_peer: listening")) << host.Stderr() << server.Log();
    ASSERT_TRUE(guest.Start(TESSERA_SESSION_PEER_PATH,
                            {"join", std::to_string(guestPort != 0 ? guestPort : server.Port()), count, "41",
                             "12345", "0", "0", mode, server.Fingerprint()}));
    if (meanwhile) meanwhile();
    ASSERT_EQ(guest.Wait(std::chrono::seconds(240)), 0) << guest.Stderr() << server.Log() << host.Stderr();
    ASSERT_EQ(host.Wait(std::chrono::seconds(60)), 0) << host.Stderr() << server.Log();
    ASSERT_TRUE(Parse(host.Stdout(), played.game.host)) << host.Stdout();
    ASSERT_TRUE(Parse(guest.Stdout(), played.game.guest)) << guest.Stdout();
    played.hostOut = host.Stdout();
    played.hostErr = host.Stderr();
    played.guestOut = guest.Stdout();
    played.guestErr = guest.Stderr();
}

constexpr const char* kOnlineLadder = "ladder=hostplayer:1:0:10,guestplayer:0:1:-10,";

TEST(SessionLockstep, TwoProcessesMeetThroughTheOnlineServicePlayThroughItsRelayAndReportTheResult) {
    online::TemporaryFolder folder;
    online::ServerProcess server;
    ASSERT_TRUE(server.Start(TESSERA_ONLINE_PATH, folder.Path())) << server.Log();
    OnlineGame played;
    ASSERT_NO_FATAL_FAILURE(PlayOnline(server, "online", 1000, 0, 0, {}, played));
    const Game& game = played.game;
    EXPECT_NE(played.hostErr.find("chatted in Lobby"), std::string::npos) << played.hostErr;
    EXPECT_NE(played.guestErr.find("found and joined game"), std::string::npos) << played.guestErr;
    EXPECT_EQ(game.host.shared, game.guest.shared) << "checksums, random streams and game state alike";
    EXPECT_EQ(game.host.turns, 1000u);
    EXPECT_GE(game.host.compared, 990u);
    EXPECT_GE(game.guest.compared, 990u);
    EXPECT_EQ(game.host.desyncs + game.guest.desyncs, 0u);
    // Both reported; the service recorded the result and both see it on the ladder.
    EXPECT_NE(played.hostOut.find(kOnlineLadder), std::string::npos) << played.hostOut;
    EXPECT_NE(played.guestOut.find(kOnlineLadder), std::string::npos) << played.guestOut;
    EXPECT_EQ(server.Stop(SIGTERM), 0);
    EXPECT_NE(server.Log().find("game 1: result recorded"), std::string::npos) << server.Log();
}

// The host leaves first: its last words reach the guest over the relay, whose game hears it go as
// any player leaving (the guest wins) and goes on until the guest leaves too; both reports agree.
TEST(SessionLockstep, TheHostOfAnOnlineGameLeavesFirstAndTheGuestHearsItGo) {
    online::TemporaryFolder folder;
    online::ServerProcess server;
    ASSERT_TRUE(server.Start(TESSERA_ONLINE_PATH, folder.Path())) << server.Log();
    OnlineGame played;
    ASSERT_NO_FATAL_FAILURE(PlayOnline(server, "hostleaves", 300, 0, 0, {}, played));
    EXPECT_NE(played.guestErr.find("heard the host leave, won and plays on alone"), std::string::npos)
        << played.guestErr;
    EXPECT_NE(played.guestErr.find("the guest's game ended as it left: yes"), std::string::npos)
        << played.guestErr;
    EXPECT_EQ(played.game.host.shared, played.game.guest.shared);
    EXPECT_EQ(played.game.host.desyncs + played.game.guest.desyncs, 0u);
    constexpr const char* kGuestWon = "ladder=guestplayer:1:0:10,hostplayer:0:1:-10,";
    EXPECT_NE(played.hostOut.find(kGuestWon), std::string::npos) << played.hostOut;
    EXPECT_NE(played.guestOut.find(kGuestWon), std::string::npos) << played.guestOut;
    EXPECT_EQ(server.Stop(SIGTERM), 0);
    EXPECT_NE(server.Log().find("game 1: result recorded"), std::string::npos) << server.Log();
}

TEST(SessionLockstep, TwoProcessesMeetByAnArrangedSearchAndPlayThroughTheRelay) {
    online::TemporaryFolder folder;
    // The service's map pool: only its version word matters to the service and to the peers.
    std::filesystem::create_directories(folder.Path() + "/files");
    std::ofstream(folder.Path() + "/files/map-pool", std::ios::binary) << std::string("\x05\0\0\0\0", 5);
    online::ServerProcess server;
    ASSERT_TRUE(server.Start(TESSERA_ONLINE_PATH, folder.Path())) << server.Log();
    OnlineGame played;
    ASSERT_NO_FATAL_FAILURE(PlayOnline(server, "arranged", 300, 0, 0, {}, played));
    EXPECT_NE(played.hostErr.find("hosts arranged game"), std::string::npos) << played.hostErr;
    EXPECT_NE(played.guestErr.find("found and joined arranged game"), std::string::npos) << played.guestErr;
    EXPECT_EQ(played.game.host.shared, played.game.guest.shared);
    EXPECT_EQ(played.game.host.turns, 300u);
    EXPECT_EQ(played.game.host.desyncs + played.game.guest.desyncs, 0u);
    EXPECT_NE(played.hostOut.find(kOnlineLadder), std::string::npos) << played.hostOut;
    EXPECT_EQ(server.Stop(SIGTERM), 0);
    EXPECT_NE(server.Log().find("made game 1 on map file 0 of entry 1"), std::string::npos) << server.Log();
}

// A TCP forwarder on loopback in front of the service, whose connections the test can break, as a
// network that fails would: each accepted connection is carried to the service on a connection of
// its own, and Cut closes every pair at once.
class BreakableLink {
  public:
    explicit BreakableLink(const std::uint16_t target) : target_(target) {
        listener_ = ::socket(AF_INET, SOCK_STREAM | SOCK_CLOEXEC, 0);
        sockaddr_in where{};
        where.sin_family = AF_INET;
        where.sin_addr.s_addr = htonl(INADDR_LOOPBACK);
        socklen_t length = sizeof where;
        if (::bind(listener_, reinterpret_cast<sockaddr*>(&where), sizeof where) == 0 &&
            ::listen(listener_, 8) == 0 &&
            ::getsockname(listener_, reinterpret_cast<sockaddr*>(&where), &length) == 0) {
            port_ = ntohs(where.sin_port);
        }
        thread_ = std::thread([this] { Run(); });
    }
    ~BreakableLink() {
        stop_ = true;
        thread_.join();
        Cut();
        ::close(listener_);
    }
    std::uint16_t Port() const { return port_; }
    int Accepted() const { return accepted_; }
    void Cut() {
        std::lock_guard<std::mutex> lock(mutex_);
        for (const auto& [a, b] : pairs_) {
            ::close(a);
            ::close(b);
        }
        pairs_.clear();
    }

  private:
    void Run() {
        char buffer[16384];
        while (!stop_) {
            std::vector<pollfd> polled{{listener_, POLLIN, 0}};
            {
                std::lock_guard<std::mutex> lock(mutex_);
                for (const auto& [a, b] : pairs_) {
                    polled.push_back({a, POLLIN, 0});
                    polled.push_back({b, POLLIN, 0});
                }
            }
            ::poll(polled.data(), polled.size(), 20);
            std::lock_guard<std::mutex> lock(mutex_);
            if (polled[0].revents & POLLIN) {
                const int client = ::accept4(listener_, nullptr, nullptr, SOCK_CLOEXEC);
                const int service = ::socket(AF_INET, SOCK_STREAM | SOCK_CLOEXEC, 0);
                sockaddr_in where{};
                where.sin_family = AF_INET;
                where.sin_port = htons(target_);
                where.sin_addr.s_addr = htonl(INADDR_LOOPBACK);
                if (client >= 0 &&
                    ::connect(service, reinterpret_cast<sockaddr*>(&where), sizeof where) == 0) {
                    pairs_.emplace_back(client, service);
                    ++accepted_;
                } else {
                    if (client >= 0) ::close(client);
                    ::close(service);
                }
            }
            // Only the pairs polled this round; a pair cut meanwhile is gone from the list.
            for (std::size_t i = 1; i + 1 < polled.size(); i += 2) {
                for (std::size_t side = 0; side < 2; ++side) {
                    if ((polled[i + side].revents & (POLLIN | POLLHUP | POLLERR)) == 0) continue;
                    const int from = polled[i + side].fd;
                    const auto pair = std::find_if(pairs_.begin(), pairs_.end(), [from](const auto& p) {
                        return p.first == from || p.second == from;
                    });
                    if (pair == pairs_.end()) continue;
                    const int to = pair->first == from ? pair->second : pair->first;
                    const ssize_t n = ::recv(from, buffer, sizeof buffer, 0);
                    if (n <= 0 || ::send(to, buffer, static_cast<std::size_t>(n), MSG_NOSIGNAL) != n) {
                        ::close(pair->first);
                        ::close(pair->second);
                        pairs_.erase(pair);
                    }
                }
            }
        }
    }

    std::uint16_t target_;
    std::uint16_t port_ = 0;
    int listener_ = -1;
    std::atomic<bool> stop_{false};
    std::atomic<int> accepted_{0};
    std::mutex mutex_;
    std::vector<std::pair<int, int>> pairs_;
    std::thread thread_;
};

TEST(SessionLockstep, PlayersWhoseConnectionsToTheServiceBreakMidGameTakeTheirSeatsBackAndPlayOnInStep) {
    online::TemporaryFolder folder;
    online::ServerProcess server;
    ASSERT_TRUE(server.Start(TESSERA_ONLINE_PATH, folder.Path())) << server.Log();
    BreakableLink link(server.Port());
    ASSERT_NE(link.Port(), 0);
    OnlineGame played;
    // Once the game runs, both players' connections break under them at once.
    const auto cut = [&] {
        const auto end = std::chrono::steady_clock::now() + std::chrono::seconds(120);
        while (server.Log().find("started with 2 players") == std::string::npos &&
               std::chrono::steady_clock::now() < end) {
            std::this_thread::sleep_for(std::chrono::milliseconds(50));
        }
        std::this_thread::sleep_for(std::chrono::seconds(1));
        link.Cut();
    };
    ASSERT_NO_FATAL_FAILURE(PlayOnline(server, "online", 400, link.Port(), link.Port(), cut, played));
    EXPECT_GE(link.Accepted(), 4) << "both connected again";
    EXPECT_NE(server.Log().find("guestplayer's connection broke; seat 2 of game 1 is kept"),
              std::string::npos)
        << server.Log();
    EXPECT_NE(server.Log().find("guestplayer is back in seat 2 of game 1"), std::string::npos)
        << server.Log();
    EXPECT_NE(server.Log().find("hostplayer is back in seat 1 of game 1"), std::string::npos) << server.Log();
    const Game& game = played.game;
    EXPECT_EQ(game.host.shared, game.guest.shared) << "checksums, random streams and game state alike";
    EXPECT_EQ(game.host.turns, 400u);
    EXPECT_GE(game.guest.compared, 390u);
    EXPECT_EQ(game.host.desyncs + game.guest.desyncs, 0u);
    EXPECT_NE(played.guestOut.find(kOnlineLadder), std::string::npos) << played.guestOut;
    EXPECT_NE(played.hostOut.find(kOnlineLadder), std::string::npos) << played.hostOut;
    EXPECT_EQ(server.Stop(SIGTERM), 0);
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
