#pragma once
// What the game asks of the computer players, which stand above the game state: a port
// (base/port.h). The defaults keep no computer players: a unit handed over stays with nobody, no
// unit avoids an attacker and no transport is picked.

#include <cstdint>

#include "base/port.h"
#include "base/real.h"

namespace tessera {

class Agent;
class Player;

// The orders that go to the computer players' handlers when no ability of the unit takes them.
inline constexpr std::uint32_t kComputerOrderFirst = 0xD0006;
inline constexpr std::uint32_t kComputerOrderSecond = 0xD000E;

class ComputerPlayers {
  public:
    virtual ~ComputerPlayers() = default;
    // The player's computer player, when it has one, takes the new or returning unit into its
    // plans.
    virtual void AdoptUnit(Player& /*player*/, Agent& /*unit*/) {}
    // Whether the computer player's unit should move away from the attacker that hit it.
    virtual bool AvoidsAttacker(Agent& /*unit*/, Agent& /*attacker*/) { return false; }
    // How near the unit keeps to one of the computer player's objects it is sent to follow.
    virtual Real FollowRange(Agent& /*unit*/, Agent& /*object*/) { return 0; }
    // Another transport for the unit near the point (the one it walked to gave up); null when none.
    virtual Agent* PickTransport(Agent& /*unit*/, Real /*x*/, Real /*y*/) { return nullptr; }
    // The computer player's handling of the unit's orders kComputerOrderFirst and
    // kComputerOrderSecond, which no ability took: the order (null when gone) and its id.
    virtual void HandleUnitOrder(Agent& /*unit*/, std::uint32_t /*orderId*/, Agent* /*order*/) {}
    // The computer player's unit was hit, or heard an ally's call for help, by the attacker.
    virtual void HearAttacker(Agent& /*unit*/, Agent& /*attacker*/) {}
    // A buff landed on the computer player's unit: it looks at the unit again.
    virtual void AIUnitBuffNotify(Agent& /*unit*/) {}
    // A unit object that is removed leaves the computer players' plans.
    virtual void ForgetUnit(Agent& /*unit*/) {}
    // An ability of a computer player's unit found a target for its order: the computer player
    // issues it at its next tick, unless another of its units already asked for that target.
    virtual void QueueAbilityOrder(Agent& /*caster*/, std::uint32_t /*orderId*/, Agent& /*target*/) {}
    // The player's computer player forgets the delayed orders of the unit, as caster or target.
    virtual void CancelAbilityOrders(Agent& /*unit*/, std::int32_t /*playerIndex*/) {}
    // An item came within the watch of a computer player's unit's inventory (null when its link
    // died first): the unit may walk over and take it, or exchange a cheaper item for it.
    virtual void ItemCameNear(Agent& /*inventory*/, Agent* /*item*/) {}
    // Whether the player's computer player has its sparing-harvest option (its flag 0x40): its
    // workers then take 1 gold a visit to a mine, strike a tree for a tenth and hand in 1 lumber a
    // load.
    virtual bool HarvestsSparingly(std::int32_t /*playerIndex*/) { return false; }
};

using ComputerPlayerPort = Port<ComputerPlayers>;

// The installed computer players, or the defaults.
inline ComputerPlayers& GetComputerPlayers() {
    return ComputerPlayerPort::Get();
}
// Null takes them back. The caller keeps the object alive while it is installed.
inline void SetComputerPlayers(ComputerPlayers* const players) {
    ComputerPlayerPort::Set(players);
}

}  // namespace tessera
