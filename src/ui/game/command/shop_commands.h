#pragma once
// The command card's buttons of a shop: one per type a sale slot holds, sending the type's order,
// usable while the local player may buy it there now, and telling the stock, the price, and why
// a type cannot be had yet.

namespace tessera {

class AbilityASbs;
class CommandCard;
class Unit;

void ReportShopCommands(Unit& unit, AbilityASbs& shop, bool subgroup, CommandCard& card);

}  // namespace tessera
