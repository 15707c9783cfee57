#pragma once
// The players' results at the end of each simulation step: who owns a living unit (a structure
// is a unit too) decides who is defeated (game/player_results.h).

#include <cstdint>

namespace tessera {

// Bit i: player i (0 to 15) owns a unit that is not dead. The walk over the units ends once every
// player of `wanted` is found (the bits of players not wanted may then be missing).
std::uint16_t OwnersOfLivingUnits(std::uint16_t wanted = 0xFFFF);

// Decides the running game's results from OwnersOfLivingUnits; nothing without a game.
void DecideStepResults();

}  // namespace tessera
