/*
 * Checks the saved form of the scoreboard from both sides: the exact bytes of an empty board, rows
 * that come back equal, labels cut to their limit, and damaged input that must be refused whole.
 * The cases share two sample rows, one with a label and one without, whose form is 47 bytes long.
 */
#include "ui/game/selection/leaderboard_contents.h"

#include <gtest/gtest.h>

namespace tessera {
namespace {

using Bytes = std::vector<std::uint8_t>;

std::vector<LeaderboardItem> TwoRows() {
    LeaderboardItem first{"Kills", 12, true, true, true, 3, 0xFFFF0303u, 0x80FFFFFFu};
    // The empty label gives the smallest possible row, 18 bytes, and the negative value shows that
    // the sign survives the unsigned form.
    LeaderboardItem second{"", -7, false, true, false, 11, 0xFF0042FFu, 0xFF1CE6B9u};
    return {first, second};
}

TEST(LeaderboardContents, AnEmptyBoardWritesSizeTwoAndCountZero) {
    Bytes out;
    SaveLeaderboard({}, out);
    EXPECT_EQ(out, (Bytes{2, 0, 0, 0, 0, 0}));
    std::vector<LeaderboardItem> items;
    EXPECT_EQ(LoadLeaderboard(out, items), 6u);
    EXPECT_TRUE(items.empty());
}

TEST(LeaderboardContents, RowsRoundTripAndTwoFormsReadOneAfterTheOther) {
    const std::vector<LeaderboardItem> rows = TwoRows();
    Bytes out;
    SaveLeaderboard(rows, out);
    // "Kills\0" + 17, "\0" + 17, after the size and the count.
    ASSERT_EQ(out.size(), 4u + 2u + 6u + 17u + 1u + 17u);
    // The size is 47 - 4 = 43, which fits its lowest byte, so looking at one byte is enough here.
    EXPECT_EQ(out[0], out.size() - 4);
    EXPECT_EQ(out[4], 2);
    const std::size_t one = out.size();
    SaveLeaderboard({rows[1]}, out);

    std::vector<LeaderboardItem> items;
    ASSERT_EQ(LoadLeaderboard(out, items), one);
    EXPECT_EQ(items, rows);
    // The first call's result is the offset of the next form, which is how several forms in one
    // buffer are read.
    ASSERT_EQ(LoadLeaderboard(std::span(out).subspan(one), items), out.size() - one);
    ASSERT_EQ(items.size(), 3u);
    EXPECT_EQ(items[2], rows[1]) << "appended to what the array held";
}

TEST(LeaderboardContents, ALabelLongerThanTheMostIsCutOnBothWays) {
    LeaderboardItem row;
    row.label.assign(LeaderboardItem::kMaxLabelLength + 50, 'x');
    Bytes out;
    SaveLeaderboard({row}, out);
    std::vector<LeaderboardItem> items;
    ASSERT_NE(LoadLeaderboard(out, items), 0u);
    EXPECT_EQ(items.at(0).label.size(), LeaderboardItem::kMaxLabelLength);
}

TEST(LeaderboardContents, ADamagedFormTakesNothing) {
    Bytes good;
    SaveLeaderboard(TwoRows(), good);
    const auto with = [&](const std::size_t at, const std::uint8_t value) {
        Bytes bytes = good;
        bytes[at] = value;
        return bytes;
    };
    Bytes unterminated = good;
    unterminated.resize(4 + 2 + 3);
    unterminated[0] = 5;
    // The size is raised along with the added byte, so the size check passes and both rows read
    // well; the one byte left over is what makes the load fail.
    Bytes extra = good;
    extra.push_back(9);
    extra[0] = static_cast<std::uint8_t>(extra[0] + 1);
    // The good form has 43 bytes after its size and 41 after its count. A size of 47 therefore
    // runs past the end, and a count of 3 fails because it needs 54.
    const struct {
        const char* what;
        Bytes bytes;
    } cases[] = {
        {"nothing", {}},
        {"a size past the end", with(0, static_cast<std::uint8_t>(good.size()))},
        {"a size without room for the count", {1, 0, 0, 0, 0}},
        {"a huge size", with(3, 0x80)},
        {"more rows than bytes", with(4, 3)},
        {"a count too large to hold", with(5, 0xFF)},
        {"a label without its end", unterminated},
        {"bytes left over in the block", extra},
    };
    for (const auto& c : cases) {
        // The list starts with one row, so a failed load that cleared or added to it would show.
        std::vector<LeaderboardItem> items(1);
        EXPECT_EQ(LoadLeaderboard(c.bytes, items), 0u) << c.what;
        EXPECT_EQ(items.size(), 1u) << c.what << ": the array is left as it was";
    }
    // Every cut short form fails too.
    for (std::size_t length = 0; length < good.size(); ++length) {
        std::vector<LeaderboardItem> items;
        EXPECT_EQ(LoadLeaderboard(std::span(good).first(length), items), 0u) << length;
    }
}

}  // namespace
}  // namespace tessera
