/*
 * Drives the win and loss rules through whole simulation steps, feeding DecidePlayerResults a mask
 * of the players who own living units and reading back each player's outcome. A player must first
 * appear in a mask before its absence from a later one defeats it, so the tests begin with a step
 * that fields units. Leaving through EndPlayerGame is checked as the other way to lose, along with
 * the rule that a decided result never changes.
 */
#include "game/player_results.h"

#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "game/game.h"

namespace tessera {
namespace {

constexpr auto kUndecided = GameOutcome::kUndecided;
constexpr auto kWon = GameOutcome::kWon;
constexpr auto kLost = GameOutcome::kLost;

// Bit p stands for player p, so Bits({0, 3}) is 1 | 8 = 9. The cast is needed because the operands
// are promoted to int.
std::uint16_t Bits(std::initializer_list<int> players) {
    std::uint16_t mask = 0;
    for (const int p : players) mask = static_cast<std::uint16_t>(mask | (1u << p));
    return mask;
}

// Both settings are needed: TakesPartInResults turns away an empty slot, and also any controller
// other than a user or a computer.
void Seat(Game& game, const int index, const Controller controller = Controller::kUser) {
    Player& player = *game.GetPlayer(index);
    player.SetPlayingState(PlayingState::kPlaying);
    player.SetController(controller);
}

// Sets both directions, because a one-way grant leaves the two as opponents.
void Ally(Game& game, const int a, const int b) {
    game.GetPlayer(a)->SetAlliance(Alliance::kFriendly, b, true);
    game.GetPlayer(b)->SetAlliance(Alliance::kFriendly, a, true);
}

std::vector<GameOutcome> Results(const Game& game, const int count) {
    std::vector<GameOutcome> results;
    for (int p = 0; p < count; ++p) results.push_back(game.GetPlayer(p)->Result());
    return results;
}

// Players 0 and 1 against 2 and 3.
void TwoAlliances(Game& game) {
    Ally(game, 0, 1);
    Ally(game, 2, 3);
}

// Each case seats four players (0, 1: users; 2, 3: computers), applies its setup, steps once with
// every seated player owning units, then once with the owners given.
struct Case {
    const char* name;
    // A plain function pointer, which takes TwoAlliances as well as the lambdas, since those
    // capture nothing.
    void (*setup)(Game&);
    std::uint16_t owners;
    std::vector<GameOutcome> expected;
};

// In "two alliances: one gone" the mask is 3, so 2 and 3 lose; every opponent of 0 and of 1 has
// then lost, and both win in the same step. With one of each alliance gone, 1 still faces the
// undecided 3, so neither wins.
TEST(PlayerResults, TheLastPlayersWithUnitsWinOnceEveryOpponentIsDefeated) {
    const Case cases[] = {
        {"free for all: one left standing", [](Game&) {}, Bits({2}), {kLost, kLost, kWon, kLost}},
        {"free for all: two left", [](Game&) {}, Bits({0, 3}), {kUndecided, kLost, kLost, kUndecided}},
        {"two alliances: one gone", TwoAlliances, Bits({0, 1}), {kWon, kWon, kLost, kLost}},
        {"two alliances: one of each gone",
         TwoAlliances,
         Bits({1, 3}),
         {kLost, kUndecided, kLost, kUndecided}},
        {"a shared team number without an alliance makes no allies",
         [](Game& g) {
             for (int p = 0; p < 4; ++p) g.GetPlayer(p)->SetTeam(0);
         },
         Bits({2}),
         {kLost, kLost, kWon, kLost}},
        {"allies by alliance win together",
         [](Game& g) {
             Ally(g, 0, 3);
             Ally(g, 1, 2);
         },
         Bits({0, 3}),
         {kWon, kLost, kLost, kWon}},
        {"friendly one way is still an opponent",
         [](Game& g) { g.GetPlayer(0)->SetAlliance(Alliance::kFriendly, 1, true); },
         Bits({0, 1}),
         {kUndecided, kUndecided, kLost, kLost}},
        {"an observer neither wins nor keeps others from winning",
         [](Game& g) { g.GetPlayer(3)->SetObserver(true); },
         Bits({0}),
         {kWon, kLost, kLost, kUndecided}},
        {"a neutral seat takes no part",
         [](Game& g) { g.GetPlayer(3)->SetController(Controller::kNeutral); },
         Bits({1}),
         {kLost, kWon, kLost, kUndecided}},
    };
    for (const Case& c : cases) {
        Game game;
        for (int p = 0; p < 4; ++p) Seat(game, p, p < 2 ? Controller::kUser : Controller::kComputer);
        // Runs after seating, so that a case can override the controller or observer flag that
        // Seat left.
        c.setup(game);
        // Marks the players taking part as fielded. Without this step, owning no units in the next
        // one would defeat nobody.
        DecidePlayerResults(game, Bits({0, 1, 2, 3}));
        ASSERT_EQ(Results(game, 4), std::vector<GameOutcome>(4, kUndecided)) << c.name;
        DecidePlayerResults(game, c.owners);
        EXPECT_EQ(Results(game, 4), c.expected) << c.name;
        for (int p = 0; p < 4; ++p) {
            const Player& player = *game.GetPlayer(p);
            // Only a winner's first result word is 0; a loser is out of play.
            EXPECT_EQ(player.ResultWord() == 0, player.Result() == kWon) << c.name << " player " << p;
            EXPECT_EQ(player.IsOutOfPlay(), player.Result() == kLost) << c.name << " player " << p;
        }
    }
}

TEST(PlayerResults, APlayerThatNeverFieldedAUnitIsNotDefeatedByHavingNone) {
    Game game;
    Seat(game, 0);
    Seat(game, 1, Controller::kComputer);
    // Player 1 is missing from both masks, so it stays unfielded and undecided, and player 0
    // cannot win while that opponent has not lost.
    DecidePlayerResults(game, Bits({0}));
    DecidePlayerResults(game, Bits({0}));
    EXPECT_EQ(Results(game, 2), (std::vector<GameOutcome>{kUndecided, kUndecided}));
    EXPECT_FALSE(game.GetPlayer(1)->HasFielded());
    // Once it has had a unit, losing the last one defeats it.
    DecidePlayerResults(game, Bits({0, 1}));
    DecidePlayerResults(game, Bits({0}));
    EXPECT_EQ(Results(game, 2), (std::vector<GameOutcome>{kWon, kLost}));
}

TEST(PlayerResults, LeavingLosesAndADecidedResultStays) {
    Game game;
    Seat(game, 0);
    Seat(game, 1);
    Seat(game, 2, Controller::kComputer);
    DecidePlayerResults(game, Bits({0, 1, 2}));
    // Player 0 stays undecided here, as its other opponent, 2, has not lost yet.
    EndPlayerGame(game, 1);
    EXPECT_EQ(Results(game, 3), (std::vector<GameOutcome>{kUndecided, kLost, kUndecided}));
    EndPlayerGame(game, 2);
    EXPECT_EQ(Results(game, 3), (std::vector<GameOutcome>{kWon, kLost, kLost}));
    // The winner leaving afterwards, or the units coming back, changes nothing.
    EndPlayerGame(game, 0);
    // Player 0 owns nothing in this mask, and nobody does in the next, yet no outcome moves:
    // DecidePlayerResults skips decided players before it looks for a defeat.
    DecidePlayerResults(game, Bits({1, 2}));
    DecidePlayerResults(game, 0);
    EXPECT_EQ(Results(game, 3), (std::vector<GameOutcome>{kWon, kLost, kLost}));
    // Nobody, a neutral slot and an empty one are ignored.
    for (const int p : {-1, 12, 16, 5}) EndPlayerGame(game, p);
    // Slot 5 was never seated, so EndPlayerGame returned before deciding anything.
    EXPECT_EQ(game.GetPlayer(5)->Result(), kUndecided);
}

}  // namespace
}  // namespace tessera
