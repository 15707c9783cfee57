#include "game/player_results.h"

#include "game/game.h"
#include "game/player_relations.h"

namespace tessera {
namespace {

constexpr std::int32_t kOutOfPlay = 1;

// The setup's team number is the map's force, which need not be allied: only the alliance makes
// two players allies.
bool Opponents(const Game& game, const int a, const int b) {
    return !PlayersSecondRelation(game, a, b);
}

void Lose(Player& player) {
    player.DecideResult(GameOutcome::kLost);
    player.SetStat(kStatOutOfPlay, kOutOfPlay);
}

// Every undecided player with at least one opponent, all of whom have lost, has won.
void DecideWinners(Game& game) {
    bool won[kPlayingSlotCount] = {};
    for (int p = 0; p < kPlayingSlotCount; ++p) {
        const Player& player = *game.GetPlayer(p);
        if (!TakesPartInResults(player) || player.Result() != GameOutcome::kUndecided) continue;
        bool anyOpponent = false;
        bool allLost = true;
        for (int q = 0; q < kPlayingSlotCount; ++q) {
            const Player& other = *game.GetPlayer(q);
            if (q == p || !TakesPartInResults(other) || !Opponents(game, p, q)) continue;
            anyOpponent = true;
            allLost = allLost && other.Result() == GameOutcome::kLost;
        }
        won[p] = anyOpponent && allLost;
    }
    // Decided after the pass, so that the order of the slots does not matter.
    for (int p = 0; p < kPlayingSlotCount; ++p) {
        if (won[p]) game.GetPlayer(p)->DecideResult(GameOutcome::kWon);
    }
}

}  // namespace

bool TakesPartInResults(const Player& player) {
    return player.Index() < kPlayingSlotCount && player.GetPlayingState() != PlayingState::kEmpty &&
           !player.IsObserver() &&
           (player.GetController() == Controller::kUser || player.GetController() == Controller::kComputer);
}

void DecidePlayerResults(Game& game, const std::uint16_t ownersWithUnits) {
    bool changed = false;
    for (int p = 0; p < kPlayingSlotCount; ++p) {
        Player& player = *game.GetPlayer(p);
        if (!TakesPartInResults(player)) continue;
        const bool hasUnits = (ownersWithUnits & (1u << p)) != 0;
        if (hasUnits) player.SetFielded();
        if (player.Result() != GameOutcome::kUndecided) continue;
        if (player.HasFielded() && !hasUnits) {
            Lose(player);
            changed = true;
        }
    }
    if (changed) DecideWinners(game);
}

void EndPlayerGame(Game& game, const int player) {
    Player* const ended = game.GetPlayer(player);
    if (ended == nullptr || !TakesPartInResults(*ended) || ended->Result() != GameOutcome::kUndecided) return;
    Lose(*ended);
    DecideWinners(game);
}

void WinPlayerGame(Game& game, const int player) {
    Player* const winner = game.GetPlayer(player);
    if (winner == nullptr || !TakesPartInResults(*winner) || winner->Result() != GameOutcome::kUndecided)
        return;
    winner->DecideResult(GameOutcome::kWon);
}

}  // namespace tessera
