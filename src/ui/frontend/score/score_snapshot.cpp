/*
 * Copies what the score needs out of a finished game into a snapshot that no longer refers to the
 * game, then passes it to the score screen. Capturing walks the slots in order, skips those that
 * took no part and converts each remaining player's result values into a table row. The return
 * step gives the snapshot away only when there is a row to go back to.
 */
#include "ui/frontend/score/score_snapshot.h"

#include <array>

#include "game/game.h"
#include "game/player.h"
#include "net/net_session.h"
#include "net/player_result.h"
#include "ui/frames/definitions/definition_registry.h"
#include "ui/frontend/score/score_names.h"
#include "ui/frontend/screen_table.h"

namespace tessera::frontend {
namespace {

constexpr std::size_t kTextSize = 260;

bool TookPart(const Player& player) {
    return player.GetPlayingState() != PlayingState::kEmpty && !player.IsObserver() &&
           (player.GetController() == Controller::kUser || player.GetController() == Controller::kComputer);
}

std::string PlayerName(const Player& player, const int index, const int record) {
    const auto p = static_cast<std::uint8_t>(index);
    if (!player.Name().empty()) return player.Name();
    // The session is asked only for a player with a slot id; an empty answer falls through to the
    // number.
    const char* const name = player.SlotId() != 0 ? NetGetPlayerName(p, record) : nullptr;
    if (name != nullptr && name[0] != '\0') return name;
    char pattern[kTextSize];
    // On failure the buffer is emptied, so the test below can choose the bare number. Slot 2 then
    // reads 3.
    if (GetDefinitionString(score_names::kPlayerNumberString, pattern, sizeof pattern) == 0) pattern[0] = '\0';
    const std::uint32_t number = static_cast<std::uint32_t>(index) + 1;
    return FillNumberPattern(pattern[0] != '\0' ? pattern : "%d", {&number, 1}, kTextSize);
}

}  // namespace

std::unique_ptr<ScoreSnapshot> CaptureScoreSnapshot(const Game& game, const std::uint32_t gameTimeMs, const int record) {
    auto score = std::make_unique<ScoreSnapshot>();
    score->gameTimeMs = gameTimeMs;
    for (int p = 0; p < kMaxScorePlayers; ++p) {
        const Player* const player = game.GetPlayer(p);
        if (player == nullptr || !TookPart(*player)) continue;
        // The game keeps its heroes' types but not their levels yet, so no hero counts.
        std::array<ScoreHero, 3> heroes{};
        for (std::size_t h = 0; h < heroes.size() && h < player->Heroes().size(); ++h)
            heroes[h].type = player->Heroes()[h][0];
        ScorePlayer row = ScorePlayerFromResult(PlayerResultValuesOf(*player, gameTimeMs), heroes);
        // Kept apart from won, a plain bool that cannot express a game without a result.
        row.undecided = player->Result() == GameOutcome::kUndecided;
        row.name = PlayerName(*player, p, record);
        row.colour = player->Colour();
        row.race = player->Race();
        row.team = player->Team() < kNoPlayerTeam ? player->Team() : kScoreNoTeam;
        // Must precede the push_back, while the size is still this row's index: with slots 0, 2
        // and 5 listed, local slot 2 gives 1.
        if (p == game.LocalPlayerIndex()) score->localPlayer = static_cast<int>(score->players.size());
        score->players.push_back(std::move(row));
    }
    return score;
}

void ReturnToFrontEndAfterGame(ScreenManager& screens, std::unique_ptr<ScoreSnapshot> score) {
    if (score == nullptr || GetReturnScreenRow() == kNoScreenRow) {
        screens.RestoreFrontEnd();
        return;
    }
    SetScreenKeyInput(true);
    screens.CreateBackgroundFrames(true);
    // Set before the switch, since the score screen takes its players from the transfer block as
    // it loads.
    screens.SetTransfer(std::move(score), kPostGameRow);
    screens.SwitchTo(kPostGameRow, 1);
}

}  // namespace tessera::frontend
