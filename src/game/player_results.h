#pragma once
// Who won and who lost. A player takes part in the results when it plays one of the playing slots
// as a user or a computer and is no observer. It has lost when it leaves the game or its game is
// ended (EndPlayerGame: a seat nobody took is not a player that left), or when it has fielded
// units and owns none living; it has won when every opponent
// has lost (an opponent: another player taking part that is not its ally, both ways friendly; a
// shared team number alone does not make allies).
// A decided result stays. A player who loses is out of play from then on (statistic 11): it sees
// what everyone sees and may send only the commands of a player who has left.
//
// The simulation step decides at its end, on every machine alike, from the players who own a
// living unit; the results are saved and hashed with the players.

#include <cstdint>

namespace tessera {

class Game;
class Player;

bool TakesPartInResults(const Player& player);

// The end of a simulation step: ownersWithUnits has bit i set when player i owns a living unit.
void DecidePlayerResults(Game& game, std::uint16_t ownersWithUnits);

// The player left the game, or its game was ended: it has lost, and whoever that leaves without
// opponents has won. Nothing for a player out of 0..15 or not taking part.
void EndPlayerGame(Game& game, int player);
// A map's script gives the player the victory: it has won. Nothing for a player out of 0..15,
// not taking part or decided already.
void WinPlayerGame(Game& game, int player);

}  // namespace tessera
