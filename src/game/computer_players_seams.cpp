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

bool ComputerPlayers::AvoidsAttacker(Agent& /*unit*/, Agent& /*attacker*/) {
    return false;
}

Real ComputerPlayers::FollowRange(Agent& /*unit*/, Agent& /*object*/) {
    return 0;
}

Agent* ComputerPlayers::PickTransport(Agent& /*unit*/, Real /*x*/, Real /*y*/) {
    return nullptr;
}

}  // namespace tessera
