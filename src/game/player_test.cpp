/*
 * Checks the state a Player keeps by itself, without a Game: statistics and their peaks, type
 * counts, alliance masks and the hero list. Most tests push a value past a limit and expect it to
 * be clamped, ignored or refused, with what was stored before left intact. The hero tests depend
 * on order, since what a death report does is decided by the state the hero is already in.
 */
#include "game/player.h"

#include <gtest/gtest.h>

#include <cstdint>
#include <vector>

namespace tessera {
namespace {

// Gold and lumber amounts count tenfold and the sum is held within 0 and 10,000,000: 9,999,990 + 5
// * 10 would be 10,000,040 and stops at the top, while 30 - 5 * 10 would be -20 and stops at 0.
// Other statistics add the plain amount without bounds, so 3 - 5 gives -2, and 0x7FFFFFFF + 1
// wraps round to the lowest value.
TEST(Player, AddResourceScalesAndClampsGoldAndLumberOnly) {
    struct Case {
        std::uint32_t stat;
        std::int32_t start;
        std::int32_t amount;
        std::int32_t expected;
    };
    const Case cases[] = {
        {kStatGold, 0, 1, 10},
        {kStatLumber, 9'999'990, 5, 10'000'000},
        {kStatGold, 30, -5, 0},
        {kStatGold, 10'000'000, 1, 10'000'000},
        {kStatSupplyProvided, 0, 1, 1},
        {kStatSupplyProvided, 3, -5, -2},
        {kStatSupplyUsed, 12'000'000, 1, 12'000'001},
        {kStatBountySwitch, 0, 1, 1},
        {0, 0x7FFFFFFF, 1, static_cast<std::int32_t>(0x80000000u)},
    };
    for (const Case& c : cases) {
        Player player;
        player.SetStat(c.stat, c.start);
        player.AddResource(c.stat, c.amount);
        EXPECT_EQ(player.Stat(c.stat), c.expected) << "stat " << c.stat << " from " << c.start;
    }
}

// The same bounds without the tenfold scale. Supply passes through unchanged, even below zero.
TEST(Player, ClampPlayerStat) {
    EXPECT_EQ(ClampPlayerStat(kStatGold, 12'000'000), 10'000'000);
    EXPECT_EQ(ClampPlayerStat(kStatLumber, -5), 0);
    EXPECT_EQ(ClampPlayerStat(kStatGold, 10'000'000), 10'000'000);
    EXPECT_EQ(ClampPlayerStat(kStatSupplyProvided, 12'000'000), 12'000'000);
    EXPECT_EQ(ClampPlayerStat(kStatSupplyProvided, -5), -5);
}

TEST(Player, StatisticsOutOfRangeReadZeroAndStoreNothing) {
    Player player;
    // kPlayerStatCount is the first index past the last statistic, so it catches a bound that is
    // off by one.
    player.SetStat(kPlayerStatCount, 5);
    player.AddResource(kPlayerStatCount, 5);
    EXPECT_EQ(player.Stat(kPlayerStatCount), 0);
}

TEST(Player, SupplyKeepsItsLargestValue) {
    Player player;
    player.AddResource(kStatSupplyUsed, 12);
    // The supply runs 12, 4, 7, while the peak stays at 12.
    player.AddResource(kStatSupplyUsed, -8);
    player.AddResource(kStatSupplyUsed, 3);
    EXPECT_EQ(player.Stat(kStatSupplyUsed), 7);
    EXPECT_EQ(player.StatPeak(kStatSupplyUsed), 12);

    // A value below zero is no new high, although it is a large number as unsigned.
    player.AddResource(kStatSupplyProvided, -3);
    // As unsigned, -3 would be 4,294,967,293 and beat any real peak, so the comparison has to be
    // signed.
    EXPECT_EQ(player.StatPeak(kStatSupplyProvided), 0);
    // SetStat raises the peak as AddResource does.
    player.SetStat(kStatSupplyProvided, 40);
    EXPECT_EQ(player.StatPeak(kStatSupplyProvided), 40);
    EXPECT_EQ(player.StatPeak(kStatGold), 0);
}

TEST(Player, TypeCountsNeverGoBelowZero) {
    Player player;
    const TypeCode footman = CodeFromString("hfoo");
    const TypeCode barracks = CodeFromString("hbar");
    player.AddTypeCount1(footman);
    player.AddTypeCount1(footman);
    player.RemoveTypeCount1(footman);
    // This code was never counted, so the removal must leave it at 0 and not at -1.
    player.RemoveTypeCount1(barracks);
    EXPECT_EQ(player.TypeCount1().Get(footman), 1);
    EXPECT_EQ(player.TypeCount1().Get(barracks), 0);

    // The third form counts in the second table, and the second removal takes it back.
    player.AddTypeCount3(barracks);
    player.AddTypeCount2(barracks);
    EXPECT_EQ(player.TypeCount2().Get(barracks), 2);
    EXPECT_EQ(player.TypeCount1().Get(barracks), 0);
    player.RemoveTypeCount2(barracks);
    player.RemoveTypeCount2(barracks);
    // One removal more than was added. The count stays at 0, and the entry itself is dropped, so a
    // walk over Entries meets no code with a zero count.
    player.RemoveTypeCount2(barracks);
    EXPECT_EQ(player.TypeCount2().Get(barracks), 0);
    EXPECT_TRUE(player.TypeCount2().Entries().empty());
}

TEST(Player, TypeCountsStopAtTheirCodeLimit) {
    TypeCounts counts;
    // Fills the table with distinct codes. The limit is on how many codes it holds and not on the
    // size of a count, so code 1 can still go up to 2.
    for (TypeCode code = 1; code <= TypeCounts::kMaxCodes; ++code) ASSERT_TRUE(counts.Add(code));
    EXPECT_FALSE(counts.Add(TypeCounts::kMaxCodes + 1));
    EXPECT_TRUE(counts.Add(1)) << "a code already counted still counts";
    EXPECT_EQ(counts.Get(1), 2);
}

// Both conditions must hold: the state is kPlaying and the out-of-play statistic is 0.
TEST(Player, MayActOnlyWhilePlayingAndInPlay) {
    struct Case {
        PlayingState state;
        std::int32_t outOfPlay;
        bool mayAct;
    };
    const Case cases[] = {
        {PlayingState::kPlaying, 0, true},
        {PlayingState::kPlaying, 1, false},
        {PlayingState::kEmpty, 0, false},
        {PlayingState::kLeft, 0, false},
    };
    for (const Case& c : cases) {
        Player player;
        player.SetPlayingState(c.state);
        player.SetStat(kStatOutOfPlay, c.outOfPlay);
        EXPECT_EQ(player.MayAct(), c.mayAct) << static_cast<int>(c.state) << " " << c.outOfPlay;
    }
}

TEST(Player, AlliancesIgnoreUnknownPlayers) {
    Player player(2);
    player.SetAlliance(Alliance::kSharedVision, 15, true);
    player.SetAlliance(Alliance::kSharedVision, 16, true);
    player.SetAlliance(Alliance::kSharedVision, -1, true);
    // Only bit 15 is set, 1 << 15 = 0x8000; the calls with 16 and -1 left no trace.
    EXPECT_EQ(player.AllianceMask(Alliance::kSharedVision), 0x8000);
    EXPECT_FALSE(player.Grants(Alliance::kSharedVision, 16));
    player.SetAlliance(Alliance::kSharedVision, 15, false);
    EXPECT_EQ(player.AllianceMask(Alliance::kSharedVision), 0);
}

// A hero's way through its owner's list: listed once, fallen, gone, and alive again when it comes
// back; reports out of order or of unknown numbers change nothing.
TEST(Player, HeroListFollowsEachHerosDeathAndReturn) {
    const Player::HeroEntry hero{CodeFromString("Hpal"), 7, 1};
    // Same type as the first hero and a different second number, so the list has to tell heroes
    // apart by more than their type.
    const Player::HeroEntry other{CodeFromString("Hpal"), 8, 1};
    struct Step {
        const char* what;
        void (*apply)(Player&, const Player::HeroEntry&);
        HeroState expected;
    };
    // The steps share one player and each starts from the state the last one left, so their order
    // matters. Report 0 is the fall and report 1 the loss of the body, which counts only after a
    // fall; other numbers do nothing. Adding a listed hero again makes it alive without a second
    // entry.
    const Step steps[] = {
        {"a second report before any fall", [](Player& p, const auto& h) { p.ReportDeadHero(h, 1); },
         HeroState::kNotListed},
        {"listed", [](Player& p, const auto& h) { p.AddHero(h); }, HeroState::kAlive},
        {"an unknown report", [](Player& p, const auto& h) { p.ReportDeadHero(h, 2); }, HeroState::kAlive},
        {"the second report of a living hero", [](Player& p, const auto& h) { p.ReportDeadHero(h, 1); },
         HeroState::kAlive},
        {"fallen", [](Player& p, const auto& h) { p.ReportDeadHero(h, 0); }, HeroState::kFallen},
        {"its body gone", [](Player& p, const auto& h) { p.ReportDeadHero(h, 1); }, HeroState::kGone},
        {"revived", [](Player& p, const auto& h) { p.AddHero(h); }, HeroState::kAlive},
    };
    Player player(2);
    for (const Step& step : steps) {
        step.apply(player, hero);
        EXPECT_EQ(player.StateOfHero(hero), step.expected) << step.what;
    }
    EXPECT_EQ(player.Heroes().size(), 1u) << "listed once";
    // A hero whose first report comes before anyone listed it is listed by it, after the first.
    player.ReportDeadHero(other, 0);
    EXPECT_EQ(player.Heroes(), (std::vector<Player::HeroEntry>{hero, other}));
    EXPECT_EQ(player.StateOfHero(other), HeroState::kFallen);
}

// The entries differ only in their second number, which is enough to make each a new hero. At the
// limit neither AddHero nor a first death report can list another, but a hero already listed is
// still accepted.
TEST(Player, HeroListStopsAtItsLimit) {
    Player player;
    for (std::uint32_t n = 0; n < Player::kMaxHeroes; ++n) ASSERT_TRUE(player.AddHero({1, n, 1}));
    EXPECT_FALSE(player.AddHero({1, Player::kMaxHeroes, 1}));
    player.ReportDeadHero({1, Player::kMaxHeroes, 1}, 0);
    EXPECT_EQ(player.Heroes().size(), Player::kMaxHeroes);
    EXPECT_TRUE(player.AddHero({1, 0, 1})) << "a listed hero still comes back";
}

}  // namespace
}  // namespace tessera
