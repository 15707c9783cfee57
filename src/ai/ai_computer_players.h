#pragma once
// The computer players in the running game: the units' port to them (ComputerPlayerPort) and
// their start and end with a game.

#include "game/computer_players.h"

namespace tessera {

class Game;

class ComputerPlayerService final : public ComputerPlayers {
  public:
    void AdoptUnit(Player& player, Agent& unit) override;
    void ForgetUnit(Agent& unit) override;
};

// Each player the setup gave a computer (that has no computer player yet, as a loaded game's
// have) gets one, and so does the neutral-hostile player once there is one; they take over the
// units they already own, the map's gold mines become town sites, and their scripts start.
// Answers how many were made.
int StartComputerPlayers(Game& game, const char* scriptName);
// The computer players' tables are forgotten; their objects go with the game's.
void EndComputerPlayers();

}  // namespace tessera
