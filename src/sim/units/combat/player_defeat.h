#pragma once
// The players' results at the end of each simulation step: who owns a living unit (a structure
// is a unit too) decides who is defeated (game/player_results.h).

#include <cstdint>

namespace tessera {

// Bit i: player i (0 to 15) owns a unit that is not dead.
std::uint16_t OwnersOfLivingUnits();

// Decides the running game's results from OwnersOfLivingUnits; nothing without a game.
void DecideStepResults();

}  // namespace tessera
