// The captain's heroes and the items its wider area comes by: a hero with room takes the item at
// once; with every hero's bag full, one whose cheapest item is worth less takes it while the group
// has nothing to fight.

#include "ai/ai_captain.h"
#include "ai/ai_captain_members.h"
#include "ai/ai_player.h"
#include "ai/ai_unit_facts.h"
#include "base/type_code.h"
#include "objectdata/data_table_singletons.h"
#include "objectdata/object_data_table.h"
#include "sim/abilities/classes/items/ability_ainv_inventory.h"
#include "sim/units/abilities/ability_list.h"
#include "sim/units/core/unit.h"
#include "sim/units/orders/order.h"
#include "sim/units/orders/order_creation.h"
#include "sim/units/orders/order_queue.h"
#include "sim/units/widgets/item_type_table.h"
#include "sim/units/widgets/widget.h"

namespace tessera {
namespace {

constexpr OrderId kOrderTakeItem = 0xD0003;
// Below this value an item is not worth leaving a fight for.
constexpr std::int32_t kWorthLeavingAFight = 15;
constexpr std::uint32_t kAgentFlagHidden = 0x1;

// The item's value in the item data (its gold cost); 0 for a type the data does not know.
std::int32_t ItemWorth(const Item& item) {
    const ItemTypeTable types(GetItemDataTable());
    ItemRow row;
    if (!types.GetItemRow(row, CodeChars(static_cast<TypeCode>(item.typeRecord)).text)) return 0;
    return types.GetItemInt(row, ItemColumn::kGoldCost);
}

// The smallest value of the items the hero carries; -1 when it carries none.
std::int32_t CheapestCarried(const AbilityAInv& inventory) {
    std::int32_t cheapest = -1;
    for (std::int32_t slot = 0; slot < AbilityAInv::kSlots; ++slot) {
        const Item* const item = inventory.InvItemInSlot(slot);
        if (item == nullptr) continue;
        const std::int32_t worth = ItemWorth(*item);
        if (cheapest < 0 || worth < cheapest) cheapest = worth;
    }
    return cheapest;
}

AbilityAInv* InventoryOf(const Unit& unit) {
    return dynamic_cast<AbilityAInv*>(FindAbility(unit, AbilityAInv::kTypeCode, true, false, true, false));
}

}  // namespace

void AICaptain::PickUpItem(Item& item) {
    const std::int32_t worth = ItemWorth(item);
    const bool fighting =
        ResolveAs<Unit>(attackTarget) != nullptr || ResolveAs<Unit>(secondTarget) != nullptr;
    if (fighting && worth < kWorthLeavingAFight) return;
    if (const AIPlayer* const player = Owner();
        player != nullptr && (player->aiFlags & AIPlayer::kFlagPicksUpItems) == 0)
        return;
    Unit* poorer = nullptr;
    Unit* taker = nullptr;
    ForEachMember([&](Unit& member) {
        if ((member.Flags() & kAgentFlagHidden) != 0 || !CountsAsHero(member)) return true;
        const AbilityAInv* const inventory = InventoryOf(member);
        if (inventory == nullptr) return true;
        if (CheapestCarried(*inventory) < worth) poorer = &member;
        if (inventory->IsInventoryFull()) return true;
        taker = &member;
        return false;
    });
    if (taker == nullptr && !fighting) taker = poorer;
    if (taker == nullptr) return;
    OrderMember(*taker, kOrderTakeItem, &item, kRealZero, kRealZero);
    if (Order* const job = CreateOrder(kOrderJob, playerIndex)) IssueUnitOrderNow(*taker, job);
}

}  // namespace tessera
