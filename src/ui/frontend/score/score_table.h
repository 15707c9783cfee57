#pragma once
// The score screen's table: one record per player who took part, made from the same values the
// game's result record carries, the four pages' columns, and the orders the rows can take. The
// frames that show it are the score screen's; everything here is plain values.

#include <array>
#include <cstddef>
#include <cstdint>
#include <span>
#include <string>
#include <vector>

namespace tessera {
struct PlayerResultValues;
}

namespace tessera::frontend {

inline constexpr int kScorePages = 4;
inline constexpr int kScoreColumns = 5;
inline constexpr int kMaxScorePlayers = 12;
inline constexpr int kScoreNoTeam = -1;

struct ScoreHero {
    std::uint32_t type = 0;
    std::uint32_t level = 0;
};

struct ScorePlayer {
    std::string name;
    std::int32_t race = 0;
    std::int32_t colour = 0;
    std::int32_t team = kScoreNoTeam;
    bool won = false;
    // Neither won nor lost (a game left before its end): the row shows no result. The result
    // values tell only who won, so the game's player says it.
    bool undecided = false;
    std::array<ScoreHero, 3> heroes{};
    // Group 1: statistic 1, statistics 2 and 3 (gold and lumber, kept in tenths) in whole
    // amounts, and their sum.
    std::array<std::uint32_t, 4> group1{};
    // Group 2: statistics 4 to 8.
    std::array<std::uint32_t, 5> group2{};
    // Group 3: the first hero's type, statistics 9 to 11, statistic 2 / 10, the hero key.
    std::array<std::uint32_t, 6> group3{};
    // Group 4: statistics 12, 13, 14 + 15, 18 (truncated), 19, 16 + 17.
    std::array<std::uint32_t, 6> group4{};
};

// The record of one player from its result values; a hero without a level clears the levels of
// the heroes after it.
ScorePlayer ScorePlayerFromResult(const PlayerResultValues& values, std::span<const ScoreHero> heroes);

// 4 columns on page 0, 5 on the others.
int ScorePageColumns(int page);
// The key a column of a page orders by; page 2's first column orders by the hero key and page
// 3's third by the sum of statistics 16 and 17. 0 outside the pages or columns.
std::uint32_t ScoreSortKey(const ScorePlayer& player, int page, int column);
// The value a cell shows and is highlighted by (page 3's third cell shows two numbers but is
// measured by the first); whether the cell is shown at all.
struct ScoreCell {
    std::uint32_t value = 0;
    bool shown = false;
    bool twoNumbers = false;
    std::uint32_t second = 0;
};
ScoreCell ScorePageCell(const ScorePlayer& player, int page, int column);

// Display positions (position[i] of player i): largest key first, equal keys in player order.
std::vector<int> RankByKeys(std::span<const std::uint32_t> keys);
std::vector<int> RankByColumn(std::span<const ScorePlayer> players, int page, int column);
// By team number, no team after every team, players of one team in player order.
std::vector<int> RankByTeam(std::span<const ScorePlayer> players);
// Per column of the page, whether each player's cell is highlighted: its value is the column's
// largest and not 0. Indexed [column][player].
std::vector<std::vector<bool>> ScoreHighlights(std::span<const ScorePlayer> players, int page);

// The pattern with its number fields ("%d", or "%02d" for two digits) filled in order from the
// numbers and "%%" made "%"; any other text, and fields beyond the numbers, stay as they are.
// The pattern is data, so it never reaches a format function. At most limit - 1 characters.
std::string FillNumberPattern(const std::string& pattern, std::span<const std::uint32_t> numbers,
                              std::size_t limit);
// Whole seconds of the game time as hours, minutes and seconds through the pattern.
std::string FormatScoreTime(const std::string& pattern, std::uint32_t gameTimeMs);

}  // namespace tessera::frontend
