/*
 * Answers questions about a unit's items and moves items in and out of its inventory, without
 * keeping any state of its own. Each operation looks up the unit's inventory ability anew and
 * hands it to the installed InventoryAccess, which holds the slots. Giving an item checks for room
 * and then tries the empty slots in order, while dropping one takes it out through the access
 * first and then moves it to the unit's position. A unit without the ability gets a neutral answer
 * such as null, false, 0 or -1.
 */
#include "sim/units/abilities/unit_inventory.h"

#include "sim/units/abilities/inventory_access.h"
#include "sim/units/core/unit.h"
#include "sim/units/core/unit_services.h"
#include "sim/units/lifecycle/unit_init_data.h"
#include "sim/units/widgets/item_model.h"
#include "sim/units/widgets/widget.h"

namespace tessera {
namespace {

constexpr TypeCode kInventoryCode = CodeFromString("AInv");

bool HasHeroType(const Unit& unit) {
    return IsHeroTypeCode(static_cast<TypeCode>(unit.typeRecord));
}

// The item stands where its unit stands.
void SetDownAtUnit(const Unit& unit, Item& item) {
    // Only x and y are handed on to the item; the unit's z is left out.
    const Vector3 at = unit.GetPositionRef()->GetPosition();
    item.position.SetPosition(Vector2{at.x, at.y});
    PlaceItemModel(item);
}

}  // namespace

Agent* GetUnitInventory(const Unit& unit) {
    // The search changes nothing; the services take the unit as it is handed around.
    return GetUnitServices().FindAbility(const_cast<Unit&>(unit), kInventoryCode);
}

bool UnitHasInventory(const Unit& unit) {
    return HasHeroType(unit) && GetUnitInventory(unit) != nullptr;
}

// With 6 slots and 5 items, 5 < 6 gives room. An access that reports 0 slots gives 0 < 0, so there
// is none.
bool UnitInventoryHasRoom(const Unit& unit) {
    const Agent* const inventory = GetUnitInventory(unit);
    return inventory != nullptr && CountUnitItems(unit) < GetInventoryAccess().SlotCount(*inventory);
}

std::int32_t CountUnitItems(const Unit& unit) {
    const Agent* const inventory = GetUnitInventory(unit);
    if (inventory == nullptr) return 0;
    InventoryAccess& access = GetInventoryAccess();
    std::int32_t count = 0;
    for (std::int32_t slot = 0; slot < access.SlotCount(*inventory); ++slot) {
        if (access.ItemInSlot(*inventory, slot) != nullptr) ++count;
    }
    return count;
}

Agent* GetUnitItemInSlot(const Unit& unit, const std::int32_t slot) {
    const Agent* const inventory = GetUnitInventory(unit);
    return inventory != nullptr ? GetInventoryAccess().ItemInSlot(*inventory, slot) : nullptr;
}

bool GiveItemToUnit(Unit& unit, Item& item) {
    Agent* const inventory = GetUnitInventory(unit);
    if (inventory == nullptr || !UnitInventoryHasRoom(unit)) return false;
    InventoryAccess& access = GetInventoryAccess();
    // Room does not promise success: an empty slot may still refuse the item, and the search then
    // goes on to the next one.
    for (std::int32_t slot = 0; slot < access.SlotCount(*inventory); ++slot) {
        if (access.ItemInSlot(*inventory, slot) == nullptr && access.PutItem(*inventory, item, slot, 0) != 0)
            return true;
    }
    return false;
}

// Checks neither room nor whether the slot is taken, unlike GiveItemToUnit; the access alone
// decides.
std::int32_t PutItemInSlot(Unit& unit, Item& item, const std::int32_t slot, const std::int32_t flag) {
    Agent* const inventory = GetUnitInventory(unit);
    return inventory != nullptr ? GetInventoryAccess().PutItem(*inventory, item, slot, flag) : 0;
}

Item* DropUnitItem(Unit& unit, Item& item) {
    Agent* const inventory = GetUnitInventory(unit);
    // Both this test and a refused take return before the item is moved, so a failed drop leaves
    // its position alone.
    if (inventory == nullptr || !UnitHoldsItem(unit, item)) return nullptr;
    if (!GetInventoryAccess().TakeItem(*inventory, item)) return nullptr;
    SetDownAtUnit(unit, item);
    return &item;
}

Item* DropItemInSlot(Unit& unit, const std::int32_t slot) {
    // The cast of a null pointer is null, so an empty slot, a missing inventory and an agent that
    // is no Item all end in the null return below.
    auto* const item = dynamic_cast<Item*>(GetUnitItemInSlot(unit, slot));
    if (item == nullptr || DropUnitItem(unit, *item) == nullptr) return nullptr;
    // Set down once more: taking the item out may have moved it.
    SetDownAtUnit(unit, *item);
    return item;
}

bool UnitHoldsItem(const Unit& unit, const Agent& item) {
    const Agent* const inventory = GetUnitInventory(unit);
    if (inventory == nullptr) return false;
    InventoryAccess& access = GetInventoryAccess();
    for (std::int32_t slot = 0; slot < access.SlotCount(*inventory); ++slot) {
        if (access.ItemInSlot(*inventory, slot) == &item) return true;
    }
    return false;
}

void DropItemsOnDeath(Unit& unit) {
    if (Agent* const inventory = GetUnitInventory(unit)) GetInventoryAccess().DropOnDeath(*inventory);
}

// The -1 keeps "not counted" apart from a hero whose inventory is worth 0.
std::int32_t GetHeroInventoryValue(const Unit& unit) {
    const Agent* const inventory = GetUnitInventory(unit);
    if (!HasHeroType(unit) || (unit.unitFlags & kUnitFlagSecondRecord) != 0 || inventory == nullptr)
        return -1;
    return GetInventoryAccess().InventoryValue(*inventory);
}

}  // namespace tessera
