#pragma once
// What the game asks of the computer players, which stand above the game state and register
// their answers at start-up (SetComputerPlayers). The defaults keep no computer players: a unit
// handed over stays with nobody.

namespace tessera {

class Agent;
class Player;

class ComputerPlayers {
  public:
    virtual ~ComputerPlayers() = default;
    // The player's computer player, when it has one, takes the new or returning unit into its
    // plans.
    virtual void AdoptUnit(Player& player, Agent& unit);
};

// The registered computer players, or the defaults.
ComputerPlayers& GetComputerPlayers();
// Null goes back to the defaults. The caller keeps the object alive while it is registered.
void SetComputerPlayers(ComputerPlayers* players);

}  // namespace tessera
