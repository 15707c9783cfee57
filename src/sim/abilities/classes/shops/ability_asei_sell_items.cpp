/*
 * Answers the shop base's questions for item types and carries out the purchase. Codes from the
 * owner type's Sells list are kept when the item table knows them, and stock values and prices are
 * read from that table on every call, so nothing is cached here. CheckSoldType and Sell both ask
 * ReceiverFor, so the refusal and the hand-over go by the same choice of hero. Sell makes the item
 * first and then pays, hands it over and uses up the stock.
 */
#include "sim/abilities/classes/shops/ability_asei_sell_items.h"

#include <algorithm>

#include "base/type_code.h"
#include "game/player.h"
#include "object/classes/class_binding.h"
#include "objectdata/data_table_singletons.h"
#include "objectdata/object_data_table.h"
#include "objectdata/type_ui_records.h"
#include "sim/abilities/base/item_support.h"
#include "sim/abilities/classes/shops/ability_aneu_hero_registry.h"
#include "sim/units/abilities/unit_inventory.h"
#include "sim/units/core/unit.h"
#include "sim/units/widgets/item_type_table.h"
#include "sim/units/widgets/widget.h"

namespace tessera {
namespace {

// The Sells list of a type's interface record.
constexpr int kSellsList = 2;

ItemTypeTable Items() {
    return ItemTypeTable(GetItemDataTable());
}

// The item type's row; an empty row (every value 0) for a code that names none.
ItemRow RowOf(const TypeCode code) {
    ItemRow row;
    Items().GetItemRow(row, CodeChars(code).text);
    return row;
}

}  // namespace

std::vector<TypeCode> AbilityAsei::SoldTypes() const {
    const Unit* const owner = OwnerUnitOfAbility();
    if (owner == nullptr) return {};
    std::vector<TypeCode> types = TypeUI::GetLevelCodes(owner->typeRecord, kSellsList, 0);
    // The list may name unit types too: those are another class's to sell.
    const ItemTypeTable items = Items();
    // Filtering here, before the base fills its slots, keeps unit types from using up any of the
    // twelve. The codes that stay keep their list order.
    std::erase_if(types, [&items](const TypeCode code) { return !items.HasItemType(CodeChars(code).text); });
    return types;
}

Real AbilityAsei::ReplenishInterval(const TypeCode code) const {
    // A code without a row reads as 0 here, as in the four getters below.
    return Items().GetItemReal(RowOf(code), ItemColumn::kStockRegen);
}

std::int32_t AbilityAsei::MaximumStock(const TypeCode code) const {
    return Items().GetItemInt(RowOf(code), ItemColumn::kStockMax);
}

Real AbilityAsei::StartDelay(const TypeCode code) const {
    return Items().GetItemReal(RowOf(code), ItemColumn::kStockInitial);
}

std::int32_t AbilityAsei::GoldCost(const TypeCode code) const {
    return Items().GetItemInt(RowOf(code), ItemColumn::kGoldCost);
}

std::int32_t AbilityAsei::LumberCost(const TypeCode code) const {
    return Items().GetItemInt(RowOf(code), ItemColumn::kLumberCost);
}

bool AbilityAsei::CanReceiveItem(const Unit& unit) {
    return !unit.IsDead() && UnitHasInventory(unit) && UnitInventoryHasRoom(unit);
}

// Null means no owner, no registry or no hero found. A hero that fails the predicate can still
// come back, the buyer's own with a full inventory, so both callers test CanReceiveItem again.
Unit* AbilityAsei::ReceiverFor(const std::int32_t player) const {
    const Unit* const owner = OwnerUnitOfAbility();
    const AbilityAneu* const registry = owner != nullptr ? FindHeroRegistry(*owner) : nullptr;
    if (registry == nullptr) return nullptr;
    return registry->ReceiverFor(player, [](const Unit& hero) { return CanReceiveItem(hero); });
}

OrderCheckStatus AbilityAsei::CheckSoldType(const TypeCode /*code*/, const std::int32_t player) const {
    const Unit* const receiver = ReceiverFor(player);
    // No receiver at all is no refusal: the item then goes to the ground.
    if (receiver != nullptr && !CanReceiveItem(*receiver)) return kStatusReceiverFull;
    return order_status::kAccepted;
}

bool AbilityAsei::Sell(const TypeCode code, const std::int32_t player) {
    Unit* const shop = OwnerUnitOfAbility();
    Player* const buyer = PlayerAt(player);
    if (shop == nullptr || buyer == nullptr) return false;
    Unit* const receiver = ReceiverFor(player);
    const Vector3 at = (receiver != nullptr ? receiver : shop)->position.GetPosition();
    // The item is made on the ground before anything is paid, so a failure here costs the buyer
    // neither gold, lumber nor stock.
    Item* const item = CreateItemAtPoint(code, at.x, at.y);
    if (item == nullptr) return false;
    buyer->AddResource(kStatGold, -GoldCost(code));
    buyer->AddResource(kStatLumber, -LumberCost(code));
    // Without a receiver that has room, the item stays lying at the point where it was made.
    if (receiver != nullptr && CanReceiveItem(*receiver)) GiveItemToUnit(*receiver, *item);
    SellOne(code);
    return true;
}

TESSERA_BIND_CLASS(AbilityAsei, "Asei")

}  // namespace tessera
