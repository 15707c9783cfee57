/*
 * Makes items, ties their abilities to a carrying unit and undoes that tie again.
 * CreateItemAtPoint builds an item from its type's row; CreateItemAbilities later sets the holder,
 * puts the abilities on the carrier and records their handles in the item. The slot, disable and
 * detach routines work through those handles, which are resolved and cast at each use, so an entry
 * that leads to no ability is skipped. RemoveItem breaks the tie first and removes the agent last.
 */
#include "sim/abilities/base/item_support.h"

#include <cstddef>
#include <string>

#include "base/real_math.h"
#include "base/shared_constants.h"
#include "object/agent_link.h"
#include "object/classes/value_members.h"
#include "object/handle_table.h"
#include "object/object_creation.h"
#include "object/type_registry.h"
#include "object/typed_ref.h"
#include "objectdata/data_table_singletons.h"
#include "objectdata/object_data_table.h"
#include "pathing/path_body.h"
#include "sim/abilities/base/ability_base.h"
#include "sim/abilities/base/ability_catalogue.h"
#include "sim/abilities/base/item_carried_ability.h"
#include "sim/units/abilities/ability_list.h"
#include "sim/units/abilities/ability_operations.h"
#include "sim/units/abilities/inventory_access.h"
#include "sim/units/abilities/unit_inventory.h"
#include "sim/units/core/unit.h"
#include "sim/units/events/unit_events.h"
#include "sim/units/lifecycle/unit_initialisation.h"
#include "sim/units/widgets/item_model.h"
#include "sim/units/widgets/item_type_table.h"
#include "sim/units/widgets/widget.h"

namespace tessera {
namespace {

constexpr std::size_t kListTextSize = 256;

ItemTypeTable Items() {
    return ItemTypeTable(GetItemDataTable());
}

// The type's ability columns as one list, in column order.
std::string AbilityListText(const ItemTypeTable& items, const ItemRow& row) {
    std::string list;
    char cell[kListTextSize];
    for (int column = static_cast<int>(ItemColumn::kAbility1); column <= static_cast<int>(ItemColumn::kAbility5);
         ++column) {
        // Missing and empty cells add nothing, not even a comma: cells holding one code, nothing
        // and another code give the two codes with a single comma between them.
        if (items.GetItemString(row, static_cast<ItemColumn>(column), cell, sizeof cell) == 0 || cell[0] == '\0')
            continue;
        if (!list.empty()) list += ',';
        list += cell;
    }
    return list;
}

// The type's model file: the table's name with the model extension; empty without one.
std::string ItemModelPath(const ItemTypeTable& items, const ItemRow& row) {
    char cell[kListTextSize];
    if (items.GetItemString(row, ItemColumn::kModel, cell, sizeof cell) == 0 || cell[0] == '\0') return {};
    return std::string(cell) + ".model";
}

// Such a carrier still receives the item's abilities; only the acquired event is held back from
// it.
bool CountsAsNone(const Unit& unit) {
    return (unit.unitFlags & kUnitFlagSecondRecord) != 0;
}

}  // namespace

// The row is looked up before the agent is created, so a type without a row returns null with
// nothing to undo.
Item* CreateItemAtPoint(const TypeCode code, const Real x, const Real y) {
    const ItemTypeTable items = Items();
    ItemRow row;
    if (!items.GetItemRow(row, CodeChars(code).text)) return nullptr;
    auto* const item = dynamic_cast<Item*>(CreateAgentOfClass(kItemCode));
    if (item == nullptr) return nullptr;
    item->typeRecord = code;
    // The position is bound to its path body before PlaceItemAtPoint writes the point through it;
    // without an engine there is no body to bind.
    if (WorldEngine* const engine = GetTypeRegistry()->Engine())
        item->position.SetFromBody(CreatePathBody(*engine, GetAgentLink(item), false));
    item->charges = items.GetItemInt(row, ItemColumn::kUses);
    item->itemPlayer = kNobodysItemPlayer;
    // A player may select an item lying about (a click on it shows its card).
    item->flags |= kAgentFlagSelectable;
    if (items.GetItemInt(row, ItemColumn::kPerishable) != 0) item->flags |= kItemFlagPerishable;
    if (items.GetItemInt(row, ItemColumn::kDroppedOnDeath) != 0) item->flags |= kItemFlagDroppedOnDeath;
    const std::string list = AbilityListText(items, row);
    // The first four characters are the first ability's code: a list "AAsp,AInv" gives AAsp. A
    // shorter or empty list gives 0.
    item->firstAbilityId = list.size() >= 4 ? CodeFromString(list.substr(0, 4).c_str()) : 0;
    if (const std::string model = ItemModelPath(items, row); !model.empty())
        item->SetModelByPath(model.c_str(), kNobodysItemPlayer);
    PlaceItemAtPoint(*item, x, y);
    return item;
}

void PlaceItemAtPoint(Item& item, const Real x, const Real y) {
    item.position.SetPosition(Vector2{x, y});
    PlaceItemModel(item);
}

Unit* ItemCarrier(const Item& item) {
    return dynamic_cast<Unit*>(ResolveHandle(item.holder.Handle()));
}

// Old entries are only cleared here, not taken off a unit, so an item that changes carriers has to
// go through ItemDetachFromCarrier first. With a null carrier the work ends after the clearing.
void CreateItemAbilities(Item& item, Unit* const carrier, const std::int32_t slot) {
    SetToLiveAgent(item.holder, carrier);
    for (AgentHandleField& entry : item.abilities.entries) entry.Clear();
    if (carrier == nullptr) return;
    const ItemTypeTable items = Items();
    ItemRow row;
    if (items.GetItemRow(row, CodeChars(static_cast<TypeCode>(item.typeRecord)).text)) {
        Ability* made[Item::kMaxAbilities] = {};
        const std::string list = AbilityListText(items, row);
        // The limit equals the size of the made array, and the returned count bounds both loops
        // below.
        const std::int32_t count = CreateAbilitiesFromList(*carrier, list.c_str(), static_cast<TypeCode>(item.typeRecord),
                                                           Item::kMaxAbilities, made);
        for (std::int32_t n = 0; n < count; ++n) {
            made[n]->flags |= kAbilityFlagItem;
            // A spell of an item knows the item and its slot: its casts use the charges.
            if (auto* const spell = dynamic_cast<AbilityAAsp*>(made[n])) {
                spell->flags |= AbilityAAsp::kFlagItemSpell;
                SetToLiveAgent(spell->item, &item);
                spell->itemSlot = slot;
            }
            if (auto* const carried = dynamic_cast<ItemCarriedAbility*>(made[n])) carried->TakeItemSlot(slot);
            SetToLiveAgent(item.abilities[n], made[n]);
        }
        // Once the whole list is on the carrier: the art is the carrier's.
        for (std::int32_t n = 0; n < count; ++n) {
            if (auto* const carried = dynamic_cast<ItemCarriedAbility*>(made[n])) carried->ShowCarriedArt();
        }
    }
    // Posted once the abilities are in place. A type without a row gives no abilities, but its
    // carrier still hears of the item.
    if (!CountsAsNone(*carrier)) PostItemAcquiredEvent(*carrier, &item);
}

// An empty entry resolves to null and fails both casts, so it needs no check of its own. The casts
// are separate tests because one ability may be both a spell and a slot keeper.
void SetItemSpellSlot(Item& item, const std::int32_t slot) {
    for (std::int32_t n = 0; n < item.abilities.count; ++n) {
        Agent* const ability = ResolveHandle(item.abilities[n].Handle());
        if (auto* const spell = dynamic_cast<AbilityAAsp*>(ability)) spell->itemSlot = slot;
        if (auto* const carried = dynamic_cast<ItemCarriedAbility*>(ability)) carried->TakeItemSlot(slot);
    }
}

void ItemDetachFromCarrier(Item& item) {
    if (Unit* const carrier = ItemCarrier(item)) {
        // The drop is posted while the holder and the ability entries are still set; they are
        // taken apart only afterwards.
        PostItemDroppedEvent(*carrier, &item);
        for (std::int32_t n = item.abilities.count; n-- > 0;) {
            AgentHandleField& entry = item.abilities[n];
            if (auto* const ability = dynamic_cast<UnitOwnedAgent*>(ResolveHandle(entry.Handle())))
                RemoveAbility(*carrier, ability);
            entry.Clear();
        }
    }
    // The loop above runs only for a carrier that could be resolved; this clears the entries when
    // the carrier is already gone.
    for (AgentHandleField& entry : item.abilities.entries) entry.Clear();
    // Out of the inventory the item shows again (where it lands is its placement's business).
    if (!item.holder.IsEmpty()) SetItemOutOfSight(item, false);
    item.holder.Clear();
}

// The count falls before the event is posted, so a perishable item with one charge goes to 0, is
// reported as used and is then removed. A caller must not rely on the item after this call.
void ItemUseCharge(Item& item) {
    if (item.charges <= 0) return;
    --item.charges;
    if (Unit* const carrier = ItemCarrier(item)) PostItemUsedEvent(*carrier, &item);
    if ((item.flags & kItemFlagPerishable) != 0 && item.charges == 0) RemoveItem(item);
}

namespace {

// Each handle is resolved just before its call, so an ability that an earlier change removed is
// skipped.
template <typename Change>
void ForEachItemAbilityLastFirst(Item& item, Change&& change) {
    for (std::int32_t n = item.abilities.count; n-- > 0;) {
        if (auto* const ability = dynamic_cast<Ability*>(ResolveHandle(item.abilities[n].Handle()))) change(*ability);
    }
}

}  // namespace

void ItemAddDisable(Item& item, const bool alsoHide, const std::int32_t n) {
    ForEachItemAbilityLastFirst(item, [&](Ability& ability) { ability.AbilityAddDisable(alsoHide, n); });
}

void ItemRemoveDisable(Item& item, const bool alsoHide, const std::int32_t n) {
    ForEachItemAbilityLastFirst(item, [&](Ability& ability) { ability.AbilityRemoveDisable(alsoHide, n); });
}

// The inventory gets the first chance to give the item up; without one, or when TakeItem returns
// false, the item detaches itself. Either way this comes before RemoveAgent, because detaching
// works on the item's own fields.
void RemoveItem(Item& item) {
    Unit* const carrier = ItemCarrier(item);
    Agent* const inventory = carrier != nullptr ? GetUnitInventory(*carrier) : nullptr;
    if (inventory == nullptr || !GetInventoryAccess().TakeItem(*inventory, item)) ItemDetachFromCarrier(item);
    RemoveAgent(&item);
}

}  // namespace tessera
