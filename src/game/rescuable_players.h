#pragma once
// The map's rescuable players: a player the map gives the rescuable kind is played by nobody, and
// its units wait for the players it opens them to (the script's rescuable alliance) to come near.

#include <vector>

namespace tessera {

class Game;
struct MapPlayer;

// The map player kind of a rescuable player.
inline constexpr int kMapPlayerRescuable = 4;

// Every map player of the rescuable kind takes the rescuable controller and is at peace with
// every other player both ways, so that nobody fights the units that wait to be rescued, and
// they fight nobody. Players the map gives another kind are left as they are.
void SeatRescuablePlayers(Game& game, const std::vector<MapPlayer>& players);

}  // namespace tessera
