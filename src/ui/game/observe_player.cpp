/*
 * Switches the local player to another one and brings the view and panels into line, and finds
 * which player to switch to next. The two functions are independent: a caller passes the index
 * found by the second to the first, which ignores the -1 for nobody.
 */
#include "ui/game/observe_player.h"

#include <string>

#include "base/message_log.h"
#include "game/game.h"
#include "game/player.h"
#include "ui/game/dialogs/replay_panel.h"
#include "ui/game/game_ui.h"
#include "ui/game/panels/resource_bar.h"
#include "ui/game/player_colours.h"
#include "ui/game/world/world_frame.h"

namespace tessera {
namespace {

constexpr int kObservedLineLevel = 3;
constexpr std::uint32_t kRefreshEverything = 0xFFFFFFFFu;

}  // namespace

void ObservePlayer(GameUI& ui, const int player) {
    Game* const game = GetGame();
    if (game == nullptr || player < 0 || player >= kPlayingSlotCount) return;
    const std::string line = "replay: observing " + GetPlayerName(player);
    LogMessage(line.c_str(), kObservedLineLevel);
    // Set before the refreshes below, so that whatever reads the local player while redrawing sees
    // the new one.
    game->SetLocalPlayerIndex(static_cast<std::uint16_t>(player));
    if (WorldFrame* const view = ui.view().worldView()) {
        view->RequestRescan();
        view->RefreshAllVisibilityQuiet(player);
    }
    if (ResourceBar* const bar = ui.panels().resourceBar()) bar->SetObservedPlayer(player);
    if (ReplayPanel* const panel = ui.dialogs().replayPanel()) panel->FillPlayerMenu(true);
    ui.RequestRefresh(kRefreshEverything);
}

int NextObservablePlayer() {
    const Game* const game = GetGame();
    if (game == nullptr) return -1;
    const int local = static_cast<int>(game->LocalPlayerIndex());
    // With 12 slots and local player 10 the order is 11, 0, 1 and so on up to 9; the twelfth step
    // comes back to 10 and ends the search.
    for (int step = 1; step <= kPlayingSlotCount; ++step) {
        const int player = (local + step) % kPlayingSlotCount;
        if (player == local) break;
        if (game->GetPlayer(player)->IsPlaying()) return player;
    }
    return -1;
}

}  // namespace tessera
