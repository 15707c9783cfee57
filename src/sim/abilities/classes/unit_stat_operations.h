#pragma once
// Small operations on units and players shared by the unit code, the panels and the computer
// players: a player's resources with their scale and cap, the mine a unit may be, and the move
// speed of a unit's move ability.

#include <cstdint>

#include "base/real.h"

namespace tessera {

class Unit;

// Adds the amount to stat n of the game's player (0 to 15; nothing outside a game): stats 1 and 2
// in tenths and kept within 0 to 10,000,000, every other stat as given (32-bit wrap-around).
void AddPlayerResource(std::int32_t player, std::uint32_t stat, std::int32_t amount);

// The unit's mine ability ("Agmb" or a class below it) holds its amount; a unit without one is
// left alone and reads 0.
void SetUnitMineAmount(Unit& unit, std::int32_t amount);
// A 32-bit wrap-around sum, without bound.
void AddUnitMineAmount(Unit& unit, std::int32_t delta);
std::int32_t GetUnitMineAmount(const Unit& unit);

// Through the unit's move ability, when its handle is set and still names it: the base speed
// (which the unit's moving point then takes), and the current speed (Real zero without one).
void SetUnitMoveSpeedBase(Unit& unit, const Real& speed);
Real& GetUnitMoveSpeed(const Unit& unit, Real& out);

}  // namespace tessera
