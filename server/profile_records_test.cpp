#include "profile_records.h"

#include <gtest/gtest.h>

namespace tessera::online {
namespace {

using protocol::kSoloLadderCode;
using protocol::kTeamLadderCode;

// Game 1 alice beats bob (alice race 2, bob race 8); game 2 bob beats alice (alice race 32);
// game 3 alice and carol beat bob and dave; game 4 bob and dave beat alice and carol; game 5
// alice and erin lose to bob and carol.
std::vector<PlayedResult> Games() {
    return {
        {1, 1, "alice", true, 2, 2},  {1, 2, "bob", false, 8, 2},  {2, 1, "alice", false, 32, 2},
        {2, 2, "bob", true, 8, 2},    {3, 1, "alice", true, 1, 4}, {3, 3, "carol", true, 4, 4},
        {3, 2, "bob", false, 8, 4},   {3, 4, "dave", false, 2, 4}, {4, 1, "alice", false, 1, 4},
        {4, 3, "carol", false, 4, 4}, {4, 2, "bob", true, 8, 4},   {4, 4, "dave", true, 2, 4},
        {5, 1, "alice", false, 0, 4}, {5, 5, "erin", false, 1, 4}, {5, 2, "bob", true, 8, 4},
        {5, 3, "carol", true, 4, 4},
    };
}

std::uint32_t Wins(const protocol::LadderCodeRecord& r) {
    return r.a & 0xffff;
}
std::uint32_t Losses(const protocol::LadderCodeRecord& r) {
    return r.a >> 16;
}
std::uint32_t Level(const protocol::LadderCodeRecord& r) {
    return r.b & 0xff;
}
std::int8_t Progress(const protocol::LadderCodeRecord& r) {
    return static_cast<std::int8_t>(r.b >> 8);
}
std::uint32_t Experience(const protocol::LadderCodeRecord& r) {
    return r.b >> 16;
}

TEST(ProfileRecords, LaddersByKindCountTwoPlayerGamesAsSoloAndLargerOnesAsTeam) {
    struct Case {
        AccountId account;
        std::uint32_t soloWins, soloLosses, soloRank, teamWins, teamLosses, teamRank;
    };
    // Solo: alice and bob 1-1 each (equal points and wins: by account). Team: bob 2-1 (+10) first,
    // carol 2-1 second, dave 1-1 third, alice 1-2 fourth, erin 0-1 last.
    const Case cases[] = {
        {1, 1, 1, 1, 1, 2, 4},
        {2, 1, 1, 2, 2, 1, 1},
        {3, 0, 0, 0, 2, 1, 2},
        {5, 0, 0, 0, 0, 1, 5},
    };
    for (const Case& c : cases) {
        const auto reply = ProfileRecordsOf(Games(), c.account);
        std::map<std::uint32_t, protocol::LadderCodeRecord> ladders;
        for (const auto& ladder : reply.ladders) ladders[ladder.code] = ladder;
        EXPECT_EQ(ladders.count(kSoloLadderCode), c.soloWins + c.soloLosses > 0 ? 1u : 0u) << c.account;
        if (ladders.count(kSoloLadderCode) != 0) {
            EXPECT_EQ(Wins(ladders[kSoloLadderCode]), c.soloWins) << c.account;
            EXPECT_EQ(Losses(ladders[kSoloLadderCode]), c.soloLosses) << c.account;
            EXPECT_EQ(ladders[kSoloLadderCode].c, c.soloRank) << c.account;
        }
        ASSERT_EQ(ladders.count(kTeamLadderCode), 1u) << c.account;
        EXPECT_EQ(Wins(ladders[kTeamLadderCode]), c.teamWins) << c.account;
        EXPECT_EQ(Losses(ladders[kTeamLadderCode]), c.teamLosses) << c.account;
        EXPECT_EQ(ladders[kTeamLadderCode].c, c.teamRank) << c.account;
    }
}

TEST(ProfileRecords, LevelProgressAndExperienceFollowThePoints) {
    // Carol: team 2-1, +10 points: level 2, experience 10; erin -10 points: level 1, experience 0.
    const auto carol = ProfileRecordsOf(Games(), 3);
    ASSERT_EQ(carol.ladders.size(), 1u);
    EXPECT_EQ(Level(carol.ladders[0]), 2u);
    EXPECT_EQ(Experience(carol.ladders[0]), 10u);
    EXPECT_EQ(Progress(carol.ladders[0]), -127);
    const auto erin = ProfileRecordsOf(Games(), 5);
    EXPECT_EQ(Level(erin.ladders[0]), 1u);
    EXPECT_EQ(Experience(erin.ladders[0]), 0u);
}

TEST(ProfileRecords, RaceRecordsGoByColumnAndAnUnknownRaceCountsNowhere) {
    const auto alice = ProfileRecordsOf(Games(), 1);
    ASSERT_EQ(alice.races.size(), protocol::kMaxRaceRecords);
    // Column 0 random (game 2, lost), 1 race bits 1 (games 3 won, 4 lost), 2 race bits 2 (game 1
    // won); game 5 names no race.
    const std::uint16_t expected[5][2] = {{0, 1}, {1, 1}, {1, 0}, {0, 0}, {0, 0}};
    for (std::size_t column = 0; column < 5; ++column) {
        EXPECT_EQ(alice.races[column].wins, expected[column][0]) << column;
        EXPECT_EQ(alice.races[column].losses, expected[column][1]) << column;
    }
    // A user with no known race has no race records at all.
    EXPECT_TRUE(ProfileRecordsOf({{1, 7, "zed", true, 0, 2}, {1, 8, "yan", false, 0, 2}}, 7).races.empty());
    EXPECT_TRUE(ProfileRecordsOf(Games(), 99).ladders.empty());
}

TEST(ProfileRecords, TeamRecordsNameTheirPlayersAndTheLatestTeamComesFirst) {
    const auto alice = ProfileRecordsOf(Games(), 1);
    // Alice played with carol (games 3 and 4) and with erin (game 5, the latest).
    ASSERT_EQ(alice.teams.size(), 2u);
    ASSERT_EQ(alice.teams[0].members.size(), 2u);
    EXPECT_EQ(alice.teams[0].members[1].name, "erin");
    EXPECT_EQ(alice.teams[0].wins + alice.teams[0].losses, 1);
    EXPECT_EQ(alice.teams[1].members[1].name, "carol");
    EXPECT_EQ(alice.teams[1].wins, 1);
    EXPECT_EQ(alice.teams[1].losses, 1);
    EXPECT_GT(alice.teams[0].order, alice.teams[1].order);
    // Teams by points: bob and carol (+10) first; alice and carol, bob and dave (0) by their
    // players' ids; alice and erin (-10) last.
    EXPECT_EQ(alice.teams[1].rank, 2u);
    EXPECT_EQ(alice.teams[0].rank, 4u);
}

}  // namespace
}  // namespace tessera::online
