/*
 * Holds a unit's items in six slots and moves them in and out. Orders are first checked by the
 * CanDo methods; DeliverOrder then resolves the item again and swaps slots or sets the item down
 * at a point. Adding goes through InvPutItemInSlot and removal through InvRemoveItem, so a slot
 * and its item's abilities change together. Callers that know only plain agents reach the same
 * methods through InventoryAbilityAccess.
 */
#include "sim/abilities/classes/items/ability_ainv.h"

#include "object/classes/class_binding.h"
#include "object/handle_table.h"
#include "sim/abilities/base/item_support.h"
#include "sim/units/core/inventory_access.h"
#include "sim/units/core/unit.h"
#include "sim/units/orders/order.h"
#include "sim/units/widgets/widget.h"

namespace tessera {

namespace {

bool InSlotRange(const std::int32_t slot) {
    return slot >= 0 && slot < AbilityAInv::kSlots;
}

// The slot a move-to-slot order names; -1 for any other order.
std::int32_t MoveOrderSlot(const OrderId orderId) {
    // 0xD0022 gives slot 0 and 0xD0027 slot 5; 0xD0028 gives 6, which is out of range and becomes
    // -1. The comparison with the first code keeps lower codes out.
    const auto slot = static_cast<std::int32_t>(orderId - AbilityAInv::kMoveToFirstSlot);
    return orderId >= AbilityAInv::kMoveToFirstSlot && InSlotRange(slot) ? slot : -1;
}

// Translates calls on plain agents into calls on this inventory. An agent of the wrong type is
// answered with 0, null or false, or nothing is done.
class InventoryAbilityAccess final : public InventoryAccess {
  public:
    std::int32_t SlotCount(const Agent& inventory) override {
        return dynamic_cast<const AbilityAInv*>(&inventory) != nullptr ? AbilityAInv::kSlots : 0;
    }
    Agent* ItemInSlot(const Agent& inventory, const std::int32_t slot) override {
        const auto* const own = dynamic_cast<const AbilityAInv*>(&inventory);
        return own != nullptr ? own->InvItemInSlot(slot) : nullptr;
    }
    std::int32_t PutItem(Agent& inventory, Agent& item, const std::int32_t slot, std::int32_t /*flag*/) override {
        auto* const own = dynamic_cast<AbilityAInv*>(&inventory);
        auto* const thing = dynamic_cast<Item*>(&item);
        return own != nullptr && thing != nullptr && own->InvPutItemInSlot(*thing, slot) ? 1 : 0;
    }
    bool TakeItem(Agent& inventory, Agent& item) override {
        auto* const own = dynamic_cast<AbilityAInv*>(&inventory);
        auto* const thing = dynamic_cast<Item*>(&item);
        return own != nullptr && thing != nullptr && own->InvRemoveItem(*thing);
    }
    void DropOnDeath(Agent& inventory) override {
        if (auto* const own = dynamic_cast<AbilityAInv*>(&inventory)) own->InvDropOnDeath();
    }
};

}  // namespace

std::int32_t AbilityAInv::InvCountItems() const {
    std::int32_t count = 0;
    for (std::int32_t slot = 0; slot < kSlots; ++slot) {
        if (InvItemInSlot(slot) != nullptr) ++count;
    }
    return count;
}

Item* AbilityAInv::InvItemInSlot(const std::int32_t slot) const {
    if (!InSlotRange(slot)) return nullptr;
    // The handle is resolved on each call, so a slot whose item no longer resolves reads as empty:
    // it is not counted and can be filled again.
    return dynamic_cast<Item*>(ResolveHandle(items[slot].Handle()));
}

bool AbilityAInv::InvHasItem(const Item& item) const {
    for (std::int32_t slot = kSlots; slot-- > 0;) {
        if (InvItemInSlot(slot) == &item) return true;
    }
    return false;
}

bool AbilityAInv::InvAddItem(Item& item) {
    for (std::int32_t slot = 0; slot < kSlots; ++slot) {
        // The first empty slot decides: if it refuses the item, because the item is already held,
        // later slots are not tried.
        if (InvItemInSlot(slot) == nullptr) return InvPutItemInSlot(item, slot);
    }
    return false;
}

bool AbilityAInv::InvPutItemInSlot(Item& item, const std::int32_t slot) {
    // Refusing an item already held keeps it from standing in two slots, where removal would clear
    // just one of them.
    if (!InSlotRange(slot) || InvItemInSlot(slot) != nullptr || InvHasItem(item)) return false;
    SetToLiveAgent(items[slot], &item);
    CreateItemAbilities(item, OwnerUnit(*this), slot);
    // Items already here took each raise as it came, so a newcomer takes the sum: after raises of
    // 1 and 2 it is disabled by 3.
    if (itemDisableCount != 0) ItemAddDisable(item, false, itemDisableCount);
    return true;
}

void AbilityAInv::InvAddItemDisable(const bool alsoHide, const std::int32_t n) {
    // The count changes even when the slots are empty, so that an item put in later still gets it.
    itemDisableCount += n;
    for (std::int32_t slot = kSlots; slot-- > 0;) {
        if (Item* const item = InvItemInSlot(slot)) ItemAddDisable(*item, alsoHide, n);
    }
}

void AbilityAInv::InvRemoveItemDisable(const bool alsoHide, const std::int32_t n) {
    itemDisableCount -= n;
    for (std::int32_t slot = kSlots; slot-- > 0;) {
        if (Item* const item = InvItemInSlot(slot)) ItemRemoveDisable(*item, alsoHide, n);
    }
}

bool AbilityAInv::InvRemoveItem(Item& item) {
    for (std::int32_t slot = kSlots; slot-- > 0;) {
        if (InvItemInSlot(slot) != &item) continue;
        // The slot is emptied before the detach, so the inventory no longer counts the item as
        // held while its ties to the carrier are undone.
        items[slot].Clear();
        ItemDetachFromCarrier(item);
        return true;
    }
    return false;
}

bool AbilityAInv::InvMoveItemToSlot(Item& item, const std::int32_t slot) {
    if (!InSlotRange(slot)) return false;
    for (std::int32_t from = 0; from < kSlots; ++from) {
        if (InvItemInSlot(from) != &item) continue;
        // With from equal to slot the swap changes nothing and the loop below merely sets the same
        // slot number again.
        std::swap(items[from], items[slot]);
        // A carried item's spells are used by their slot's order: they follow the item.
        for (const std::int32_t moved : {from, slot}) {
            if (Item* const each = InvItemInSlot(moved)) SetItemSpellSlot(*each, moved);
        }
        return true;
    }
    return false;
}

void AbilityAInv::DropAtOwner(Item& item) {
    Unit* const owner = OwnerUnit(*this);
    if (!InvRemoveItem(item) || owner == nullptr) return;
    const Vector3 at = owner->GetPositionRef()->GetPosition();
    PlaceItemAtPoint(item, at.x, at.y);
}

void AbilityAInv::InvDropAll() {
    for (std::int32_t slot = kSlots; slot-- > 0;) {
        // Dropping clears only the slot being visited, so the walk over the remaining slots is not
        // disturbed.
        if (Item* const item = InvItemInSlot(slot)) DropAtOwner(*item);
    }
}

void AbilityAInv::InvDropOnDeath() {
    const Unit* const owner = OwnerUnit(*this);
    // An owner with this flag keeps its items; otherwise only items marked as dropped on death
    // fall, and the rest stay in their slots.
    if (owner == nullptr || (owner->unitFlags & kUnitFlagSecondRecord) != 0) return;
    for (std::int32_t slot = kSlots; slot-- > 0;) {
        Item* const item = InvItemInSlot(slot);
        if (item != nullptr && (item->flags & kItemFlagDroppedOnDeath) != 0) DropAtOwner(*item);
    }
}

bool AbilityAInv::UsesOrder(const OrderId orderId) const {
    return orderId == kDropOrder || MoveOrderSlot(orderId) >= 0;
}

OrderCheckStatus AbilityAInv::CanDoTargetOrder(const OrderId orderId, std::int32_t /*player*/,
                                               Agent* target) {
    auto* const item = dynamic_cast<Item*>(target);
    if (MoveOrderSlot(orderId) < 0 || item == nullptr || !InvHasItem(*item)) return order_status::kNobody;
    return order_status::kAccepted;
}

OrderCheckStatus AbilityAInv::CanDoPointSecondTargetOrder(const OrderId orderId, std::int32_t /*player*/,
                                                          Real /*x*/, Real /*y*/, Agent* second) {
    auto* const item = dynamic_cast<Item*>(second);
    if (orderId != kDropOrder || item == nullptr || !InvHasItem(*item)) return order_status::kNobody;
    return order_status::kAccepted;
}

void AbilityAInv::DeliverOrder(const OrderId orderId, Order& order) {
    // Move orders carry the item as their target, the drop order carries it as the second target
    // beside the point.
    if (const std::int32_t slot = MoveOrderSlot(orderId); slot >= 0) {
        auto* const target = dynamic_cast<TargetOrder*>(&order);
        auto* const item =
            target != nullptr ? dynamic_cast<Item*>(ResolveHandle(target->target.Handle())) : nullptr;
        if (item != nullptr) InvMoveItemToSlot(*item, slot);
        return;
    }
    if (orderId != kDropOrder) return;
    auto* const drop = dynamic_cast<TwoTargetOrder*>(&order);
    auto* const item = drop != nullptr ? dynamic_cast<Item*>(ResolveHandle(drop->target2.Handle())) : nullptr;
    // The item may have left since the order was checked.
    if (item == nullptr || !InvRemoveItem(*item)) return;
    // The item came out of the drop order, so drop cannot be null here.
    PlaceItemAtPoint(*item, drop->x.Value(), drop->y.Value());
}

InventoryAccess& GetInventoryAbilityAccess() {
    // Built on the first call and shared by later ones; it keeps no state of its own.
    static InventoryAbilityAccess access;
    return access;
}

TESSERA_BIND_CLASS(AbilityAInv, "AInv")

}  // namespace tessera
