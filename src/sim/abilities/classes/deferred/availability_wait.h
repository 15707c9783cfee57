#pragma once
// Abilities that wait until their owner's player may use them hear the player's availability
// notice (kPlayerAvailabilityChanged) through this subscription.

#include <cstdint>

namespace tessera {

class Agent;

// Subscribes the listener to the player's notice (on), once however often it is asked, or takes
// it off. Nothing for a player the game does not have.
void ListenForPlayerAvailability(Agent& listener, std::int32_t playerIndex, bool on);

}  // namespace tessera
