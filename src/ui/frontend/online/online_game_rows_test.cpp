/*
 * Checks the rows of the game list without a screen or a connection, and then the plain functions
 * that choose the next step of a creation and the text of a refusal. The row tests feed games
 * through Listed and close the round with EndRound, since rows() doesn't change before that. The
 * tables at the end pin the text keys by their literal spelling, so changing a key means changing
 * it here as well.
 */
#include "ui/frontend/online/online_game_rows.h"

#include <gtest/gtest.h>

#include <cstring>

#include "protocol/online_status.h"
#include "ui/frontend/online/online_create_game_screen.h"
#include "ui/frontend/online/online_game_list_screen.h"

namespace tessera {
namespace {

using frontend::OnlineGameRows;
using protocol::ListedGame;

ListedGame Game(const std::uint32_t id, const char* const name) {
    ListedGame game;
    game.gameId = id;
    // Copies the letters without their ending zero and stops at the entry's size, so a long name
    // can't write past it.
    std::memcpy(game.entry.data(), name, std::min<std::size_t>(std::strlen(name), game.entry.size()));
    return game;
}

std::vector<std::uint32_t> Ids(const OnlineGameRows& rows) {
    std::vector<std::uint32_t> ids;
    for (const frontend::OnlineGameRow& row : rows.rows()) ids.push_back(row.gameId);
    return ids;
}

TEST(OnlineGameRows, ARoundReplacesTheRowsAndAGoneSelectionIsCleared) {
    OnlineGameRows rows;
    rows.Listed(Game(4, "duel"));
    rows.Listed(Game(7, "melee"));
    EXPECT_TRUE(rows.rows().empty()) << "a round shows only once it has ended";
    // False although the rows changed: the result reports a lost selection, and nothing is
    // selected yet.
    EXPECT_FALSE(rows.EndRound());
    EXPECT_EQ(Ids(rows), (std::vector<std::uint32_t>{4, 7}));
    rows.Select(1);
    // The next round lists a new game first: the selection follows its game, not its place.
    rows.Listed(Game(9, "new"));
    rows.Listed(Game(4, "duel"));
    rows.Listed(Game(7, "melee"));
    EXPECT_FALSE(rows.EndRound());
    // An assertion that stops the test, because the next line dereferences the pointer.
    ASSERT_NE(rows.Selected(), nullptr);
    EXPECT_EQ(rows.Selected()->gameId, 7u);
    // Game 7 moved from index 1 to index 2, behind games 9 and 4.
    EXPECT_EQ(rows.selection(), 2u);
    // The selected game has gone: the caller clears the details.
    rows.Listed(Game(4, "duel"));
    EXPECT_TRUE(rows.EndRound());
    EXPECT_EQ(rows.Selected(), nullptr);
    EXPECT_EQ(Ids(rows), (std::vector<std::uint32_t>{4}));
    // An empty round: every game, the selected one too, has gone.
    rows.Select(0);
    // No call of Listed came since the last round, so round_ is empty and game 4, selected just
    // above, is lost.
    EXPECT_TRUE(rows.EndRound());
    EXPECT_TRUE(rows.rows().empty());
}

TEST(OnlineGameRows, AGameWithoutIdOrNameIsNotListedAndARepeatReplacesItsRow) {
    OnlineGameRows rows;
    rows.Listed(Game(0, "no id"));
    rows.Listed(Game(3, ""));
    rows.Listed(Game(5, "first"));
    ListedGame again = Game(5, "first");
    again.players = 2;
    // The second entry with id 5 overwrites the first within the same round, so one row remains
    // and it has the later player count.
    rows.Listed(again);
    rows.EndRound();
    ASSERT_EQ(rows.rows().size(), 1u);
    EXPECT_EQ(rows.rows()[0].players, 2);
}

TEST(OnlineGameRows, AListingValueAboveTwelveIsNotListed) {
    const struct {
        std::uint32_t value;
        bool listed;
    } cases[] = {{0, true}, {1, true}, {12, true}, {13, false}, {0xffffffffu, false}};
    // Each case gets its own rows, so a game left from an earlier value can't hide a dropped one.
    // The largest value would be -1 if it were compared as a signed number and would then pass the
    // limit.
    for (const auto& c : cases) {
        OnlineGameRows rows;
        ListedGame game = Game(6, "open");
        game.listingValue = c.value;
        rows.Listed(game);
        rows.EndRound();
        // Has to stop the test on a wrong size, since rows()[0] is read next.
        ASSERT_EQ(rows.rows().size(), c.listed ? 1u : 0u) << c.value;
        if (c.listed) {
            EXPECT_EQ(rows.rows()[0].openPlaces, c.value);
        }
    }
}

TEST(OnlineGameRows, TheRowTextIsTheNameWithoutMarkupAndStaysInItsField) {
    // Both the colour code and its end mark go, while the space between the words stays.
    EXPECT_EQ(frontend::OnlineGameRowText({1, Game(1, "|cffff0000red|r game").entry}), "red game");
    // A name that fills the entry without its end: cut to the name's field.
    ListedGame full;
    full.gameId = 1;
    // Leaves no zero byte anywhere in the entry, so the end of the name can come only from the
    // field's length.
    full.entry.fill('a');
    EXPECT_EQ(frontend::OnlineGameRowText({1, full.entry}), std::string(31, 'a'));
}

TEST(OnlineGameCreation, WaitsForBothResultsAndEitherRefusalEndsIt) {
    using protocol::OnlineStatus;
    using protocol::StatusCode;
    // Can't be 0: the table wants kLobby for two ok results but kFail for a session result of 0.
    const std::uint32_t ok = StatusCode(OnlineStatus::kOk);
    const struct {
        std::optional<std::uint32_t> service;
        std::optional<std::uint32_t> session;
        CreationStep step;
    } cases[] = {
        {std::nullopt, std::nullopt, CreationStep::kWait},
        {ok, std::nullopt, CreationStep::kWait},
        {std::nullopt, ok, CreationStep::kWait},
        {ok, ok, CreationStep::kLobby},
        {ok, 5u, CreationStep::kFail},
        {ok, 0u, CreationStep::kFail},
        {StatusCode(OnlineStatus::kNameTaken), std::nullopt, CreationStep::kFail},
        {StatusCode(OnlineStatus::kFailed), ok, CreationStep::kFail},
    };
    // The 99 in the message stands for a result that has not come yet.
    for (const auto& c : cases) {
        EXPECT_EQ(NextCreationStep(c.service, c.session), c.step)
            << "service " << c.service.value_or(99) << ", session " << c.session.value_or(99);
    }
    EXPECT_STREQ(GameCreationFailureString(StatusCode(OnlineStatus::kNameTaken)), "CreateGameNameTaken");
    EXPECT_STREQ(GameCreationFailureString(ok), "GameCreateFailed")
        << "the session's refusal: the generic text";
}

TEST(OnlineGameJoin, EachRefusalHasItsMessage) {
    using protocol::OnlineStatus;
    using protocol::StatusCode;
    const struct {
        OnlineStatus status;
        const char* text;
    } cases[] = {
        {OnlineStatus::kGameNotFound, "GameNotFound"},
        {OnlineStatus::kWrongGamePassword, "GameWrongPassword"},
        {OnlineStatus::kGameStarted, "GameAlreadyStarted"},
        {OnlineStatus::kAlreadyInGame, "GameAlreadyIn"},
        {OnlineStatus::kGameFull, "GameUnavailable"},
        {OnlineStatus::kNotConnected, "ChatNotConnected"},
        {OnlineStatus::kFlooded, "GameJoinFailed"},
    };
    // Compares the text and not the pointer, so it doesn't matter where the literal is stored.
    for (const auto& c : cases) EXPECT_STREQ(GameJoinRefusalString(StatusCode(c.status)), c.text);
}

}  // namespace
}  // namespace tessera
