#pragma once
// The transports of a computer player's side: which one of its units with an unload ability
// ("Adro") will carry a unit to a goal, and whether the player has any it could use. A transport
// counts when it is ready to unload, flies, is unhurt and has room; the nearest free one is
// chosen and told where it is to put its passenger down.

#include <cstdint>

#include "base/vector3.h"

namespace tessera {

class Unit;

// The transport that will carry the passenger to the goal (the passenger itself when it has an
// unload ability of its own), with the goal stored as its unload point; null when none of its
// player's transports can, or the chosen one finds no place to put it down there.
Unit* FindTransportFor(Unit& passenger, Vector3 goal);
// Whether the player has a transport that could carry anyone.
bool AnyTransportAvailable(std::int32_t playerIndex);

}  // namespace tessera
