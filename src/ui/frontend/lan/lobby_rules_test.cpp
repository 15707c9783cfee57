// The lobby's rules: when the host may start, the countdown's steps and locks, what a chat line
// becomes; and the game list's rows as the browser's news changes them.
#include "ui/frontend/lan/lobby_rules.h"

#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "ui/frontend/frontend_names.h"
#include "ui/frontend/lan/lan_game_rows.h"

namespace tessera::frontend {
namespace {

// Slots as {state, team}: 'o' open, 'p' a taken slot on the team, 'x' a taken observer slot.
SetupSlotList Slots(const std::string& shape, const std::vector<std::uint8_t>& teams = {}) {
    // Builds one record per character of the shape. Each 'p' takes the next entry of teams, and
    // at() throws when there are too few, so a badly written case fails instead of reading past
    // the end.
    SetupSlotList list;
    std::size_t team = 0;
    for (const char c : shape) {
        SetupSlotRecord slot;
        slot.state = c == 'o' ? kSlotOpen : kSlotOccupied;
        slot.team = c == 'x' ? 12 : (c == 'p' ? teams.at(team++) : 12);
        list.records.push_back(slot);
    }
    return list;
}

TEST(LobbyStart, RefusesOnePlayerOneTeamAndTooFewPlayingButASavedGameStartsAlone) {
    struct Case {
        const char* what;
        SetupSlotList list;
        std::uint32_t mode;
        LobbyStartCheck expected;
    };
    // Each refusal has a case that reaches it by its own path: "xo" counts one player and stops at
    // kOnlyOnePlayer, while "xxp" counts three players but one playing and so reaches
    // kTooFewPlaying. "pxpp" puts the differing team last, so the loop has to look beyond the
    // second playing slot.
    const Case cases[] = {
        {"one player", Slots("poo", {0}), kModeCustom, LobbyStartCheck::kOnlyOnePlayer},
        {"one observer alone", Slots("xo"), kModeCustom, LobbyStartCheck::kOnlyOnePlayer},
        {"two on one team", Slots("ppo", {1, 1}), kModeCustom, LobbyStartCheck::kOneTeam},
        {"two observers and one player", Slots("xxp", {0}), kModeCustom, LobbyStartCheck::kTooFewPlaying},
        {"two observers", Slots("xx"), kModeCustom, LobbyStartCheck::kTooFewPlaying},
        {"two teams", Slots("ppo", {0, 1}), kModeCustom, LobbyStartCheck::kStart},
        {"a later player on another team", Slots("pxpp", {0, 0, 2}), kModeCustom, LobbyStartCheck::kStart},
        {"a saved game alone", Slots("po", {0}), kModeSavedGame, LobbyStartCheck::kStart},
        {"a saved game of one team", Slots("pp", {1, 1}), kModeSavedGame, LobbyStartCheck::kStart},
    };
    for (const Case& c : cases) EXPECT_EQ(CheckLobbyStart(c.list, c.mode), c.expected) << c.what;
}

TEST(LobbyCountdown, CountsDownLocksLeavingThenTheSlotsAndEndsWithoutALine) {
    LobbyCountdown countdown;
    std::vector<std::uint32_t> shown;
    int lockLeavingAt = -1;
    int lockSlotsAt = -1;
    // Ten rounds exceed the five steps needed, so a countdown that never ended would fail the
    // comparison below instead of hanging the test.
    for (int step = 0; step < 10; ++step) {
        const LobbyCountdown::Step s = countdown.Advance();
        if (s.ended) break;
        shown.push_back(s.secondsLeft);
        if (s.lockLeaving) lockLeavingAt = step;
        if (s.lockSlots) lockSlotsAt = step;
    }
    EXPECT_EQ(shown, (std::vector<std::uint32_t>{4, 3, 2, 1})) << "the last line shows 1";
    EXPECT_EQ(lockLeavingAt, 1) << "one step before the slots lock";
    EXPECT_EQ(lockSlotsAt, 2);
    countdown.Reset();
    EXPECT_EQ(countdown.Advance().secondsLeft, 4u) << "a new countdown starts from the top";
}

TEST(LobbyChat, StripsMarkupAndKeepsAtMost255Characters) {
    const std::string coloured = "|cffff0000red|r text";
    EXPECT_EQ(MakeLobbyChatText(coloured.data(), coloured.size()), "red text");
    // 400 characters are cut to 255 because the 256-byte buffer keeps its last byte for the
    // terminator.
    const std::string lengthy(400, 'a');
    EXPECT_EQ(MakeLobbyChatText(lengthy.data(), lengthy.size()).size(), 255u);
    EXPECT_EQ(MakeLobbyChatText("", 0), "");
    EXPECT_EQ(MakeLobbyChatText("|r", 2), "") << "nothing but markup says nothing";
}

LanListedGame Listed(std::uint32_t id, const char* from, std::uint32_t taken, std::uint32_t total) {
    LanListedGame game;
    game.address = from;
    game.advert.gameId = id;
    game.advert.port = 6200;
    game.advert.taken = taken;
    game.advert.total = total;
    const char name[] = "Duel";
    // sizeof counts the terminator too, so five bytes are copied and the name ends properly within
    // the entry.
    std::copy(name, name + sizeof name, game.advert.entry.bytes.begin());
    return game;
}

TEST(LanGameRows, OneIdOfTwoHostsMakesTwoRowsThatChangeAndGoTogether) {
    LanGameRows rows;
    rows.Add(Listed(3, "10.0.0.1", 1, 4));
    rows.Add(Listed(7, "10.0.0.3", 1, 2));
    rows.Add(Listed(3, "10.0.0.2", 2, 4));
    ASSERT_EQ(rows.rows().size(), 3u);
    // Rows are matched by game id alone: the news names the second host, yet rows 0 and 2 both go
    // to 3 taken while row 1, with id 7, stays at 1. The address of row 0 is left as it was, since
    // joining depends on it.
    EXPECT_TRUE(rows.Change(Listed(3, "10.0.0.2", 3, 4)));
    EXPECT_EQ(rows.rows()[0].taken, 3u);
    EXPECT_EQ(rows.rows()[2].taken, 3u);
    EXPECT_EQ(rows.rows()[1].taken, 1u);
    EXPECT_EQ(rows.rows()[0].address, "10.0.0.1") << "each row joins the host that announced it";
    EXPECT_FALSE(rows.Change(Listed(9, "10.0.0.9", 1, 1)));

    rows.Select(2);
    // Remove returns true only if the selected row was among those removed. Here id 3 takes rows 0
    // and 2, the selection was index 2, and nothing stays selected.
    EXPECT_TRUE(rows.Remove(3)) << "the selected row went";
    EXPECT_EQ(rows.Selected(), nullptr);
    ASSERT_EQ(rows.rows().size(), 1u);
    EXPECT_EQ(rows.rows()[0].gameId, 7u);

    // A selection below removed rows moves up with its row.
    rows.Add(Listed(8, "10.0.0.4", 0, 2));
    // The rows are now ids 7 and 8, with 8 selected at index 1. Removing 7 shifts it to index 0,
    // so the selection has to follow the game and not the number.
    rows.Select(1);
    EXPECT_FALSE(rows.Remove(7));
    ASSERT_NE(rows.Selected(), nullptr);
    EXPECT_EQ(rows.Selected()->gameId, 8u);
}

TEST(LanGameRows, ATakenCountIsKeptWithinTheGamesPlaces) {
    LanGameRows rows;
    // The largest 32-bit count is held to the four places, so the row reads as full and its text
    // shows 4/4. A later count of 2 must make it joinable again, which shows that fullness follows
    // the current count.
    rows.Add(Listed(1, "10.0.0.1", 0xFFFFFFFFu, 4));
    EXPECT_EQ(rows.rows()[0].taken, 4u);
    EXPECT_TRUE(rows.rows()[0].Full());
    EXPECT_EQ(LanGameRowText(rows.rows()[0]), "Duel (4/4)");
    rows.Change(Listed(1, "10.0.0.1", 2, 4));
    EXPECT_FALSE(rows.rows()[0].Full());
}

}  // namespace
}  // namespace tessera::frontend
