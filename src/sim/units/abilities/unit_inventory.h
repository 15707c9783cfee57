#pragma once
// A unit's inventory: the items in the slots of its inventory ability ("AInv"), reached through
// the ability's access (inventory_access.h). Without an inventory a unit holds nothing, takes
// nothing and drops nothing.

#include <cstdint>

namespace tessera {

class Agent;
class Item;
class Unit;

// The unit's "AInv" ability, or null.
Agent* GetUnitInventory(const Unit& unit);
// A unit of a hero type that has an inventory.
bool UnitHasInventory(const Unit& unit);
// An inventory with at least one empty slot.
bool UnitInventoryHasRoom(const Unit& unit);
// The occupied slots.
std::int32_t CountUnitItems(const Unit& unit);
// The item in the slot; null when the slot is empty or there is no inventory.
Agent* GetUnitItemInSlot(const Unit& unit, std::int32_t slot);
// Puts the item in the first empty slot that takes it: false without room or such a slot.
bool GiveItemToUnit(Unit& unit, Item& item);
// The inventory's put operation; 0 without inventory.
std::int32_t PutItemInSlot(Unit& unit, Item& item, std::int32_t slot, std::int32_t flag);
// Takes the item out of the inventory and sets it down where the unit stands; the item, or null
// when the unit does not hold it.
Item* DropUnitItem(Unit& unit, Item& item);
// Drops the slot's item; null for an empty slot.
Item* DropItemInSlot(Unit& unit, std::int32_t slot);
bool UnitHoldsItem(const Unit& unit, const Agent& item);
// A dying unit lets fall the items its inventory says fall on death.
void DropItemsOnDeath(Unit& unit);
// The inventory's value; -1 for a unit that is no hero, counts as none (flag 0x40000000) or has
// no inventory.
std::int32_t GetHeroInventoryValue(const Unit& unit);

}  // namespace tessera
