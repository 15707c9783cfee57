/*
 * Queues a refresh event for the local player's selection just before a command goes out. Without
 * a game, or without a player at the local index, it queues nothing.
 */
#include "sim/units/orders/selection_pre_send.h"

#include "game/game.h"
#include "game/player.h"
#include "game/selection.h"
#include "game/simulation_events_panels.h"
#include "game/simulation_events_raise.h"

namespace tessera {

void SelectionPrepareSend(const Selection& /*selection*/, const std::int32_t player,
                          const std::int32_t /*mode*/) {
    AppendGameEvent(SelectionRefreshDue{player});
}

namespace {

class LocalSelectionStep final : public CommandPreSend {
  public:
    void BeforeSend(std::uint8_t /*actionId*/) override {
        Game* const game = GetGame();
        if (game == nullptr) return;
        const std::int32_t local = game->LocalPlayerIndex();
        if (Player* const player = game->GetPlayer(local))
            SelectionPrepareSend(player->GetSelection(), local, 0);
    }
};

}  // namespace

CommandPreSend& LocalSelectionPreSend() {
    // One object serves the whole program: it holds no state, and the returned reference stays
    // valid after the call.
    static LocalSelectionStep step;
    return step;
}

}  // namespace tessera
