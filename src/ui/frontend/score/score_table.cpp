/*
 * Turns result values into the numbers of the score pages and works out order, highlights and text
 * from them, without touching a frame. ScorePlayerFromResult fills four groups per player;
 * ScorePageCell and ScoreSortKey then pick from a group by page and column. The ranking functions
 * return each player's display position, not a list of players in order.
 */
#include "ui/frontend/score/score_table.h"

#include <algorithm>
#include <numeric>

#include "net/player_result.h"

namespace tessera::frontend {
namespace {

// Gold and lumber are kept in tenths; what the player reads is the whole amount.
constexpr std::uint32_t kTenthsPerUnit = 10;

}  // namespace

ScorePlayer ScorePlayerFromResult(const PlayerResultValues& values, const std::span<const ScoreHero> heroes) {
    ScorePlayer player;
    // Statistic n is the result record's query n; 18 is its float, cut toward zero.
    const auto& s = values.queries;
    const float f = values.query18;
    // Converting a float outside the int32 range is undefined, so such values become 0, as does
    // NaN, which fails both comparisons.
    const std::uint32_t s18 = f > -2147483648.0f && f < 2147483648.0f
                                  ? static_cast<std::uint32_t>(static_cast<std::int32_t>(f))
                                  : 0u;
    player.won = values.statistic0 == 0;
    // Cut to whole units before the sum, so the total matches the cells: 99 tenths of each give 9
    // + 9 = 18, not 19.
    const std::uint32_t gold = s[2] / kTenthsPerUnit;
    const std::uint32_t lumber = s[3] / kTenthsPerUnit;
    player.group1 = {s[1], gold, lumber, s[1] + gold + lumber};
    player.group2 = {s[4], s[5], s[6], s[7], s[8]};
    for (std::size_t h = 0; h < player.heroes.size() && h < heroes.size(); ++h) player.heroes[h] = heroes[h];
    // A hero without a level clears the levels of the heroes after it.
    std::uint32_t levels = 0;
    for (std::size_t h = 0; h < player.heroes.size(); ++h) {
        // Reads the level already cleared in the step before, so the clearing carries on: {0, 4,
        // 5} becomes {0, 0, 0}, and {3, 0, 5} becomes {3, 0, 0}.
        if (h > 0 && player.heroes[h - 1].level == 0) player.heroes[h].level = 0;
        levels += player.heroes[h].level;
    }
    player.group3 = {0, s[9], s[10], s[11], gold, levels * s[2]};
    player.group4 = {s[12], s[13], s[14] + s[15], s18, s[19], s[16] + s[17]};
    return player;
}

int ScorePageColumns(const int page) {
    return page == 0 ? 4 : kScoreColumns;
}

// Differs from the cell's value in column 0 of page 2, where the cell holds 0 and group3[5] orders
// the rows. A column outside the page gives 0 for every player, which leaves them in list order.
std::uint32_t ScoreSortKey(const ScorePlayer& player, const int page, const int column) {
    if (column < 0 || column >= ScorePageColumns(page)) return 0;
    const auto c = static_cast<std::size_t>(column);
    switch (page) {
        case 0:
            return player.group1[c];
        case 1:
            return player.group2[c];
        case 2:
            return column == 0 ? player.group3[5] : player.group3[c];
        case 3:
            return column == 2 ? player.group4[5] : player.group4[c];
        default:
            return 0;
    }
}

ScoreCell ScorePageCell(const ScorePlayer& player, const int page, const int column) {
    ScoreCell cell;
    if (column < 0 || column >= ScorePageColumns(page)) return cell;
    const auto c = static_cast<std::size_t>(column);
    cell.shown = true;
    switch (page) {
        case 0:
            cell.value = player.group1[c];
            break;
        case 1:
            cell.value = player.group2[c];
            break;
        case 2:
            // The hero icons stand in for the first column.
            cell.value = player.group3[c];
            cell.shown = column != 0;
            break;
        case 3:
            // The first number is also the sort key of this column; the second is only shown.
            if (column == 2) {
                cell.value = player.group4[5];
                cell.second = player.group4[2];
                cell.twoNumbers = true;
            } else {
                cell.value = player.group4[c];
            }
            break;
        default:
            cell.shown = false;
            break;
    }
    return cell;
}

// Largest key first, equal keys in list order thanks to the stable sort. Keys {5, 9, 5, 7} give
// the order {1, 3, 0, 2}.
std::vector<int> RankByKeys(const std::span<const std::uint32_t> keys) {
    std::vector<int> order(keys.size());
    std::iota(order.begin(), order.end(), 0);
    std::stable_sort(order.begin(), order.end(), [&](const int a, const int b) {
        return keys[static_cast<std::size_t>(a)] > keys[static_cast<std::size_t>(b)];
    });
    // Inverts the order, so the entry at a player's index is that player's position: {1, 3, 0, 2}
    // becomes {2, 0, 3, 1}.
    std::vector<int> position(keys.size());
    for (std::size_t rank = 0; rank < order.size(); ++rank)
        position[static_cast<std::size_t>(order[rank])] = static_cast<int>(rank);
    return position;
}

std::vector<int> RankByColumn(const std::span<const ScorePlayer> players, const int page, const int column) {
    std::vector<std::uint32_t> keys;
    keys.reserve(players.size());
    for (const ScorePlayer& player : players) keys.push_back(ScoreSortKey(player, page, column));
    return RankByKeys(keys);
}

// A player's position is the number of players who come before it. Teams {1, -1, 0} give {1, 2,
// 0}, and counting earlier teammates keeps positions distinct.
std::vector<int> RankByTeam(const std::span<const ScorePlayer> players) {
    std::vector<int> position(players.size(), 0);
    for (std::size_t i = 0; i < players.size(); ++i) {
        // Compared unsigned, so no team (-1) comes after every team.
        const auto team = static_cast<std::uint32_t>(players[i].team);
        for (std::size_t j = 0; j < players.size(); ++j) {
            const auto other = static_cast<std::uint32_t>(players[j].team);
            if (other < team || (other == team && j < i)) ++position[i];
        }
    }
    return position;
}

// Indexed by column, then player. The outer size is kScoreColumns on every page, so a column that
// the page lacks is simply unlit.
std::vector<std::vector<bool>> ScoreHighlights(const std::span<const ScorePlayer> players, const int page) {
    std::vector<std::vector<bool>> lit(static_cast<std::size_t>(kScoreColumns),
                                       std::vector<bool>(players.size(), false));
    for (int column = 0; column < ScorePageColumns(page); ++column) {
        std::uint32_t largest = 0;
        for (const ScorePlayer& player : players) largest = std::max(largest, ScorePageCell(player, page, column).value);
        // A column of zeros has no leader; without this every cell in it would light up.
        if (largest == 0) continue;
        for (std::size_t p = 0; p < players.size(); ++p)
            lit[static_cast<std::size_t>(column)][p] = ScorePageCell(players[p], page, column).value == largest;
    }
    return lit;
}

// Understands only %d, %02d and %%. Other sequences, and number fields left when the numbers run
// out, stay in the text: "%d of %d" with just 9 gives "9 of %d".
std::string FillNumberPattern(const std::string& pattern, const std::span<const std::uint32_t> numbers,
                              const std::size_t limit) {
    std::string out;
    std::size_t next = 0;
    for (std::size_t at = 0; at < pattern.size(); ++at) {
        if (pattern[at] != '%') {
            out += pattern[at];
            continue;
        }
        if (pattern.compare(at, 2, "%%") == 0) {
            out += '%';
            ++at;
            continue;
        }
        const bool plain = pattern.compare(at, 2, "%d") == 0;
        const bool twoDigits = pattern.compare(at, 4, "%02d") == 0;
        if ((!plain && !twoDigits) || next >= numbers.size()) {
            out += '%';
            continue;
        }
        std::string digits = std::to_string(numbers[next++]);
        if (twoDigits && digits.size() < 2) digits.insert(0, 1, '0');
        out += digits;
        // The loop's own step skips one more character, which makes two for %d and four for %02d.
        at += plain ? 1 : 3;
    }
    // The limit counts a terminator, so 32 keeps at most 31 characters; zero is handled first
    // because limit - 1 would wrap.
    if (limit == 0) return {};
    if (out.size() >= limit) out.resize(limit - 1);
    return out;
}

// Hours are not folded into days, so 90,000,000 ms gives 25, 0 and 0.
std::string FormatScoreTime(const std::string& pattern, const std::uint32_t gameTimeMs) {
    const std::uint32_t s = gameTimeMs / 1000;
    const std::array<std::uint32_t, 3> parts = {s / 3600, (s % 3600) / 60, s % 60};
    return FillNumberPattern(pattern, parts, 32);
}

}  // namespace tessera::frontend
