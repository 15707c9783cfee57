/*
 * Looks the player up and, if there is one, removes the listener's entry before adding it again,
 * so a repeated request with on set leaves a single entry and not two.
 */
#include "sim/abilities/classes/deferred/availability_wait.h"

#include "game/game.h"
#include "game/player.h"
#include "object/agent.h"

namespace tessera {

void ListenForPlayerAvailability(Agent& listener, const std::int32_t playerIndex, const bool on) {
    Game* const game = GetGame();
    Player* const player = game != nullptr ? game->GetPlayer(playerIndex) : nullptr;
    if (player == nullptr) return;
    HandleListeners& listeners = player->AvailabilityListeners();
    listeners.Remove(kPlayerAvailabilityChanged, listener.Handle());
    if (on) listeners.Add(kPlayerAvailabilityChanged, 0, listener.Handle());
}

}  // namespace tessera
