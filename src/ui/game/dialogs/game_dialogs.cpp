/*
 * Build makes the dialog modes over the interface root, and until it has run the other methods do
 * nothing. ShowLocalResult looks at the local player's result at each call and opens the end
 * dialog at the first decided one.
 */
#include "ui/game/dialogs/game_dialogs.h"

#include "game/game.h"
#include "game/player.h"
#include "ui/game/command/in_game_menu.h"
#include "ui/game/dialogs/alliance_dialog.h"
#include "ui/game/dialogs/end_game_dialog_mode.h"
#include "ui/game/dialogs/replay_panel.h"
#include "ui/game/game_ui.h"
#include "ui/game/menu/log_dialog_mode.h"

namespace tessera {

using platform::objects::RefPtr;

// Defined here, where the dialog classes are complete; the header only declares them, and the
// RefPtr members may need the full types.
GameDialogs::GameDialogs() = default;
GameDialogs::~GameDialogs() = default;

void GameDialogs::Build(GameUI& root) {
    root_ = &root;
    inGameMenu_ = RefPtr<InGameMenu>(new InGameMenu(root));
    logDialogMode_ = RefPtr<LogDialogMode>(new LogDialogMode(root));
    allianceDialogMode_ = RefPtr<AllianceDialogMode>(new AllianceDialogMode(root));
    commandDialogMode_ = RefPtr<EndGameDialogMode>(new EndGameDialogMode(root));
    if (root.IsReplayWatched()) replayPanel_ = CreateReplayPanel(root);
}

void GameDialogs::ShowLocalResult() {
    // The dialog's types: 0 tells of a defeat, 1 of a victory; neither offers options.
    constexpr int kDefeatType = 0;
    constexpr int kVictoryType = 1;
    if (resultShown_ || commandDialogMode_ == nullptr || root_ == nullptr || root_->IsReplayWatched()) return;
    const Game* const game = GetGame();
    const Player* const local = game != nullptr ? game->GetPlayer(game->LocalPlayerIndex()) : nullptr;
    if (local == nullptr || local->Result() == GameOutcome::kUndecided) return;
    // Set before opening and whatever Open answers, so a dialog that cannot be made is not tried
    // again at each call.
    resultShown_ = true;
    // A decided result other than kWon shows as a defeat.
    const bool won = local->Result() == GameOutcome::kWon;
    commandDialogMode_->Open(won ? kVictoryType : kDefeatType, nullptr, false, false);
}

void GameDialogs::AddLogLine(const char* const line) {
    if (logDialogMode_ != nullptr) logDialogMode_->AddLine(line);
}

}  // namespace tessera
