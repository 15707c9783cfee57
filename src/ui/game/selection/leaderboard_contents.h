#pragma once
// What a map's scoreboard holds, and the form saved games keep it in: per row a label, a value,
// which of label, value and player marker show, the player whose colour the marker shows, and the
// colours of label and value. The form is little-endian: the size of what follows (4 bytes), the
// row count (2), then per row the zero-terminated label, the value (4, signed), the three shown
// flags (1 each), the player (2) and the two colours (4 each, ARGB).

#include <cstdint>
#include <span>
#include <string>
#include <vector>

namespace tessera {

struct LeaderboardItem {
    static constexpr std::size_t kMaxLabelLength = 1024;

    std::string label;
    std::int32_t value = 0;
    bool labelShown = true;
    bool valueShown = true;
    bool iconShown = false;
    std::uint16_t player = 0;
    std::uint32_t labelColour = 0xFFFFFFFFu;
    std::uint32_t valueColour = 0xFFFFFFFFu;

    friend bool operator==(const LeaderboardItem&, const LeaderboardItem&) = default;
};

// Appends the form of the rows to out. At most 65,535 rows are written (the count's most).
void SaveLeaderboard(const std::vector<LeaderboardItem>& items, std::vector<std::uint8_t>& out);

// Reads one form from the front of bytes; on success appends its rows to items and answers the
// bytes it took. A size, count or label that runs past the bytes there are, or rows that do not
// fill the size exactly, take nothing and answer 0 (items are left as they were). A label longer
// than the most is cut to it.
std::size_t LoadLeaderboard(std::span<const std::uint8_t> bytes, std::vector<LeaderboardItem>& items);

}  // namespace tessera
