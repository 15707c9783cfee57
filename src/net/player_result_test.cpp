// The player result record and the leave report that carries it.
#include "net/player_result.h"

#include <gtest/gtest.h>

#include <cstring>

#include "game/player.h"
#include "game/player_result_notice.h"
#include "game/player_results.h"
#include "net/net_test_support.h"

namespace tessera {
namespace {

using testing::Bytes;
using testing::RecordingProvider;
using testing::SessionTest;

// The tests check the record byte by byte and the way a leave carries it. WordOf reads value
// number index behind the length byte, copying because those values lie at odd offsets; it takes
// them in the host's byte order. The first test calls the writer directly with made-up values,
// while the others start a game or a hosted session through the fixture and look at what the
// recording provider noted. That provider's counters at the moment of the report are what prove
// the order of sending, reporting and closing.
std::uint32_t WordOf(const std::array<std::uint8_t, kPlayerResultRecordBytes>& record, std::uint32_t index) {
    std::uint32_t word = 0;
    std::memcpy(&word, record.data() + 1 + 4 * index, 4);
    return word;
}

// Word indexes used below: 0 to 2 are the result words, 3 the won flag, 4 to 11 queries 1 to 8, 12
// the hero count, and the heroes start at 13.
TEST(PlayerResultRecord, HeroesAreCappedAndTheDerivedValuesFollowThem) {
    struct Case {
        std::uint32_t heroes;
        std::uint32_t kept;
    };
    for (const Case c : {Case{0, 0}, Case{2, 2}, Case{5, 3}}) {
        SCOPED_TRACE(c.heroes);
        PlayerResultValues values;
        values.statistic0 = 4;
        for (std::uint32_t n = 1; n <= 19; ++n) values.queries[n] = 100 + n;
        values.queries[2] = 57;
        values.query18 = -2.75f;
        for (std::uint32_t h = 0; h < c.heroes; ++h) values.heroes.push_back({h * 10 + 1, h * 10 + 2, h * 10 + 3});
        std::array<std::uint8_t, kPlayerResultRecordBytes> record{};
        const std::uint32_t length = WritePlayerResultRecord(values, record);
        // Without heroes there are 13 words up to the hero count and 10 after the heroes. Three
        // heroes give 23 + 9 = 32 words, 128 bytes, which fills the 129-byte record exactly.
        const std::uint32_t words = 23 + 3 * c.kept;
        EXPECT_EQ(record[0], words * 4);
        EXPECT_EQ(length, words * 4 + 1);
        EXPECT_EQ(WordOf(record, 3), 0u) << "statistic 0 is not 0";
        EXPECT_EQ(WordOf(record, 5), 57u) << "query 2";
        EXPECT_EQ(WordOf(record, 12), c.kept);
        if (c.kept != 0) {
            // With five heroes given, three stay, so word 21 must hold 23, the last word of the
            // hero with h = 2.
            EXPECT_EQ(WordOf(record, 12 + 3 * c.kept), (c.kept - 1) * 10 + 3) << "the last hero kept";
        }
        // Index of query 9, the first value after the heroes. It moves with the hero count, so a
        // wrong count would shift each check below.
        const std::uint32_t after = 13 + 3 * c.kept;
        EXPECT_EQ(WordOf(record, after + 3), 5u) << "57 / 10";
        EXPECT_EQ(WordOf(record, after + 6), 114u + 115u);
        EXPECT_EQ(WordOf(record, after + 7), 116u + 117u);
        // The negative value is kept as its two's complement bits; rounding down would have given
        // -3.
        EXPECT_EQ(WordOf(record, after + 8), static_cast<std::uint32_t>(-2)) << "truncated toward zero";
        EXPECT_EQ(WordOf(record, after + 9), 119u);
    }
}

TEST_F(SessionTest, TheLocalPlayersFirstThreeHeroesGoIntoTheRecord) {
    StartRunningGame({1});
    Player& player = *GetGame()->GetPlayer(0);
    // Five heroes, two more than the record takes, each with distinct words, so that a wrong hero
    // or a wrong order shows.
    for (std::uint32_t h = 1; h <= 5; ++h) player.AddHero({0x48000000u + h, h, 100 + h});
    std::array<std::uint8_t, kPlayerResultRecordBytes> record{};
    ASSERT_TRUE(NetWritePlayerResult(record));
    EXPECT_EQ(WordOf(record, 12), 3u);
    EXPECT_EQ(WordOf(record, 13), 0x48000001u);
    EXPECT_EQ(WordOf(record, 21), 103u) << "the third hero's last word";
    EXPECT_EQ(record[0], (23u + 9u) * 4u);
}

TEST_F(SessionTest, LeavingARunningGameSendsThePendingCommandsAndTheReportThenCloses) {
    RecordingProvider& provider = ConnectRecordingProvider();
    StartRunningGame({1, 2});
    NetSetPlayerResult(0, 7, 8, kGameRecord);
    NetSetPlayerResult(1, 9, 10, kGameRecord);
    MessageBuffer command;
    command.WriteUInt8(98);
    // Leaves a command waiting in the queue, so that the leave has something to send before its
    // report.
    NetQueueCommand(command, kGameRecord);
    ASSERT_TRUE(NetLeaveGame(3, 4, kGameRecord));
    ASSERT_EQ(provider.reports.size(), 1u);
    EXPECT_EQ(provider.reports[0].results, 2u);
    EXPECT_EQ(provider.reports[0].sentBefore, 1u) << "the pending commands went first";
    EXPECT_EQ(provider.sent[0], (Bytes{98}));
    // The length byte does not count itself, hence the one added.
    EXPECT_EQ(provider.reports[0].record.size(), provider.reports[0].record[0] + 1u);
    EXPECT_EQ(provider.closesAtReport, 0u) << "closed after the report";
    EXPECT_EQ(provider.closes, (std::vector<std::uint32_t>{3}));
    EXPECT_TRUE(NetHasLeft(kGameRecord));
    EXPECT_TRUE(session->Record(kGameRecord).results.empty());

    // Without result entries nothing is reported.
    ASSERT_TRUE(NetLeaveGame(3, 4, kGameRecord));
    // The first leave emptied the result list, so the count stays at one although the second leave
    // also answers true.
    EXPECT_EQ(provider.reports.size(), 1u);
}

// The game's rules decide the outcome; the session keeps it as result entries for the report.
TEST_F(SessionTest, DecidedResultsBecomeTheSessionsEntriesAndGoOutWithTheLeave) {
    RecordingProvider& provider = ConnectRecordingProvider();
    StartRunningGame({1, 2});
    Game& game = *GetGame();
    // A computer player without a slot takes part in the results but is nobody's entry.
    Player& computer = *game.GetPlayer(2);
    // Playing state makes this player count when the outcome is decided: player 0 wins only once
    // both others have ended.
    computer.SetController(Controller::kComputer);
    computer.SetPlayingState(PlayingState::kPlaying);
    const std::uint8_t local = NetGetPlayerOfSlot(1, kGameRecord);
    const std::uint8_t other = NetGetPlayerOfSlot(2, kGameRecord);

    EndPlayerGame(game, 1);
    EndPlayerGame(game, 2);
    ASSERT_EQ(game.GetPlayer(0)->Result(), GameOutcome::kWon);
    // Three players got a result, but only the two with slots have an entry.
    ASSERT_EQ(session->Record(kGameRecord).results.size(), 2u);
    EXPECT_EQ(NetGetPlayerResult(local, kGameRecord), 0u) << "the winner's first word";
    EXPECT_EQ(NetGetPlayerResult(other, kGameRecord), 1u) << "the loser's first word";

    // A result already decided is not decided again, so its entry stays.
    EndPlayerGame(game, 0);
    EXPECT_EQ(NetGetPlayerResult(local, kGameRecord), 0u);

    ASSERT_TRUE(NetLeaveGame(3, 4, kGameRecord));
    ASSERT_EQ(provider.reports.size(), 1u);
    EXPECT_EQ(provider.reports[0].results, 2u);
}

TEST_F(SessionTest, ResultsDecidedWithoutASessionAreKeptNowhere) {
    StartRunningGame({1, 2});
    Game& game = *GetGame();
    NetSessionDestroy();
    // The notice port must be back at its default before the next result is decided, or the game
    // would call on a session that is gone.
    EXPECT_TRUE(PlayerResultNoticePort::IsDefault()) << "taken back with the session";
    EndPlayerGame(game, 1);
    EXPECT_EQ(game.GetPlayer(0)->Result(), GameOutcome::kWon) << "the game decides alike";
}

TEST_F(SessionTest, LeavingWhileHostingOnlyCancels) {
    RecordingProvider& provider = ConnectRecordingProvider();
    ASSERT_TRUE(NetHostGame(GameDescription{}, PlayerInfo::Make("h"), kGameRecord));
    // An entry exists, so the missing report below comes from the hosting state and not from an
    // empty result list.
    NetSetPlayerResult(0, 1, 2, kGameRecord);
    EXPECT_TRUE(NetLeaveGame(3, 4, kGameRecord));
    EXPECT_EQ(session->Record(kGameRecord).State(), kRecordIdle);
    EXPECT_TRUE(provider.closes.empty());
    EXPECT_TRUE(provider.reports.empty());
    EXPECT_FALSE(NetHasLeft(kGameRecord));
}

}  // namespace
}  // namespace tessera
