// A player whose connection to the service breaks in a started game comes back into its seat, and
// the relay's byte streams go on as if nothing had broken.
#include <gtest/gtest.h>

#include <cstring>

#include "online_service.h"
#include "service_test_support.h"

namespace tessera::online {
namespace {

using namespace protocol;

constexpr std::uint32_t S(const OnlineStatus status) {
    return StatusCode(status);
}

class RelayResumeTest : public ServiceFixture {
  protected:
    void SetUp() override {
        ServiceFixture::SetUp();
        StartGame();
    }
    // Alice hosts a started game of two with bob.
    void StartGame() {
        alice = LoggedIn("alice");
        bob = LoggedIn("bob");
        GameEntryBytes entry{};
        std::memcpy(entry.data(), "Duel", 4);
        Send(alice, CreateGame{entry, 2});
        gameId = std::get<GameJoined>(LastAnswer(alice)).gameId;
        Send(bob, JoinGame{gameId, {}, {}});
        // The lobby talks through the relay before the start: the streams count from their first byte.
        Send(bob, GameData{1, {0xA}});
        Send(alice, GameData{2, {0xB}});
        Send(alice, protocol::StartGame{});
        bobToken = tokens[bob];
    }
    // What the connection got through the relay from the slot, in order.
    std::vector<std::uint8_t> Relayed(const ConnectionId id, const std::uint8_t from) {
        std::vector<std::uint8_t> bytes;
        for (const GameData& data : Events<GameData>(id))
            if (data.slot == from) bytes.insert(bytes.end(), data.bytes.begin(), data.bytes.end());
        return bytes;
    }
    ConnectionId Back(const SessionToken& token, const std::uint32_t hadFromHost) {
        const ConnectionId id = Connect();
        Send(id, ResumeGame{gameId, 2, token, {{1, hadFromHost}}});
        if (const auto* resumed = std::get_if<GameResumed>(&LastAnswer(id)); resumed && resumed->status == 1)
            tokens[id] = resumed->sessionToken;
        return id;
    }
    ConnectionId alice = 0, bob = 0;
    std::uint32_t gameId = 0;
    SessionToken bobToken{};
};

TEST_F(RelayResumeTest, ABrokenConnectionComesBackToItsSeatAndBothSidesGetWhatTheyMissed) {
    Send(alice, GameData{2, {1, 2, 3, 4}});
    Send(bob, GameData{1, {9, 8}});
    service->Closed(bob);
    // The host hears the seat is kept, not that the player left; what it sends meanwhile waits.
    ASSERT_FALSE(Events<GameMember>(alice).empty());
    EXPECT_EQ(Events<GameMember>(alice).back().change, 3);
    Send(alice, GameData{2, {5, 6}});
    EXPECT_TRUE(Logged("seat 2 of game 1 is kept"));

    // Bob had only the lobby's byte and the first two of the game before the break.
    const ConnectionId back = Back(bobToken, 3);
    const auto* resumed = std::get_if<GameResumed>(&LastAnswer(back));
    ASSERT_NE(resumed, nullptr);
    EXPECT_EQ(resumed->status, S(OnlineStatus::kOk));
    EXPECT_EQ(resumed->accountName, "bob");
    ASSERT_EQ(resumed->received.size(), 1u);
    EXPECT_EQ(resumed->received[0].slot, 1);
    EXPECT_EQ(resumed->received[0].bytes, 3u) << "what the service had from bob for the host";
    EXPECT_NE(resumed->sessionToken, bobToken) << "the old token opens the seat once";
    EXPECT_EQ(Relayed(back, 1), (std::vector<std::uint8_t>{3, 4, 5, 6}));
    EXPECT_EQ(Events<GameMember>(alice).back().change, 1);
    // The relay goes on both ways, and the player is bob again for everything else.
    Send(back, GameData{1, {7}});
    EXPECT_EQ(Relayed(alice, 2), (std::vector<std::uint8_t>{0xA, 9, 8, 7}));
    Send(alice, GameData{2, {10}});
    EXPECT_EQ(Relayed(back, 1).back(), 10);
    Send(back, ReportResult{gameId, {{"alice", 1}, {"bob", 0}}, {}});
    EXPECT_EQ(LastStatus(back), S(OnlineStatus::kOk));
}

TEST_F(RelayResumeTest, OnlyTheBrokenConnectionsTokenOpensTheSeatAndOnlyForAWhile) {
    service->Closed(bob);
    SessionToken forged = bobToken;
    forged[0] ^= 1;
    const ConnectionId stranger = Back(forged, 0);
    EXPECT_EQ(LastStatus(stranger), S(OnlineStatus::kBadSession));
    // A count beyond what was sent cannot be made good.
    const ConnectionId confused = Back(bobToken, 100);
    EXPECT_EQ(LastStatus(confused), S(OnlineStatus::kFailed));
    // A logged-in connection cannot take another's seat.
    Send(alice, ResumeGame{gameId, 2, bobToken, {}});
    EXPECT_EQ(LastStatus(alice), S(OnlineStatus::kAccountInUse));

    now += 30 * 1000;
    service->Tick();
    EXPECT_EQ(Events<GameMember>(alice).back().change, 0) << "the seat lapsed: the player left";
    EXPECT_EQ(LastStatus(Back(bobToken, 0)), S(OnlineStatus::kBadSession));
}

TEST_F(RelayResumeTest, APlayerWhoLeavesOnPurposeKeepsNoSeat) {
    Send(bob, protocol::LeaveGame{});
    EXPECT_EQ(Events<GameMember>(alice).back().change, 0);
    EXPECT_EQ(LastStatus(Back(bobToken, 0)), S(OnlineStatus::kBadSession));
}

TEST_F(RelayResumeTest, TheRelayHoldsOnlyItsLimitForAnAbsentPlayer) {
    ServiceSettings settings;
    settings.relayHistoryBytes = 4;
    Start(std::move(settings));
    StartGame();
    service->Closed(bob);
    Send(alice, GameData{2, {1, 2, 3, 4, 5}});
    EXPECT_EQ(LastStatus(Back(bobToken, 0)), S(OnlineStatus::kFailed));
    EXPECT_EQ(std::get<GameResumed>(LastAnswer(Back(bobToken, 2))).status, S(OnlineStatus::kOk));
}

}  // namespace
}  // namespace tessera::online
