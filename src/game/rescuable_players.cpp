/*
 * Walks the map's player entries and applies the rescuable kind to the game's players, skipping
 * entries whose number is not a playing slot before any player is looked up.
 */
#include "game/rescuable_players.h"

#include "game/game.h"
#include "game/player.h"
#include "world/map/map_info.h"

namespace tessera {

void SeatRescuablePlayers(Game& game, const std::vector<MapPlayer>& players) {
    for (const MapPlayer& entry : players) {
        if (entry.type != kMapPlayerRescuable || entry.number < 0 || entry.number >= kPlayingSlotCount)
            continue;
        Player* const rescuable = game.GetPlayer(entry.number);
        if (rescuable == nullptr) continue;
        rescuable->SetController(Controller::kRescuable);
        for (int other = 0; other < kPlayerCount; ++other) {
            Player* const player = game.GetPlayer(other);
            if (player == nullptr || other == entry.number) continue;
            // An alliance is granted in one direction, so peace takes one call from each side.
            rescuable->SetAlliance(Alliance::kFriendly, other, true);
            player->SetAlliance(Alliance::kFriendly, entry.number, true);
        }
    }
}

}  // namespace tessera
