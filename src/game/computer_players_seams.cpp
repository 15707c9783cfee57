// The defaults of the computer players, until the computer players register their own: no
// player has one, so nobody adopts a unit.

#include "game/computer_players.h"
#include "object/classes/service_slot.h"

namespace tessera {

ComputerPlayers& GetComputerPlayers() {
    return ServiceSlot<ComputerPlayers>::Get();
}

void SetComputerPlayers(ComputerPlayers* players) {
    ServiceSlot<ComputerPlayers>::Set(players);
}

void ComputerPlayers::AdoptUnit(Player& /*player*/, Agent& /*unit*/) {}

}  // namespace tessera
