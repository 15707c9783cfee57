#pragma once
// Items as things of the world: made from their type's row lying on the ground, the abilities
// they give the unit that carries them, their charges, and their removal. The inventory ability
// ("AInv", ability_ainv_inventory.h) decides who carries what; this is the item's own side of it.

#include <cstdint>

#include "base/real.h"
#include "base/type_code.h"
#include "sim/units/widgets/item_model.h"

namespace tessera {

class Item;
class Unit;

// An item out of sight (carried, or hidden by a script) is not there to be picked up.
inline constexpr std::uint32_t kItemFlagHidden = 0x1;
// Bits of an item's flag word taken from its type's row.
inline constexpr std::uint32_t kItemFlagPerishable = 0x40;     // goes with its last charge
inline constexpr std::uint32_t kItemFlagDroppedOnDeath = 0x80;  // falls from a dying carrier
// The player an item lying about answers to.
inline constexpr std::int32_t kNobodysItemPlayer = 15;

// A new item of the type at the point, with its type's charges and flags; null (nothing made)
// for a type without a row.
Item* CreateItemAtPoint(TypeCode code, Real x, Real y);
// Sets the item down at the point, its model standing there.
void PlaceItemAtPoint(Item& item, Real x, Real y);

// The carrier takes the item's abilities (at most three of its list) and hears that it acquired
// it; a unit that counts as none (unit flag 0x40000000) is not told and does not count it. The
// abilities that keep the slot take it, and the art holders show their art on the carrier.
void CreateItemAbilities(Item& item, Unit* carrier, std::int32_t slot);
// The item's spells, orbs and life steal take the slot it now lies in.
void SetItemSpellSlot(Item& item, std::int32_t slot);
// The carrier hears of the drop and gives the abilities back, the last made first; the item then
// has no carrier and shows again.
void ItemDetachFromCarrier(Item& item);
// One charge is used; a perishable item goes with its last. Nothing without charges.
void ItemUseCharge(Item& item);
// The item's abilities, the last first, are disabled (hidden too with alsoHide) n times more, or
// n times less.
void ItemAddDisable(Item& item, bool alsoHide, std::int32_t n);
void ItemRemoveDisable(Item& item, bool alsoHide, std::int32_t n);
// Takes the item out of its carrier's inventory (or its abilities back) and out of the world.
void RemoveItem(Item& item);

// The carrying unit, or null.
Unit* ItemCarrier(const Item& item);

}  // namespace tessera
