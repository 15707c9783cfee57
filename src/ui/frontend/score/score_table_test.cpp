/*
 * Checks the score table's plain-value functions, from building a player's record out of result
 * values to ordering rows, choosing highlighted cells and filling number patterns. No frames or
 * game are needed, because each test builds its players or key lists by hand and compares whole
 * results. The ranking tests expect position lists, where entry i is the row of player i, not the
 * player standing in row i. The inputs are mostly small distinct numbers, so that a value landing
 * in the wrong group or column shows up as a mismatch.
 */
#include "ui/frontend/score/score_table.h"

#include <gtest/gtest.h>

#include <array>
#include <vector>

#include "net/player_result.h"

namespace tessera::frontend {
namespace {

// Index 3 of group 1 is what page 0's column 3 orders by, so total alone decides the rank there.
// Everything else keeps its default.
ScorePlayer WithTotal(const std::uint32_t total, const std::int32_t team = kScoreNoTeam) {
    ScorePlayer player;
    player.group1[3] = total;
    player.team = team;
    return player;
}

TEST(ScoreTableTest, TheRecordTakesTheResultValuesInTheGroupsOfThePages) {
    PlayerResultValues values;
    // Each statistic is ten times its number, so an expected value names its source: 290 in group
    // 4 is 140 + 150, statistics 14 and 15.
    for (std::uint32_t n = 1; n <= 19; ++n) values.queries[n] = n * 10;
    values.query18 = 95.9f;
    values.statistic0 = 0;
    const std::array<ScoreHero, 3> heroes = {{{7, 2}, {8, 3}, {9, 1}}};
    const ScorePlayer player = ScorePlayerFromResult(values, heroes);
    EXPECT_TRUE(player.won);
    // Gold and lumber (statistics 2 and 3) come in tenths and show whole; the sum is of what shows.
    EXPECT_EQ(player.group1, (std::array<std::uint32_t, 4>{10, 2, 3, 15}));
    EXPECT_EQ(player.group2, (std::array<std::uint32_t, 5>{40, 50, 60, 70, 80}));
    // Whole gold, then the hero key: (2 + 3 + 1) x statistic 2.
    EXPECT_EQ(player.group3, (std::array<std::uint32_t, 6>{0, 90, 100, 110, 2, 120}));
    // Statistics 14 + 15, 18 cut to whole seconds, 16 + 17.
    EXPECT_EQ(player.group4, (std::array<std::uint32_t, 6>{120, 130, 290, 95, 190, 330}));
    // A statistic 0 of zero counted as a win above; 3 does not.
    values.statistic0 = 3;
    EXPECT_FALSE(ScorePlayerFromResult(values, heroes).won);
}

TEST(ScoreTableTest, AHeroWithoutALevelClearsTheLevelsAfterIt) {
    PlayerResultValues values;
    values.queries[2] = 5;
    struct Case {
        std::array<ScoreHero, 3> heroes;
        std::array<std::uint32_t, 3> levels;
        std::uint32_t key;
    };
    // In the second case the level 0 of hero 2 also wipes the 4 of hero 3, leaving (2 + 0 + 0) x 5
    // = 10. The third keeps all levels: (2 + 1 + 4) x 5 = 35.
    for (const Case& c : {Case{{{{1, 0}, {2, 4}, {3, 4}}}, {0, 0, 0}, 0},
                          Case{{{{1, 2}, {2, 0}, {3, 4}}}, {2, 0, 0}, 10},
                          Case{{{{1, 2}, {2, 1}, {3, 4}}}, {2, 1, 4}, 35}}) {
        const ScorePlayer player = ScorePlayerFromResult(values, c.heroes);
        for (std::size_t h = 0; h < 3; ++h) EXPECT_EQ(player.heroes[h].level, c.levels[h]) << h;
        EXPECT_EQ(player.group3[5], c.key);
        EXPECT_EQ(ScoreSortKey(player, 2, 0), c.key) << "page 2 orders its first column by the hero key";
    }
}

TEST(ScoreTableTest, LargestKeysComeFirstAndEqualKeysKeepSlotOrder) {
    struct Case {
        std::vector<std::uint32_t> keys;
        std::vector<int> positions;
    };
    // For 5, 9, 5, 1 the 9 takes row 0, the two fives rows 1 and 2 in player order, and the 1 row
    // 3.
    for (const Case& c : {Case{{5, 9, 5, 1}, {1, 0, 2, 3}}, Case{{0, 0, 0}, {0, 1, 2}},
                          // Compared unsigned: the largest word stands first.
                          Case{{0xFFFFFFFFu, 1}, {0, 1}}, Case{{}, {}}}) {
        EXPECT_EQ(RankByKeys(c.keys), c.positions);
    }
    const std::vector<ScorePlayer> players = {WithTotal(3), WithTotal(7), WithTotal(7)};
    EXPECT_EQ(RankByColumn(players, 0, 3), (std::vector<int>{2, 0, 1}));
}

TEST(ScoreTableTest, TeamOrderPutsPlayersWithoutATeamLast) {
    const std::vector<ScorePlayer> players = {WithTotal(0, kScoreNoTeam), WithTotal(0, 1), WithTotal(0, 0),
                                              WithTotal(0, 1)};
    // Team 0 (player 2) leads, then players 1 and 3 of team 1, then player 0. Sorting by the bare
    // number would put -1 first.
    EXPECT_EQ(RankByTeam(players), (std::vector<int>{3, 1, 0, 2}));
}

TEST(ScoreTableTest, OnlyAColumnsNonZeroLargestValueIsHighlighted) {
    std::vector<ScorePlayer> players(3);
    players[0].group1 = {4, 0, 2, 6};
    players[1].group1 = {4, 0, 1, 5};
    players[2].group1 = {1, 0, 2, 3};
    const auto lit = ScoreHighlights(players, 0);
    // Players 0 and 1 tie at 4, and a tie lights every holder of the largest value.
    EXPECT_EQ(lit[0], (std::vector<bool>{true, true, false}));
    EXPECT_EQ(lit[1], (std::vector<bool>{false, false, false})) << "a column whose largest value is 0";
    EXPECT_EQ(lit[2], (std::vector<bool>{true, false, true}));
    EXPECT_EQ(lit[4], (std::vector<bool>{false, false, false})) << "page 0 has no fifth column";
    // Page 3's third cell shows two numbers and is measured by the first.
    players[0].group4 = {0, 0, 50, 0, 0, 1};
    // Player 1 wins the column with 9 against 1, although player 0's other number is 50.
    players[1].group4 = {0, 0, 1, 0, 0, 9};
    const ScoreCell cell = ScorePageCell(players[1], 3, 2);
    EXPECT_TRUE(cell.twoNumbers);
    EXPECT_EQ(cell.value, 9u);
    EXPECT_EQ(cell.second, 1u);
    EXPECT_EQ(ScoreHighlights(players, 3)[2], (std::vector<bool>{false, true, false}));
    EXPECT_FALSE(ScorePageCell(players[0], 2, 0).shown) << "the hero icons stand in for page 2's first column";
}

TEST(ScoreTableTest, PatternsTakeTheirNumbersWithoutAFormatFunction) {
    struct Case {
        const char* pattern;
        std::vector<std::uint32_t> numbers;
        std::size_t limit;
        const char* expected;
    };
    // A limit of 5 leaves room for four characters, so the second number is cut after its first
    // digit.
    for (const Case& c : {Case{"%d:%02d:%02d", {1, 2, 30}, 32, "1:02:30"}, Case{"%d / %d", {7}, 32, "7 / %d"},
                          Case{"%s %n %x 100%%", {1}, 32, "%s %n %x 100%"}, Case{"%d%d%d", {123, 456, 789}, 5, "1234"},
                          Case{"%", {1}, 32, "%"}}) {
        EXPECT_EQ(FillNumberPattern(c.pattern, c.numbers, c.limit), c.expected) << c.pattern;
    }
    struct TimeCase {
        std::uint32_t ms;
        const char* expected;
    };
    // The largest time is 4294967 whole seconds: 1193 hours, 2 minutes and 47 seconds. Hours have
    // no upper wrap, and 999 ms rounds down to zero.
    for (const TimeCase& c : {TimeCase{999, "0:00:00"}, TimeCase{61'000, "0:01:01"}, TimeCase{3'725'000, "1:02:05"},
                              TimeCase{0xFFFFFFFFu, "1193:02:47"}})
        EXPECT_EQ(FormatScoreTime("%d:%02d:%02d", c.ms), c.expected);
}

}  // namespace
}  // namespace tessera::frontend
