#pragma once
// What a computer player's unit is doing, read from its current order: idle, building, repairing,
// gathering gold or lumber, or anything else. The harvest, production and threat work compare
// these codes.

#include <cstdint>

namespace tessera {

class AbilityAhrl;
class Unit;

namespace unit_activity {
inline constexpr std::int32_t kIdle = 0;
inline constexpr std::int32_t kOtherOrder = 1;
inline constexpr std::int32_t kBuilding = 2;
inline constexpr std::int32_t kRepairing = 3;
inline constexpr std::int32_t kGatheringGold = 5;
inline constexpr std::int32_t kGatheringLumber = 6;
}  // namespace unit_activity

std::int32_t UnitActivityOf(const Unit& unit);
bool IsIdleOrGathering(std::int32_t activity);
// Whether the unit walks somewhere on a plain move order (passing by, or running from a fight):
// a group does not wait beside such a target, nor turn aside for one on its way to its own.
bool IsOnTheMove(const Unit& unit);

// The unit's harvest ability of the family ("Ahrl" and the gold harvest below it), or null.
AbilityAhrl* HarvestAbilityOf(const Unit& unit);
// Whether its lumber harvest works on lumber and has a tree to go back to.
bool HasLumberToGoBackTo(const Unit& unit);
// Whether its lumber harvest works on lumber from a tree it still knows: such a worker hands its
// load in before it goes anywhere else.
bool IsOnALumberRound(const Unit& unit);

}  // namespace tessera
