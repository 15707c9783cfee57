#pragma once
// The command card's buttons of a worker's build ability: the button that opens the build menu,
// and in that menu one button per structure the worker builds (each entering the placement mode)
// and the button that closes the menu again; and the cancel button of a structure under
// construction.

#include <cstdint>
#include <string>

#include "base/type_code.h"
#include "sim/units/orders/order_id.h"

namespace tessera {

class Ability;
class AbilityABld;
class AbilityAInP;
class CommandCard;
class Unit;

// The order that closes the build menu (the one that opens it is AbilityABbs::kMenuOrder, shown by
// the worker's race).
inline constexpr OrderId kCloseBuildMenuOrder = 0xD0007;

// A unit type's name on a button (its code without one), and the icon its profile names (empty:
// the hot key's letter stands in).
std::string CommandTypeName(TypeCode type);
const char* CommandTypeIcon(TypeCode type);

void ReportBuildCommands(Unit& unit, AbilityABld& ability, bool subgroup, CommandCard& card);
// The cancel button of a timed job under way (its order sent at once to the job).
void ReportJobCancelCommand(Ability& job, OrderId order, bool subgroup, CommandCard& card);
void ReportConstructionCommands(AbilityAInP& construction, bool subgroup, CommandCard& card);
// Whether the card shows the build menu now (the units then report nothing else).
bool BuildMenuOpen(const CommandCard& card);
// The race whose workers open the build menu with the order (0: the plain menu order or another).
std::int32_t RaceOfMenuOrder(OrderId order);

}  // namespace tessera
