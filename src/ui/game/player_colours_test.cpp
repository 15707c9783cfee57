/*
 * Checks the rules that work on plain values alone: colour index, relation and chat colours, and
 * the disabled icon path. Each test passes its inputs in directly, so no running game or interface
 * setting is read.
 */
#include "ui/game/player_colours.h"

#include <gtest/gtest.h>

namespace tessera {
namespace {

TEST(PlayerColorIndexFor, WrapsRoundTheColourCount) {
    struct Case {
        int player, colourIndex, count, expected;
    };
    // The row with player 40 proves that the number is tested before the index: 5 is ignored and
    // 12 - 1 = 11 comes out.
    const Case cases[] = {
        {15, -1, 12, 3},  // no colour chosen: the number wraps
        {16, -1, 12, 11}, // numbers past the players take the last colour
        {40, 5, 12, 11},
        {2, 13, 12, 1},   // a chosen index wraps too
        {4, -1, 0, 0},    // a count of 0 counts as 1
        {16, -1, 0, 0},
        {-3, -1, 12, 0},  // no negative index
    };
    for (const Case& c : cases) {
        EXPECT_EQ(PlayerColorIndexFor(c.player, c.colourIndex, c.count), c.expected)
            << c.player << " / " << c.colourIndex << " / " << c.count;
    }
}

TEST(RelationColorFor, ObserversSeeEveryoneAllied) {
    // Three different values, so that a result tells which field it came from.
    const RelationColors colours{1, 2, 3};
    EXPECT_EQ(RelationColorFor(true, false, false, colours), 1u);
    EXPECT_EQ(RelationColorFor(false, true, true, colours), 2u) << "the second mask wins";
    EXPECT_EQ(RelationColorFor(false, false, true, colours), 1u);
    EXPECT_EQ(RelationColorFor(false, false, false, colours), 3u);
    EXPECT_EQ(ChatColorFor(true, 0xFF123456u), 0xFFFFFFFFu);
    EXPECT_EQ(ChatColorFor(false, 0xFF123456u), 0xFF123456u);
}

TEST(DisabledIconPath, TakesTheFileNameAfterTheLastBackslashFirst) {
    EXPECT_EQ(DisabledIconPath("icons\\commands/sub\\move/x.tga", "disabled\\"), "disabled\\move/x.tga")
        << "a backslash wins even when slashes follow it";
    EXPECT_EQ(DisabledIconPath("icons/commands/move.tga", "disabled\\"), "disabled\\move.tga");
    EXPECT_EQ(DisabledIconPath("move.tga", "disabled\\"), "disabled\\move.tga");
    // The base folder counts towards the limit: 2 + 400 characters are cut to 260, not to 262.
    EXPECT_EQ(DisabledIconPath(std::string(400, 'a'), "d\\").size(), kIconPathLimit);
}

}  // namespace
}  // namespace tessera
